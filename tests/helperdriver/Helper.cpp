// A helper DLL that a stand-in driver needs (HelperDriver.cpp), built once for each place it
// may lie: beside the driver, in the working directory, in a folder of PATH, and beside the
// driver needing another DLL that is nowhere to be found. Each copy gives
// its own value (HELPER_VALUE), and leaves a mark when it is loaded, a file named after
// itself with ".loaded" added, so a test can tell which copy the system took and whether a
// planted one ever ran.
#include <windows.h>

#ifdef HELPER_NEEDS_DEEP
// One that needs a DLL of its own (Deep.cpp).
extern "C" __declspec(dllimport) int DeepValue();
#define HELPER_RESULT (HELPER_VALUE + DeepValue())
#else
#define HELPER_RESULT HELPER_VALUE
#endif

extern "C" __declspec(dllexport) int HelperValue()
{
    return HELPER_RESULT;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    const wchar_t suffix[] = L".loaded";
    wchar_t mark[MAX_PATH + sizeof suffix / sizeof *suffix];
    const DWORD length = ::GetModuleFileNameW(self, mark, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    for (DWORD i = 0; i < sizeof suffix / sizeof *suffix; ++i)
        mark[length + i] = suffix[i];
    const HANDLE file = ::CreateFileW(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
    return TRUE;
}
