// libFuzzer's entry for one reader (see Readers.h).
#include "Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::readCommandLine(data, size);
    return 0;
}
