/*
 * Sends text to the standard streams as UTF-8; start-up needs no preparation and no message box is
 * shown.
 */
#include "platform/Process.h"

#include <cstdio>

namespace platform {

void prepareProcess() {}

void printText(const QString &text, bool isError)
{
    std::FILE *stream = isError ? stderr : stdout;
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    // Flushed so the text appears at once.
    std::fflush(stream);
}

bool showWhereNothingPrints(const QString &, const QString &, bool)
{
    return false;
}

} // namespace platform
