#include "platform/Arguments.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

namespace platform {

// Windows holds the command line in UTF-16 and splits it by its own quoting rules; read so,
// a path keeps every character, whatever the ANSI code page.
QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
    int count = 0;
    if (wchar_t **words = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(words[i]);
        ::LocalFree(words);
        return arguments;
    }
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace platform
