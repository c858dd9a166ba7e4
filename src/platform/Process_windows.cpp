#include "platform/Process.h"

#include <cstdio>
#include <cstdlib>

#include <windows.h>

namespace platform {

namespace {

// A handle that leads somewhere: a console, a pipe or a file. A program started without
// streams has none, or the parent's numbers, which mean nothing in this process.
bool leadsSomewhere(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A stream with no usable handle behind it writes nowhere; one the shell redirected to a
// file or pipe is kept as it is.
void reopenOnConsole(DWORD which, FILE *stream, const char *mode)
{
    if (!leadsSomewhere(::GetStdHandle(which)))
        std::freopen("CONOUT$", mode, stream);
}

bool consoleAttached = false;
UINT previousCodePage = 0;

void restoreCodePage()
{
    ::SetConsoleOutputCP(previousCodePage);
}

} // namespace

void prepareProcess()
{
    // Every DLL the process loads by name from here on, Qt's plugins' dependencies among
    // them, comes from the program's own folder or the system's, never from the working
    // directory or PATH, where anyone may leave one of the same name. The driver's own
    // dependencies come from its folder besides (board::LoadedLibrary).
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Started from the Start menu there is no parent console and nothing opens; started
    // from a console, output goes to it.
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        consoleAttached = true;
        reopenOnConsole(STD_OUTPUT_HANDLE, stdout, "w");
        reopenOnConsole(STD_ERROR_HANDLE, stderr, "w");
        // The German texts are printed in UTF-8; the shell's console gets its own code page
        // back when the program ends.
        previousCodePage = ::GetConsoleOutputCP();
        if (previousCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
            std::atexit(restoreCodePage);
    }
}

void printText(const QString &text, bool isError)
{
    std::FILE *stream = isError ? stderr : stdout;
    HANDLE handle = ::GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    // Attached to a console without a stream of its own, the stream was reopened on it.
    HANDLE opened = nullptr;
    if (!leadsSomewhere(handle) && consoleAttached)
        handle = opened =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    if (leadsSomewhere(handle) && ::GetConsoleMode(handle, &mode)) {
        // A console takes the characters themselves: bytes of UTF-8 that the C runtime
        // hands over in pieces show as other characters on some consoles (Wine's).
        std::fflush(stream);
        DWORD written = 0;
        ::WriteConsoleW(handle, text.utf16(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
        std::fflush(stream);
    }
    if (leadsSomewhere(opened))
        ::CloseHandle(opened);
}

bool showWhereNothingPrints(const QString &title, const QString &text, bool isError)
{
    if (consoleAttached ||
        leadsSomewhere(::GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)))
        return false;
    // The system's own box needs no application object and runs no event loop of Qt's.
    ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.trimmed().utf16()),
                  reinterpret_cast<const wchar_t *>(title.utf16()),
                  MB_OK | MB_SETFOREGROUND | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
    return true;
}

} // namespace platform
