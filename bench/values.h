// The fixed values, the texts of both data sets and the one-keystroke routines shared by the
// timing benchmark and the instruction count.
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

// The two data sets of the timing benchmark, each BenchValueCount values for every field, with
// their texts as the field writes them (no zero filling) and the texts' lengths.
//   Random  the values of BenchValues() (BenchValues64()) in order, the same for every field.
//   Typed   the values that typing makes: the random values in order, each written as the field
//           writes it and typed into that field a character at a time, '-' first for a negative
//           one; every prefix of a text, from its first character to the whole text, is one
//           entry, its value the field's reading of that prefix ('-' alone reads as 0). The
//           entries run on from one value's whole text to the next value's first character, and
//           stop at BenchValueCount, in the middle of a value's text where it falls.
enum BenchSet { RandomSet = 0, TypedSet = 1, BenchSetCount = 2 };

constexpr size_t BenchTextSize = 40;

struct BenchTexts {
    uint32_t value[FieldCount][BenchValueCount];
    char text[FieldCount][BenchValueCount][BenchTextSize];
    uint32_t length[FieldCount][BenchValueCount];
};

struct BenchTexts64 {
    uint64_t value[FieldCount][BenchValueCount];
    char text[FieldCount][BenchValueCount][WideTextSize];
    uint32_t length[FieldCount][BenchValueCount];
};

// Both widths of one data set: 32 bits for the field parsers and formatters, 64 for the wide
// conversions.
struct BenchData {
    BenchTexts narrow;
    BenchTexts64 wide;
};

// Made on the first call for each set.
const BenchData& BenchDataSet(int set);

// Tells the compiler that the bytes behind `p` are read, so that no store to them is dropped.
inline void Escape(const void* p) {
    asm volatile("" : : "g"(p) : "memory");
}

// The six texts of one keystroke, one buffer for each field.
typedef char KeystrokeTexts[FieldCount][64];

// One keystroke's conversion work, as the program does it: the unsigned decimal text parsed,
// then all six fields written, each into its own buffer of `out`, through the program's tables
// of parsers and formatters. Returns the value.
uint32_t OurKeystroke(const char* text, int32_t zeroFill, KeystrokeTexts& out);
// The same into buffers of its own; returns the value plus the second character of each text.
uint32_t OurKeystroke(const char* text, int32_t zeroFill);

// The same work with the standard library: std::from_chars on the text of `length` bytes, then
// std::to_chars in the six radices and signs, each with its radix a constant, into the same six
// buffers, each text terminated as the program's are.
uint32_t StdLibraryKeystroke(const char* text, size_t length, KeystrokeTexts& out);
