#include "app/Platform.h"

#include <cstdio>

#include <windows.h>

namespace app::platform {

namespace {

// A stream with no usable handle behind it writes nowhere; one the shell redirected to a
// file or pipe is kept as it is.
void reopenOnConsole(DWORD which, FILE *stream, const char *mode)
{
    const HANDLE handle = ::GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        std::freopen("CONOUT$", mode, stream);
}

} // namespace

void prepareProcess()
{
    // Started from the Start menu there is no parent console and nothing opens; started
    // from a console, output goes to it.
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        reopenOnConsole(STD_OUTPUT_HANDLE, stdout, "w");
        reopenOnConsole(STD_ERROR_HANDLE, stderr, "w");
    }
}

} // namespace app::platform
