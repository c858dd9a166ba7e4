#pragma once

#include <cstddef>
#include <cstdint>

// The program's readers of outside input, each fed one input as a fuzzer hands it over: the
// libFuzzer targets (fuzz_*.cpp) and tst_fuzzinputs, which replays the seeds and every input
// a fuzzer once found, call the same functions. Each aborts where a reader breaks a promise
// of its own; the sanitizers catch the rest.
namespace fuzzing {

// The bytes as a library file's header.
void readLibraryHeader(const std::uint8_t *data, std::size_t size);

// The bytes as a dynamic linker configuration and the files it may include, separated by
// NUL bytes: first ld.so.conf itself, then each further file as its name relative to
// ld.so.conf's folder, a newline and its text. Beside them lies a folder "special" holding a
// named pipe and a symbolic link to it named pipe.conf, which the reader must never open or
// read: an open would wait for a writer for good.
void readLinkerConfiguration(const std::uint8_t *data, std::size_t size);

// The bytes as a command line, its words separated by NUL bytes, the program's name first.
void readCommandLine(const std::uint8_t *data, std::size_t size);

} // namespace fuzzing
