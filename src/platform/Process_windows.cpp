#include "platform/Process.h"

#include <cstdio>
#include <cstdlib>

#include <windows.h>

namespace platform {

namespace {

// A stream with no usable handle behind it writes nowhere; one the shell redirected to a
// file or pipe is kept as it is.
void reopenOnConsole(DWORD which, FILE *stream, const char *mode)
{
    const HANDLE handle = ::GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        std::freopen("CONOUT$", mode, stream);
}

UINT previousCodePage = 0;

void restoreCodePage()
{
    ::SetConsoleOutputCP(previousCodePage);
}

} // namespace

void prepareProcess()
{
    // Started from the Start menu there is no parent console and nothing opens; started
    // from a console, output goes to it.
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        reopenOnConsole(STD_OUTPUT_HANDLE, stdout, "w");
        reopenOnConsole(STD_ERROR_HANDLE, stderr, "w");
        // The German texts are printed in UTF-8; the shell's console gets its own code page
        // back when the program ends.
        previousCodePage = ::GetConsoleOutputCP();
        if (previousCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
            std::atexit(restoreCodePage);
    }
}

} // namespace platform
