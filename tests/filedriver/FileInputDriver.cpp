// A stand-in driver library for trying the panel by hand: the five functions with C linkage,
// every call a no-op except ReadAllDigital, which answers with the decimal number found in a
// text file (K8055_INPUT_FILE, or /tmp/k8055-inputs). A script changes the file while the
// panel runs to press and release the board's inputs. Never part of the shipped program.
//
//   echo 4 > /tmp/k8055-inputs          # input 3 held: serve
//   k8055panel --driver build/tests/filedriver/libk8055d_fileinputs.so
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#define FILEDRIVER_EXPORT extern "C" __declspec(dllexport)
#else
#define FILEDRIVER_EXPORT extern "C" __attribute__((visibility("default")))
#endif
// The board's own calling convention on 32-bit Windows.
#if defined(_WIN32) && !defined(_WIN64)
#define FILEDRIVER_CALL __stdcall
#else
#define FILEDRIVER_CALL
#endif

FILEDRIVER_EXPORT std::int32_t FILEDRIVER_CALL OpenDevice(std::int32_t cardAddress)
{
    return cardAddress == 0 ? 0 : -1;
}

FILEDRIVER_EXPORT void FILEDRIVER_CALL CloseDevice() {}

FILEDRIVER_EXPORT void FILEDRIVER_CALL ClearAllDigital() {}

FILEDRIVER_EXPORT void FILEDRIVER_CALL WriteAllDigital(std::int32_t) {}

// Read afresh at every call, so the file can be rewritten at any time; no file or no number
// means no input is set.
FILEDRIVER_EXPORT std::int32_t FILEDRIVER_CALL ReadAllDigital()
{
    const char *path = std::getenv("K8055_INPUT_FILE");
    std::FILE *file = std::fopen(path && *path ? path : "/tmp/k8055-inputs", "r");
    if (!file)
        return 0;
    long value = 0;
    if (std::fscanf(file, "%ld", &value) != 1)
        value = 0;
    std::fclose(file);
    return static_cast<std::int32_t>(value & 0x1f);
}
