// The six field formatters: a value as unsigned or two's complement text in radix 10, 16 or 2.
#include "convert/convert.h"

#include <cstring>

const int32_t HexDigitsByFormat[3] = {2, 4, 8};
const int32_t BinDigitsByFormat[3] = {8, 16, 32};

namespace {

// Each radix works out how many places the text has (the significant digits or, for
// hexadecimal and binary, the fill width, whichever is more), then writes the places four
// characters at a time with no branch on the length, and the places behind the text as NULs.
// Only 32-bit arithmetic is used, so that the 32-bit build does as little as the 64-bit one.
//
// The tables hold each group of characters as the word that stores it: both builds are
// little-endian, so a word's low byte is the first character.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the tables hold characters as a little-endian machine stores them");

struct PairTable {
    uint16_t pair[256];
};

// The two decimal digits of 0 to 99.
constexpr PairTable MakeDecimalPairs() {
    PairTable table{};
    for (int i = 0; i < 100; ++i) {
        table.pair[i] = static_cast<uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
    }
    return table;
}

// The two hexadecimal digits of every byte.
constexpr PairTable MakeHexPairs() {
    constexpr char digits[] = "0123456789ABCDEF";
    PairTable table{};
    for (int i = 0; i < 256; ++i) {
        table.pair[i] = static_cast<uint16_t>(digits[i >> 4] | digits[i & 15] << 8);
    }
    return table;
}

// The four binary digits of every nibble, most significant first.
struct NibbleTable {
    uint32_t bits[16];
};

constexpr NibbleTable MakeNibbleBits() {
    NibbleTable table{};
    for (int i = 0; i < 16; ++i) {
        for (int bit = 0; bit < 4; ++bit) {
            table.bits[i] |= static_cast<uint32_t>((i >> (3 - bit)) & 1 ? '1' : '0') << (8 * bit);
        }
    }
    return table;
}

// Which characters of a word of four places lie in the text: entry 28 + k keeps the first k
// characters (none for k <= 0, all for k >= 4). For the word at place p of a text of n places,
// k is n - p; 28 + n - p runs from 1 (n 1, p 28) to 60 (n 32, p 0).
struct KeptTable {
    uint32_t mask[61];
};

constexpr KeptTable MakeKept() {
    KeptTable table{};
    for (int i = 0; i < 61; ++i) {
        const int k = i - 28;
        table.mask[i] = k <= 0 ? 0u : k >= 4 ? 0xFFFFFFFFu : (1u << (8 * k)) - 1;
    }
    return table;
}

constexpr PairTable DecimalPairs = MakeDecimalPairs();
constexpr PairTable HexPairs = MakeHexPairs();
constexpr NibbleTable NibbleBits = MakeNibbleBits();
constexpr KeptTable Kept = MakeKept();

// The helpers below are small and called from every formatter; they are inlined in every build,
// the size-optimised one included, so that no formatter pays for a call or for its results going
// through memory.
#define VANTREL_INLINE inline __attribute__((always_inline))

// A store of four characters; the copy of constant size compiles to one move.
VANTREL_INLINE void Store4(char* out, uint32_t word) {
    std::memcpy(out, &word, 4);
}

// Number of significant bits, at least 1 so that 0 is written as one digit.
VANTREL_INLINE int BitLength(uint32_t n) {
    return 32 - __builtin_clz(n | 1);
}

// The first entry is 0, not 1, so that 0 counts as one digit.
constexpr uint32_t PowersOfTen[10] = {0,      10,      100,      1000,      10000,
                                      100000, 1000000, 10000000, 100000000, 1000000000};

// Decimal digits of n without a branch: the bit length gives the count or one less
// (1233 / 4096 is just above log10 2), and one comparison settles which.
VANTREL_INLINE int DecimalLength(uint32_t n) {
    const int estimate = (BitLength(n) * 1233) >> 12;
    return estimate + (n >= PowersOfTen[estimate] ? 1 : 0);
}

// Divisions by 10000 and by 100 as multiplications by their reciprocals, exact over the range
// that each is used for (every 32-bit number, and below 10000). The compiler does the same when it
// optimises for speed, but not when it optimises for size, where it emits the far slower divide
// instruction.
VANTREL_INLINE uint32_t DivideBy10000(uint32_t n) {
    return static_cast<uint32_t>((static_cast<uint64_t>(n) * 3518437209u) >> 45);
}

VANTREL_INLINE uint32_t DivideBy100Below10000(uint32_t n) {
    return (n * 5243) >> 19;
}

// Four decimal places, the number below 10000, as the word that stores them.
VANTREL_INLINE uint32_t FourDecimalPlaces(uint32_t n) {
    const uint32_t high = DivideBy100Below10000(n);
    return DecimalPairs.pair[high] | static_cast<uint32_t>(DecimalPairs.pair[n - 100 * high]) << 16;
}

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

// The number is moved up so that its first place, a fill zero or its leading digit, is the top
// nibble; the places are read from the top down, and those behind the text are cleared.
void WriteHex(uint32_t n, char* out, int32_t fillTo) {
    const int significant = (BitLength(n) + 3) >> 2;
    const int count = significant > fillTo ? significant : fillTo;
    const uint32_t top = n << (4 * (8 - count));
    const uint32_t* kept = &Kept.mask[28 + count];
    Store4(out, (HexPairs.pair[top >> 24] | static_cast<uint32_t>(HexPairs.pair[top >> 16 & 0xFF])
                                                << 16) &
                    kept[0]);
    Store4(out + 4, (HexPairs.pair[top >> 8 & 0xFF] |
                     static_cast<uint32_t>(HexPairs.pair[top & 0xFF]) << 16) &
                        kept[-4]);
    out[count] = 0;
}

// As for hexadecimal, four places to a word.
void WriteBinary(uint32_t n, char* out, int32_t fillTo) {
    const int significant = BitLength(n);
    const int count = significant > fillTo ? significant : fillTo;
    const uint32_t top = n << (32 - count);
    const uint32_t* kept = &Kept.mask[28 + count];
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
        Store4(out + 4 * i, NibbleBits.bits[top >> (28 - 4 * i) & 15] & kept[-4 * i]);
    }
    out[count] = 0;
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
