// The six field formatters: a value as unsigned or two's complement text in radix 10, 16 or 2.
#include "convert/convert.h"

#include "convert/tables.h"

const int32_t HexDigitsByFormat[3] = {2, 4, 8};
const int32_t BinDigitsByFormat[3] = {8, 16, 32};

namespace {

using namespace convert;

// Each radix works out how many places the text has (the significant digits or, for
// hexadecimal and binary, the fill width, whichever is more), then writes the places four
// characters at a time with no branch on the length, and the places behind the text as NULs.
// Only 32-bit arithmetic is used, so that the 32-bit build does as little as the 64-bit one.

void WriteDecimal(uint32_t n, char* out) {
    WriteDecimalPlaces(n, out);
}

void WriteHex(uint32_t n, char* out, int32_t fillTo) {
    WriteHexPlaces(n, out, fillTo);
}

void WriteBinary(uint32_t n, char* out, int32_t fillTo) {
    WriteBinaryPlaces(n, out, fillTo);
}

// A negative number of the format's width, as two's complement: its sign bit, and the mask of
// the width.
struct Width {
    uint32_t signBit;
    uint32_t mask;
};

constexpr Width Widths[3] = {{0x80u, 0xFFu}, {0x8000u, 0xFFFFu}, {0x80000000u, 0xFFFFFFFFu}};

// As for the parsers, every format index other than 0 and 1 is the 32-bit width.
VANTREL_INLINE int32_t WidthIndex(int32_t format) {
    return format == 0 || format == 1 ? format : 2;
}

// Reads the value as a two's complement number of the format's width. For a negative value it
// leaves a '-' in front of the text and returns the magnitude; any other value comes back
// unchanged. The '-' is stored in either case, and taken into the text by moving `out` past it
// only for a negative value: otherwise the text's first character overwrites it.
VANTREL_INLINE uint32_t SignAndMagnitude(uint32_t value, int32_t format, char*& out) {
    const Width& width = Widths[WidthIndex(format)];
    const bool negative = value >= width.signBit;
    *out = '-';
    out += negative ? 1 : 0;
    return negative ? (0u - value) & width.mask : value;
}

VANTREL_INLINE int32_t FillWidth(const int32_t* digitsByFormat, int32_t format, int32_t zeroFill) {
    return zeroFill != 0 ? digitsByFormat[WidthIndex(format)] : 0;
}

} // namespace

void FormatUnsignedDec(uint32_t value, char* out, int32_t, int32_t) {
    WriteDecimal(value, out);
}

void FormatUnsignedHex(uint32_t value, char* out, int32_t format, int32_t zeroFill) {
    WriteHex(value, out, FillWidth(HexDigitsByFormat, format, zeroFill));
}

void FormatUnsignedBin(uint32_t value, char* out, int32_t format, int32_t zeroFill) {
    WriteBinary(value, out, FillWidth(BinDigitsByFormat, format, zeroFill));
}

void FormatSignedDec(uint32_t value, char* out, int32_t format, int32_t) {
    const uint32_t magnitude = SignAndMagnitude(value, format, out);
    WriteDecimal(magnitude, out);
}

void FormatSignedHex(uint32_t value, char* out, int32_t format, int32_t zeroFill) {
    const uint32_t magnitude = SignAndMagnitude(value, format, out);
    WriteHex(magnitude, out, FillWidth(HexDigitsByFormat, format, zeroFill));
}

void FormatSignedBin(uint32_t value, char* out, int32_t format, int32_t zeroFill) {
    const uint32_t magnitude = SignAndMagnitude(value, format, out);
    WriteBinary(magnitude, out, FillWidth(BinDigitsByFormat, format, zeroFill));
}
