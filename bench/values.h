// The fixed values and the one-keystroke routines shared by the timing benchmark and the
// instruction count.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/convert.h"
#include "state/state.h"

constexpr size_t BenchValueCount = 4096;

// Pseudo-random 32-bit values of every bit length, the same on every run.
const uint32_t* BenchValues();
// The same for 64 bits: every bit length from 1 to 64 equally often.
const uint64_t* BenchValues64();

// The six texts of one keystroke, one buffer for each field.
typedef char KeystrokeTexts[FieldCount][64];

// One keystroke's conversion work, as the program does it: the unsigned decimal text parsed,
// then all six fields written, each into its own buffer of `out`, through the program's tables
// of parsers and formatters. Returns the value.
uint32_t OurKeystroke(const char* text, int32_t zeroFill, KeystrokeTexts& out);
// The same into buffers of its own; returns the value plus the second character of each text.
uint32_t OurKeystroke(const char* text, int32_t zeroFill);

// The same work with the standard library: std::from_chars, then std::to_chars in the six
// radices and signs, each with its radix a constant, into the same six buffers, each text
// terminated as the program's are.
uint32_t StdLibraryKeystroke(const char* text, KeystrokeTexts& out);
