/*
 * Puts a filter in front of Qt's message handler that formats and writes one category's messages
 * itself and hands the rest on.
 */
#include "app/Logging.h"

#include "app/Identity.h"

#include <cstdio>
#include <cstring>

namespace app {

Q_LOGGING_CATEGORY(lcPanel, identity::Name)

namespace {

QtMessageHandler qtHandler = nullptr;

void writeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!context.category || std::strcmp(context.category, lcPanel().categoryName()) != 0) {
        qtHandler(type, context, message);
        return;
    }
    const QByteArray line =
        (qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

void installMessageHandler()
{
    // A second installation would return writeMessage itself as the previous handler, and handing
    // a message on would then recurse without end.
    if (!qtHandler)
        qtHandler = qInstallMessageHandler(writeMessage);
}

} // namespace app
