#include "platform/Arguments.h"

#include "platform/FileNames.h"

namespace platform {

// The arguments are bytes, file names among them; they are decoded as file names are, and a
// file name that is no UTF-8 keeps its bytes.
QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << decodeFileName(argv[i]);
    return arguments;
}

} // namespace platform
