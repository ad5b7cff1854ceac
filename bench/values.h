// The fixed values and the one-keystroke routines shared by the benchmark and the instruction
// count.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t BenchValueCount = 4096;

// Pseudo-random 32-bit values of every bit length, the same on every run.
const uint32_t* BenchValues();

// One keystroke's conversion work: the unsigned decimal text parsed, then all six fields
// written. Returns a checksum of what was written so that nothing is optimised away.
uint32_t OurKeystroke(const char* text, int32_t zeroFill);

// The same work with std::from_chars and six std::to_chars.
uint32_t StdLibraryKeystroke(const char* text);
