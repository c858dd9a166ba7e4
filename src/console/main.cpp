// k8055panel.com: the panel's companion for a console. A shell finds it before
// k8055panel.exe when the user types "k8055panel", so it runs as a console program, which
// the shell waits for; it starts the windowed k8055panel.exe beside it with the same
// arguments and the same standard streams, and ends with its exit status. So --help and a
// wrong option print before the prompt returns, and the window is the .exe's as always.
// Plain Win32 and no C++ library: nothing to load besides the system's own DLLs.

#include <windows.h>

namespace {

// The command line after the program's own name, with the blank before it, as the C
// runtime reads a command line: a quoted name runs to the next quote, any other to the
// first blank.
const wchar_t *argumentsOf(const wchar_t *commandLine)
{
    const wchar_t *p = commandLine;
    if (*p == L'"') {
        ++p;
        while (*p != L'\0' && *p != L'"')
            ++p;
        if (*p == L'"')
            ++p;
    } else {
        while (*p != L'\0' && *p != L' ' && *p != L'\t')
            ++p;
    }
    return p;
}

void say(const wchar_t *text)
{
    DWORD written = 0;
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    if (!::WriteConsoleW(error, text, static_cast<DWORD>(::lstrlenW(text)), &written, nullptr))
        ::WriteFile(error, text, static_cast<DWORD>(::lstrlenW(text) * sizeof(wchar_t)), &written,
                    nullptr);
}

} // namespace

int main()
{
    // Beside this file, with the same name: k8055panel.exe.
    wchar_t program[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (length < 4 || length >= MAX_PATH) {
        say(L"k8055panel: Der Programmordner lässt sich nicht ermitteln.\r\n");
        return 1;
    }
    ::lstrcpyW(program + length - 4, L".exe");

    const wchar_t *arguments = argumentsOf(::GetCommandLineW());
    const int size = 1 + ::lstrlenW(program) + 1 + ::lstrlenW(arguments) + 1;
    auto *commandLine = static_cast<wchar_t *>(
        ::HeapAlloc(::GetProcessHeap(), 0, static_cast<SIZE_T>(size) * sizeof(wchar_t)));
    if (commandLine == nullptr)
        return 1;
    ::lstrcpyW(commandLine, L"\"");
    ::lstrcatW(commandLine, program);
    ::lstrcatW(commandLine, L"\"");
    ::lstrcatW(commandLine, arguments);

    // The panel gets this console's streams, redirected or not, and attaches to the console.
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(program, commandLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        say(L"k8055panel: k8055panel.exe im Ordner dieses Programms lässt sich nicht "
            L"starten.\r\n");
        return 1;
    }
    // Ctrl+C reaches the panel too, which ends by it; this one waits to hand on its status.
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    // The window the panel opens may come to the front, as if the shell had started it.
    ::AllowSetForegroundWindow(process.dwProcessId);
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
