// A stand-in driver that needs a helper DLL of its own, k8055helper.dll (Helper.cpp), as a
// driver shipped in a folder of its own may: ReadAllDigital answers the helper's value, so a
// test reads which copy of the helper the system loaded with it. The five functions as the
// board's DLL has them (on 32-bit Windows __stdcall with undecorated names).
#include <cstdint>

extern "C" __declspec(dllimport) int HelperValue();

#ifdef _WIN64
#define DRIVER_CALL
#else
#define DRIVER_CALL __stdcall
#endif
#define DRIVER_EXPORT extern "C" __declspec(dllexport)

DRIVER_EXPORT std::int32_t DRIVER_CALL OpenDevice(std::int32_t cardAddress)
{
    return cardAddress == 0 ? 0 : -1;
}

DRIVER_EXPORT void DRIVER_CALL CloseDevice() {}

DRIVER_EXPORT void DRIVER_CALL ClearAllDigital() {}

DRIVER_EXPORT void DRIVER_CALL WriteAllDigital(std::int32_t) {}

DRIVER_EXPORT std::int32_t DRIVER_CALL ReadAllDigital()
{
    return HelperValue();
}
