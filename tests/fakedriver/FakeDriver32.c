/* A driver library built for 32-bit Windows, as the board's own DLL long was: the five
   functions with __stdcall and undecorated names (linked with --kill-at). A 64-bit panel
   cannot load it, and must say so in words a user can act on. */
#include <stdint.h>

#define FAKE32_EXPORT __declspec(dllexport) __stdcall

int32_t FAKE32_EXPORT OpenDevice(int32_t cardAddress)
{
    return cardAddress == 0 ? 0 : -1;
}
void FAKE32_EXPORT CloseDevice(void) {}
void FAKE32_EXPORT ClearAllDigital(void) {}
void FAKE32_EXPORT WriteAllDigital(int32_t pattern)
{
    (void)pattern;
}
int32_t FAKE32_EXPORT ReadAllDigital(void)
{
    return 0;
}
