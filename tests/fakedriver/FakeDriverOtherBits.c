/* A driver library built for the other Windows: 32-bit for the 64-bit panel, 64-bit for the
   32-bit one. The five functions as the board's DLL has them (on 32-bit __stdcall with
   undecorated names, linked with --kill-at). The panel cannot load it and must say so in
   words a user can act on. */
#include <stdint.h>

#define FAKE_EXPORT __declspec(dllexport) __stdcall

int32_t FAKE_EXPORT OpenDevice(int32_t cardAddress)
{
    return cardAddress == 0 ? 0 : -1;
}
void FAKE_EXPORT CloseDevice(void) {}
void FAKE_EXPORT ClearAllDigital(void) {}
void FAKE_EXPORT WriteAllDigital(int32_t pattern)
{
    (void)pattern;
}
int32_t FAKE_EXPORT ReadAllDigital(void)
{
    return 0;
}
