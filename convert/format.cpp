// The six field formatters: a value as unsigned or two's complement text in radix 10, 16 or 2.
#include "convert/convert.h"

#include <cstring>

const int32_t HexDigitsByFormat[3] = {2, 4, 8};
const int32_t BinDigitsByFormat[3] = {8, 16, 32};

namespace {

// The digit count is known before the first digit is written (from the bit length, or from the
// decimal magnitude), so the digits go straight to their place in the output, least significant
// first from its end, and zero filling is a plain fill in front of them.

struct PairTable {
    char text[200];
};

constexpr PairTable MakeDecimalPairs() {
    PairTable table{};
    for (int i = 0; i < 100; ++i) {
        table.text[2 * i] = static_cast<char>('0' + i / 10);
        table.text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return table;
}

struct HexPairTable {
    char text[512];
};

constexpr HexPairTable MakeHexPairs() {
    constexpr char digits[] = "0123456789ABCDEF";
    HexPairTable table{};
    for (int i = 0; i < 256; ++i) {
        table.text[2 * i] = digits[i >> 4];
        table.text[2 * i + 1] = digits[i & 15];
    }
    return table;
}

// The four binary digits of every nibble, most significant first.
struct NibbleTable {
    char text[16][4];
};

constexpr NibbleTable MakeNibbles() {
    NibbleTable table{};
    for (int i = 0; i < 16; ++i) {
        for (int bit = 0; bit < 4; ++bit) {
            table.text[i][bit] = (i >> (3 - bit)) & 1 ? '1' : '0';
        }
    }
    return table;
}

constexpr PairTable DecimalPairs = MakeDecimalPairs();
constexpr HexPairTable HexPairs = MakeHexPairs();
constexpr NibbleTable Nibbles = MakeNibbles();

// Number of significant bits, at least 1 so that 0 is written as one digit.
int BitLength(uint32_t n) {
    return 32 - __builtin_clz(n | 1);
}

// The first entry is 0, not 1, so that 0 counts as one digit.
constexpr uint32_t PowersOfTen[10] = {0,      10,      100,      1000,      10000,
                                      100000, 1000000, 10000000, 100000000, 1000000000};

// Decimal digits of n without a branch: the bit length gives the count or one less
// (1233 / 4096 is just above log10 2), and one comparison settles which.
int DecimalLength(uint32_t n) {
    const int estimate = (BitLength(n) * 1233) >> 12;
    return estimate + (n >= PowersOfTen[estimate] ? 1 : 0);
}

// All ten digit places are worked out at once, with no branch on the length: five pairs from
// five independent divisions by constants. One fixed move of 16 bytes then takes the significant
// digits and the NULs behind them to the output: the text, its terminator and a few more NULs,
// all within the 34 bytes that the output holds.
void WriteDecimal(uint32_t n, char* out) {
    char digits[32] = {};
    std::memcpy(&digits[0], &DecimalPairs.text[2 * (n / 100000000)], 2);
    std::memcpy(&digits[2], &DecimalPairs.text[2 * (n / 1000000 % 100)], 2);
    std::memcpy(&digits[4], &DecimalPairs.text[2 * (n / 10000 % 100)], 2);
    std::memcpy(&digits[6], &DecimalPairs.text[2 * (n / 100 % 100)], 2);
    std::memcpy(&digits[8], &DecimalPairs.text[2 * (n % 100)], 2);
    std::memcpy(out, &digits[10 - DecimalLength(n)], 16);
}

// Writes `count` '0' characters when `count` is positive; returns the position after them.
char* WriteZeros(char* out, int32_t count) {
    if (count <= 0) {
        return out;
    }
    std::memset(out, '0', static_cast<size_t>(count));
    return out + count;
}

// All eight hexadecimal places are written at once; the text is their tail, as long as the
// significant digits or the fill width, whichever is more (the places in front of the significant
// digits are the fill zeros). As in WriteDecimal, one fixed move of 16 bytes takes it out.
void WriteHex(uint32_t n, char* out, int32_t fillTo) {
    char digits[32] = {};
    std::memcpy(&digits[0], &HexPairs.text[2 * (n >> 24)], 2);
    std::memcpy(&digits[2], &HexPairs.text[2 * (n >> 16 & 0xFF)], 2);
    std::memcpy(&digits[4], &HexPairs.text[2 * (n >> 8 & 0xFF)], 2);
    std::memcpy(&digits[6], &HexPairs.text[2 * (n & 0xFF)], 2);
    const int significant = (BitLength(n) + 3) >> 2;
    const int count = significant > fillTo ? significant : fillTo;
    std::memcpy(out, &digits[8 - count], 16);
}

void WriteBinary(uint32_t n, char* out, int32_t fillTo) {
    const int digits = BitLength(n);
    char* p = WriteZeros(out, fillTo - digits) + digits;
    *p = 0;
    for (int left = digits; left >= 4; left -= 4) {
        p -= 4;
        std::memcpy(p, Nibbles.text[n & 15], 4);
        n >>= 4;
    }
    for (int left = digits & 3; left > 0; --left) {
        *--p = static_cast<char>('0' + (n & 1));
        n >>= 1;
    }
}

// Reads the value as a two's complement number of the format's width. For a negative value it
// writes the '-' and returns its magnitude; any other value comes back unchanged.
uint32_t SignAndMagnitude(uint32_t value, int32_t format, char*& out) {
    uint32_t signBit = 0x80000000u;
    uint32_t mask = 0xFFFFFFFFu;
    if (format == 0) {
        signBit = 0x80u;
        mask = 0xFFu;
    } else if (format == 1) {
        signBit = 0x8000u;
        mask = 0xFFFFu;
    }
    if (value < signBit) {
        return value;
    }
    *out++ = '-';
    return (0u - value) & mask;
}

int32_t FillWidth(const int32_t* digitsByFormat, int32_t format, int32_t zeroFill) {
    return zeroFill != 0 ? digitsByFormat[format] : 0;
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
