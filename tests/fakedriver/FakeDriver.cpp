// A stand-in for the board's driver library: exports the five functions with C linkage and
// records every call, so the tests can check what the panel really calls through the
// dynamic loader. Built twice: complete, and without ReadAllDigital.
#include <cstdint>
#include <string>

namespace {
std::string callLog;
std::int32_t inputs = 0;
} // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT std::int32_t OpenDevice(std::int32_t cardAddress)
{
    callLog += "OpenDevice(" + std::to_string(cardAddress) + ");";
    return cardAddress == 0 ? 0 : -1;
}

FAKE_EXPORT void CloseDevice()
{
    callLog += "CloseDevice;";
}

FAKE_EXPORT void ClearAllDigital()
{
    callLog += "ClearAllDigital;";
}

FAKE_EXPORT void WriteAllDigital(std::int32_t pattern)
{
    callLog += "WriteAllDigital(" + std::to_string(pattern) + ");";
}

#ifndef FAKE_WITHOUT_READ
FAKE_EXPORT std::int32_t ReadAllDigital()
{
    callLog += "ReadAllDigital;";
    return inputs;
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
