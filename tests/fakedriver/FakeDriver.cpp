// A stand-in for the board's driver library: exports the five functions with C linkage and
// records every call, so the tests can check what the panel really calls through the
// dynamic loader. Built once complete and once without each of the five functions
// (FAKE_WITHOUT_<function>), to stand in for a driver of the wrong version, and once needing
// a library the system cannot find (FAKE_NEEDS_DEPENDENCY). With
// FAKE_DRIVER_LOG naming a file, every call is also appended to it, one a line, for tests
// that drive a whole installed program from outside. On 32-bit Windows the five functions
// are __stdcall with undecorated names, as the board's own DLL has them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string callLog;
std::int32_t inputs = 0;

void record(const std::string &call)
{
    callLog += call + ";";
    static const char *file = std::getenv("FAKE_DRIVER_LOG");
    if (file && *file) {
        if (std::FILE *out = std::fopen(file, "a")) {
            std::fprintf(out, "%s\n", call.c_str());
            std::fclose(out);
        }
    }
}
} // namespace

#ifdef _WIN32
#define FAKE_EXPORT extern "C" __declspec(dllexport)
#else
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#endif
#if defined(_WIN32) && !defined(_WIN64)
#define FAKE_CALL __stdcall
#else
#define FAKE_CALL
#endif

#ifndef FAKE_WITHOUT_OpenDevice
FAKE_EXPORT std::int32_t FAKE_CALL OpenDevice(std::int32_t cardAddress)
{
    record("OpenDevice(" + std::to_string(cardAddress) + ")");
    return cardAddress == 0 ? 0 : -1;
}
#endif

#ifndef FAKE_WITHOUT_CloseDevice
FAKE_EXPORT void FAKE_CALL CloseDevice()
{
    record("CloseDevice");
}
#endif

#ifndef FAKE_WITHOUT_ClearAllDigital
FAKE_EXPORT void FAKE_CALL ClearAllDigital()
{
    record("ClearAllDigital");
}
#endif

#ifndef FAKE_WITHOUT_WriteAllDigital
FAKE_EXPORT void FAKE_CALL WriteAllDigital(std::int32_t pattern)
{
    record("WriteAllDigital(" + std::to_string(pattern) + ")");
}
#endif

#ifndef FAKE_WITHOUT_ReadAllDigital
FAKE_EXPORT std::int32_t FAKE_CALL ReadAllDigital()
{
    record("ReadAllDigital");
    return inputs;
}
#endif

#ifdef FAKE_NEEDS_DEPENDENCY
// A library of its own that the system must load with the driver (FakeDependency.cpp).
extern "C" int fakeDependencyAnswer();
FAKE_EXPORT int FakeDriver_DependencyAnswer()
{
    return fakeDependencyAnswer();
}
#endif

// Test hooks, not part of any real driver.
FAKE_EXPORT const char *FakeDriver_Log()
{
    return callLog.c_str();
}
FAKE_EXPORT void FakeDriver_SetInputs(std::int32_t value)
{
    inputs = value;
}
