// The six field formatters: a value as unsigned or two's complement text in radix 10, 16 or 2.
#include "convert/convert.h"

#include <cstring>

const int32_t HexDigitsByFormat[3] = {2, 4, 8};
const int32_t BinDigitsByFormat[3] = {8, 16, 32};

namespace {

// Each radix writes every digit place of a 32-bit number at once, from tables and with no branch
// on the length, into a small store; the text is the tail of those places, as long as the
// significant digits or (hexadecimal and binary) the fill width, whichever is more, since the
// places in front of the significant digits are the fill zeros. One fixed-size move takes that
// tail and the NULs behind it to the output: the text, its terminator and at most a few more
// NULs, all within the 34 bytes that the output holds.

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

// The eight binary digits of every byte, most significant first.
struct ByteBitsTable {
    char text[256][8];
};

constexpr ByteBitsTable MakeByteBits() {
    ByteBitsTable table{};
    for (int i = 0; i < 256; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            table.text[i][bit] = (i >> (7 - bit)) & 1 ? '1' : '0';
        }
    }
    return table;
}

constexpr PairTable DecimalPairs = MakeDecimalPairs();
constexpr HexPairTable HexPairs = MakeHexPairs();
constexpr ByteBitsTable ByteBits = MakeByteBits();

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

// Five pairs from five independent divisions by constants.
void WriteDecimal(uint32_t n, char* out) {
    char digits[32] = {};
    std::memcpy(&digits[0], &DecimalPairs.text[2 * (n / 100000000)], 2);
    std::memcpy(&digits[2], &DecimalPairs.text[2 * (n / 1000000 % 100)], 2);
    std::memcpy(&digits[4], &DecimalPairs.text[2 * (n / 10000 % 100)], 2);
    std::memcpy(&digits[6], &DecimalPairs.text[2 * (n / 100 % 100)], 2);
    std::memcpy(&digits[8], &DecimalPairs.text[2 * (n % 100)], 2);
    std::memcpy(out, &digits[10 - DecimalLength(n)], 16);
}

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

// The 32 places are four words of eight characters. Both builds are little-endian, so a word's
// low byte is its first character, and the tail starting at any place is cut out of the words by
// shifts; each word is read back whole, as it was stored, which keeps the processor from waiting
// for the stores to land. The fifth word written holds only the terminator.
void WriteBinary(uint32_t n, char* out, int32_t fillTo) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                  "the tail is cut out of the words as a little-endian machine stores them");
    uint64_t words[9] = {};
    std::memcpy(&words[0], ByteBits.text[n >> 24], 8);
    std::memcpy(&words[1], ByteBits.text[n >> 16 & 0xFF], 8);
    std::memcpy(&words[2], ByteBits.text[n >> 8 & 0xFF], 8);
    std::memcpy(&words[3], ByteBits.text[n & 0xFF], 8);
    const int significant = BitLength(n);
    const int count = significant > fillTo ? significant : fillTo;
    const int first = 32 - count;
    const int q = first >> 3;
    const int shift = (first & 7) * 8;
    for (int i = 0; i < 5; ++i) {
        // Two steps of left shift, so that a shift of 0 brings in nothing from the next word.
        const uint64_t w = words[q + i] >> shift | (words[q + i + 1] << 1) << (63 - shift);
        std::memcpy(out + 8 * i, &w, i < 4 ? 8 : 1);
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

// As for the parsers, every format index other than 0 and 1 is the 32-bit width.
int32_t FillWidth(const int32_t* digitsByFormat, int32_t format, int32_t zeroFill) {
    const int32_t width = format == 0 || format == 1 ? format : 2;
    return zeroFill != 0 ? digitsByFormat[width] : 0;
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
