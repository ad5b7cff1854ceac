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

// The ten decimal places as twelve characters, two NULs in front, in three words of a small
// store with NULs behind; the text is cut out of neighbouring words by shifts.
void WriteDecimal(uint32_t n, char* out) {
    const uint32_t high = DivideBy10000(n);
    const uint32_t low = n - 10000 * high;
    const uint32_t top = DivideBy10000(high);
    const uint32_t middle = high - 10000 * top;
    uint32_t words[6];
    words[0] = static_cast<uint32_t>(DecimalPairs.pair[top]) << 16;
    words[1] = FourDecimalPlaces(middle);
    words[2] = FourDecimalPlaces(low);
    words[3] = 0;
    words[4] = 0;
    words[5] = 0;
    const int first = 12 - DecimalLength(n);
    const uint32_t* from = &words[first >> 2];
    const int shift = (first & 3) * 8;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        // Two steps of left shift, so that a shift of 0 brings in nothing from the next word.
        Store4(out + 4 * i, from[i] >> shift | (from[i + 1] << 1) << (31 - shift));
    }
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
