// The field parsers and formatters: text of a value field to a value of the chosen width, and back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/state.h"

// Format indices: the widths of the format box, in its order.
enum FormatIndex { Format8Bit = 0, Format16Bit = 1, Format32Bit = 2 };

// Reads a NUL-terminated field text at the width of `format` (0 = 8 bit, 1 = 16 bit, any other
// value 32 bit). Returns the bit pattern of the number at that width, every bit above it zero.
// Sets State.parseError to 0, or to 1 when the number does not fit; the result is 0 then.
typedef uint32_t (*FieldParser)(const char* text, uint32_t format);

// Writes `value` as a NUL-terminated field text into `out` (at least 34 bytes). `format` is 0, 1
// or 2; a nonzero `zeroFill` pads hexadecimal and binary texts to the full width of the format.
typedef void (*FieldFormatter)(uint32_t value, char* out, int32_t format, int32_t zeroFill);

uint32_t ParseUnsignedDec(const char* text, uint32_t format);
uint32_t ParseUnsignedHex(const char* text, uint32_t format);
uint32_t ParseUnsignedBin(const char* text, uint32_t format);
uint32_t ParseSignedDec(const char* text, uint32_t format);
uint32_t ParseSignedHex(const char* text, uint32_t format);
uint32_t ParseSignedBin(const char* text, uint32_t format);

void FormatUnsignedDec(uint32_t value, char* out, int32_t format, int32_t zeroFill);
void FormatUnsignedHex(uint32_t value, char* out, int32_t format, int32_t zeroFill);
void FormatUnsignedBin(uint32_t value, char* out, int32_t format, int32_t zeroFill);
void FormatSignedDec(uint32_t value, char* out, int32_t format, int32_t zeroFill);
void FormatSignedHex(uint32_t value, char* out, int32_t format, int32_t zeroFill);
void FormatSignedBin(uint32_t value, char* out, int32_t format, int32_t zeroFill);

// Digits of a full 8-, 16- and 32-bit value, indexed by format: the zero-fill widths.
extern const int32_t HexDigitsByFormat[3];
extern const int32_t BinDigitsByFormat[3];

// The parser and the formatter of each value field, in field order (unsigned dec, hex, bin, then
// signed dec, hex, bin), and the names of the widths in the order of the format box.
extern const FieldParser FieldParsers[FieldCount];
extern const FieldFormatter FieldFormatters[FieldCount];
extern const char* const FormatNames[FormatCount];

// The wide conversions, for any width from 1 to 64 bits (`bits`), with the rules of the field
// parsers and formatters at that width: the same digits skipped and taken, the same overflow rule.
// Reads field `field`'s text of `length` bytes (no NUL needed behind it); returns the bit pattern
// at that width (bits above it zero). Sets State.parseError to 0, or to 1 when the number does
// not fit (the result is 0 then).
uint64_t ParseWide(int field, const char* text, size_t length, int bits);
// Writes `value` (bits above `bits` ignored) as field `field` shows it at that width,
// NUL-terminated, into `out` (at least WideTextSize bytes); a nonzero `zeroFill` pads hexadecimal
// and binary to the full width (ceil(bits/4) hex digits, `bits` binary digits). Returns the text's
// length.
constexpr int WideTextSize = 68;
int FormatWide(int field, uint64_t value, int bits, int zeroFill, char* out);

// The radix of each value field, in field order.
extern const uint32_t FieldRadix[FieldCount];

// Whether value field `field` takes the character `c` typed with the selection starting at
// `start`: a digit of its radix (A to F in either case for hexadecimal), or a minus sign at the
// start of a signed field, whatever follows it. The input filter refuses every other character
// but Backspace; the one-shot converter reads a value's characters with the same rule.
bool FieldTakesCharacter(int field, uint32_t c, uint32_t start);
