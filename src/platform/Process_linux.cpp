#include "platform/Process.h"

#include <cstdio>
#include <sys/prctl.h>

namespace platform {

void prepareProcess()
{
    // The kernel's default timer slack (50 µs) makes every 1 ms tick land late.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

void printText(const QString &text, bool isError)
{
    // UTF-8 whatever the locale says: the texts are German and a C locale would mangle them.
    std::FILE *stream = isError ? stderr : stdout;
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

bool showWhereNothingPrints(const QString &, const QString &, bool)
{
    return false;
}

} // namespace platform
