#include "platform/Arguments.h"

#include <QFile>

namespace platform {

// The arguments are bytes, file names among them; they are decoded as file names are.
QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

} // namespace platform
