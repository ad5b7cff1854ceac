// The wide conversions: the rules of the field parsers and formatters at any width from 1 to 64
// bits, on 64-bit values. The window never calls them; the one-shot converter does.
#include "convert/convert.h"

#include "convert/tables.h"
#include "state/state.h"

namespace {

using namespace convert;

// A width outside 1 to 64 is taken as the nearest of them, so that no shift below is out of
// range and no text is longer than WideTextSize.
VANTREL_INLINE int ClampBits(int bits) {
    return bits < 1 ? 1 : bits > 64 ? 64 : bits;
}

// The low `bits` bits set.
VANTREL_INLINE uint64_t WidthMask(int bits) {
    return ~uint64_t{0} >> (64 - bits);
}

uint64_t Fail() {
    State.parseError = 1;
    return 0;
}

template <uint32_t Radix>
uint64_t ParseUnsigned(const char* text, int bits) {
    State.parseError = 0;
    uint64_t value;
    uint32_t negative;
    if (!ReadNumber<Radix, false>(text, value, negative) || value > WidthMask(bits)) {
        return Fail();
    }
    return value;
}

// The magnitude may reach 2^(bits - 1) - 1, or 2^(bits - 1) for a negative number; at 64 bits
// both fit the accumulator.
template <uint32_t Radix>
uint64_t ParseSigned(const char* text, int bits) {
    State.parseError = 0;
    const uint64_t mask = WidthMask(bits);
    uint64_t magnitude;
    uint32_t negative;
    if (!ReadNumber<Radix, true>(text, magnitude, negative) || magnitude > (mask >> 1) + negative) {
        return Fail();
    }
    return (negative != 0 ? 0 - magnitude : magnitude) & mask;
}

// The high half of the 128-bit product, from four 32-bit products, which the 32-bit build does
// in one instruction each.
VANTREL_INLINE uint64_t HighHalf(uint64_t a, uint64_t b) {
    const uint64_t aLow = static_cast<uint32_t>(a);
    const uint64_t aHigh = a >> 32;
    const uint64_t bLow = static_cast<uint32_t>(b);
    const uint64_t bHigh = b >> 32;
    const uint64_t low = aLow * bLow;
    const uint64_t cross1 = aHigh * bLow;
    const uint64_t cross2 = aLow * bHigh;
    const uint64_t middle =
        (low >> 32) + static_cast<uint32_t>(cross1) + static_cast<uint32_t>(cross2);
    return aHigh * bHigh + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32);
}

// n / 10^8 for every 64-bit n by the reciprocal of 10^8 / 2^8 = 390625: with n shifted down by
// 8 bits first, ceil(2^82 / 390625) fits 64 bits and is exact for every n below 2^56. The 32-bit
// build would otherwise call the run-time library's 64-bit division.
VANTREL_INLINE uint64_t DivideBy100000000(uint64_t n) {
    return HighHalf(n >> 8, 0xABCC77118461CEFDu) >> 18;
}

// The same below 2^38, where n / 2^8 is below 2^30 and ceil(2^50 / 390625) is exact.
VANTREL_INLINE uint32_t DivideBy100000000Below2To38(uint64_t n) {
    return static_cast<uint32_t>(
        (static_cast<uint64_t>(static_cast<uint32_t>(n >> 8)) * 2882303762u) >> 50);
}

// The twenty decimal places in five words of four: the number is split into three parts below
// 10^8 (the top one below 10^4), and each part into words of four places. As for 32 bits, the
// text is cut out of neighbouring words by shifts, with NULs behind it.
int WriteDecimal(uint64_t n, char* out) {
    const uint64_t high = DivideBy100000000(n);
    const uint32_t low = static_cast<uint32_t>(n) - static_cast<uint32_t>(high) * 100000000u;
    const uint32_t top = DivideBy100000000Below2To38(high);
    const uint32_t middle = static_cast<uint32_t>(high) - top * 100000000u;
    const uint32_t middleHigh = DivideBy10000(middle);
    const uint32_t lowHigh = DivideBy10000(low);
    uint32_t words[11] = {
        FourDecimalPlaces(top),
        FourDecimalPlaces(middleHigh),
        FourDecimalPlaces(middle - 10000 * middleHigh),
        FourDecimalPlaces(lowHigh),
        FourDecimalPlaces(low - 10000 * lowHigh),
    };
    const int length = DecimalLength(n);
    const int first = 20 - length;
    const uint32_t* from = &words[first >> 2];
    const int shift = (first & 3) * 8;
#pragma GCC unroll 6
    for (int i = 0; i < 6; ++i) {
        // Two steps of left shift, so that a shift of 0 brings in nothing from the next word.
        Store4(out + 4 * i, from[i] >> shift | (from[i + 1] << 1) << (31 - shift));
    }
    return length;
}

int WriteHex(uint64_t n, char* out, int fillTo) {
    return WriteHexPlaces(n, out, fillTo);
}

int WriteBinary(uint64_t n, char* out, int fillTo) {
    return WriteBinaryPlaces(n, out, fillTo);
}

// Reads the value, within the width's mask, as a two's complement number of that width. For a
// negative value it leaves a '-' in front of the text and returns the magnitude; any other value
// comes back unchanged. The '-' is stored in either case, and taken into the text by moving
// `out` past it only for a negative value: otherwise the text's first character overwrites it.
VANTREL_INLINE uint64_t SignAndMagnitude(uint64_t value, uint64_t mask, char*& out) {
    const bool negative = value > mask >> 1;
    *out = '-';
    out += negative ? 1 : 0;
    return negative ? (0 - value) & mask : value;
}

} // namespace

uint64_t ParseWide(int field, const char* text, int bits) {
    bits = ClampBits(bits);
    switch (field) {
        case 0:
            return ParseUnsigned<10>(text, bits);
        case 1:
            return ParseUnsigned<16>(text, bits);
        case 2:
            return ParseUnsigned<2>(text, bits);
        case 3:
            return ParseSigned<10>(text, bits);
        case 4:
            return ParseSigned<16>(text, bits);
        case 5:
            return ParseSigned<2>(text, bits);
        default:
            return Fail();
    }
}

int FormatWide(int field, uint64_t value, int bits, int zeroFill, char* out) {
    bits = ClampBits(bits);
    const uint64_t mask = WidthMask(bits);
    value &= mask;
    const int hexFill = zeroFill != 0 ? (bits + 3) >> 2 : 0;
    const int binFill = zeroFill != 0 ? bits : 0;
    char* text = out;
    switch (field) {
        case 0:
            return WriteDecimal(value, out);
        case 1:
            return WriteHex(value, out, hexFill);
        case 2:
            return WriteBinary(value, out, binFill);
        case 3:
            value = SignAndMagnitude(value, mask, text);
            return static_cast<int>(text - out) + WriteDecimal(value, text);
        case 4:
            value = SignAndMagnitude(value, mask, text);
            return static_cast<int>(text - out) + WriteHex(value, text, hexFill);
        case 5:
            value = SignAndMagnitude(value, mask, text);
            return static_cast<int>(text - out) + WriteBinary(value, text, binFill);
        default:
            out[0] = 0;
            return 0;
    }
}
