// The tables and small helpers that the field parsers and formatters share with the wide
// conversions. Internal to convert/.
#pragma once

#include <cstdint>
#include <cstring>

namespace convert {

// The helpers below are small and called from every parser and formatter; they are inlined in
// every build, the size-optimised one included, so that no caller pays for a call or for its
// results going through memory.
#define VANTREL_INLINE inline __attribute__((always_inline))

// Value of every byte as a digit of the widest radix, 16. A byte is a digit of radix r when its
// value is below r; bytes that are no digit at all, NUL and the bytes 0x80 to 0xFF included,
// hold a value no radix takes.
enum : uint8_t { NotADigit = 0xFF };

struct DigitTable {
    uint8_t value[256];
};

constexpr DigitTable MakeDigitTable() {
    DigitTable table{};
    for (int c = 0; c < 256; ++c) {
        table.value[c] = NotADigit;
    }
    for (int c = '0'; c <= '9'; ++c) {
        table.value[c] = static_cast<uint8_t>(c - '0');
    }
    for (int c = 'A'; c <= 'F'; ++c) {
        table.value[c] = static_cast<uint8_t>(c - 'A' + 10);
        table.value[c - 'A' + 'a'] = static_cast<uint8_t>(c - 'A' + 10);
    }
    return table;
}

inline constexpr DigitTable Digits = MakeDigitTable();

// The value of `c` as a digit of the radix, or a value no radix takes. Decimal and binary digits
// are read by a subtraction, which needs no load from the table.
template <uint32_t Radix>
VANTREL_INLINE uint32_t DigitValue(unsigned char c) {
    if constexpr (Radix == 16) {
        return Digits.value[c];
    } else {
        return static_cast<uint32_t>(c) - '0';
    }
}

// Adds one digit to an accumulator of 32 or 64 bits; false when the result does not fit it. The
// overflow flags of the multiplication and the addition are the whole test, so no wider
// arithmetic is needed.
template <uint32_t Radix, typename Word>
bool Accumulate(Word& value, uint32_t digit) {
    return !__builtin_mul_overflow(value, Radix, &value) &&
           !__builtin_add_overflow(value, digit, &value);
}

// The most digits of the radix that a Word takes with no test of overflow: 9 decimal digits for
// 32 bits (999999999), 19 for 64, and every hexadecimal and binary place of the word.
template <uint32_t Radix, typename Word>
constexpr int UncheckedDigits =
    Radix == 10 ? (sizeof(Word) == 4 ? 9 : 19)
                : 8 * static_cast<int>(sizeof(Word)) / (Radix == 16 ? 4 : 1);

// The parsers read a text in one pass: every digit of the radix is taken, every other character
// skipped, and in a signed field a '-' toggles the sign while the number is still 0. The pass
// has up to three stages, each a loop of its own: digits that cannot overflow 32 bits, taken into
// a 32-bit word; for a 64-bit number, those that cannot overflow 64 bits; then the rest, each
// tested. A multiplication by the radix with no test is a shift or an address computation, and
// in the 32-bit build the first stage does not need two registers for the number; the tested
// stage is reached only by texts with more digits (leading zeros included) than a word holds.

// A character that is no digit of the radix is skipped; in a signed field a '-' toggles the sign
// while the number is still 0.
template <bool Signed, typename Word>
VANTREL_INLINE void SkipCharacter(unsigned char c, const Word& value, uint32_t& negative) {
    if (Signed && c == '-' && value == 0) {
        negative ^= 1;
    }
}

// Where a text ends: at its NUL (the field parsers' texts), or after a length (the wide
// conversions').
struct AtNul {
    VANTREL_INLINE bool operator()(const unsigned char* p) const { return *p == 0; }
};

struct AtEnd {
    const unsigned char* end;
    VANTREL_INLINE bool operator()(const unsigned char* p) const { return p == end; }
};

// Takes at most `count` digits into `value` with no test. Returns where it stopped: at the end of
// the text, or behind the last digit taken.
template <uint32_t Radix, bool Signed, typename Word, typename End>
VANTREL_INLINE const unsigned char* TakeUnchecked(const unsigned char* p, Word& value,
                                                  uint32_t& negative, int count, End atEnd) {
    for (; !atEnd(p); ++p) {
        const uint32_t digit = DigitValue<Radix>(*p);
        if (digit >= Radix) {
            SkipCharacter<Signed>(*p, value, negative);
            continue;
        }
        value = value * Radix + digit;
        if (--count == 0) {
            return p + 1;
        }
    }
    return p;
}

// Takes the rest of the text into `value`; false as soon as the number does not fit a Word.
template <uint32_t Radix, bool Signed, typename Word, typename End>
VANTREL_INLINE bool TakeTested(const unsigned char* p, Word& value, uint32_t& negative, End atEnd) {
    for (; !atEnd(p); ++p) {
        const uint32_t digit = DigitValue<Radix>(*p);
        if (digit >= Radix) {
            SkipCharacter<Signed>(*p, value, negative);
            continue;
        }
        if (!Accumulate<Radix>(value, digit)) {
            return false;
        }
    }
    return true;
}

// The whole pass into a 32- or 64-bit word; false when the number does not fit it. `negative` is
// 1 for a negative number, always 0 for an unsigned field.
template <uint32_t Radix, bool Signed, typename Word, typename End = AtNul>
VANTREL_INLINE bool ReadNumber(const char* text, Word& value, uint32_t& negative,
                               End atEnd = End{}) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    uint32_t low = 0;
    negative = 0;
    p = TakeUnchecked<Radix, Signed>(p, low, negative, UncheckedDigits<Radix, uint32_t>, atEnd);
    value = low;
    if constexpr (sizeof(Word) > 4) {
        p = TakeUnchecked<Radix, Signed>(
            p, value, negative, UncheckedDigits<Radix, Word> - UncheckedDigits<Radix, uint32_t>,
            atEnd);
    }
    return TakeTested<Radix, Signed>(p, value, negative, atEnd);
}

// The formatters write their places four characters at a time. The tables hold each group of
// characters as the word that stores it: every build is little-endian, so a word's low byte is
// the first character.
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

// Which characters of a word of four places lie in a text of at most `Places` places: entry
// Places - 4 + k keeps the first k characters (none for k <= 0, all for k >= 4). For the word at
// place p of a text of n places, k is n - p, and the entry Places - 4 + n - p runs from 1
// (n 1, p Places - 4) to 2 Places - 4 (n Places, p 0).
template <int Places>
struct KeptTable {
    uint32_t mask[2 * Places - 3];
};

template <int Places>
constexpr KeptTable<Places> MakeKept() {
    KeptTable<Places> table{};
    for (int i = 0; i < 2 * Places - 3; ++i) {
        const int k = i - (Places - 4);
        table.mask[i] = k <= 0 ? 0u : k >= 4 ? 0xFFFFFFFFu : (1u << (8 * k)) - 1;
    }
    return table;
}

inline constexpr PairTable DecimalPairs = MakeDecimalPairs();
inline constexpr PairTable HexPairs = MakeHexPairs();
inline constexpr NibbleTable NibbleBits = MakeNibbleBits();
template <int Places>
inline constexpr KeptTable<Places> Kept = MakeKept<Places>();

// A store of four characters; the copy of constant size compiles to one move.
VANTREL_INLINE void Store4(char* out, uint32_t word) {
    std::memcpy(out, &word, 4);
}

// Number of significant bits, at least 1 so that 0 is written as one digit.
VANTREL_INLINE int BitLength(uint32_t n) {
    return 32 - __builtin_clz(n | 1);
}

VANTREL_INLINE int BitLength(uint64_t n) {
    return 64 - __builtin_clzll(n | 1);
}

// The first entry is 0, not 1, so that 0 counts as one digit.
inline constexpr uint32_t PowersOfTen[10] = {0,      10,      100,      1000,      10000,
                                             100000, 1000000, 10000000, 100000000, 1000000000};

inline constexpr uint64_t PowersOfTen64[20] = {0,
                                               10u,
                                               100u,
                                               1000u,
                                               10000u,
                                               100000u,
                                               1000000u,
                                               10000000u,
                                               100000000u,
                                               1000000000u,
                                               10000000000u,
                                               100000000000u,
                                               1000000000000u,
                                               10000000000000u,
                                               100000000000000u,
                                               1000000000000000u,
                                               10000000000000000u,
                                               100000000000000000u,
                                               1000000000000000000u,
                                               10000000000000000000u};

// Decimal digits of n without a branch: the bit length gives the count or one less
// (1233 / 4096 is just above log10 2), and one comparison settles which.
VANTREL_INLINE int DecimalLength(uint32_t n) {
    const int estimate = (BitLength(n) * 1233) >> 12;
    return estimate + (n >= PowersOfTen[estimate] ? 1 : 0);
}

VANTREL_INLINE int DecimalLength(uint64_t n) {
    const int estimate = (BitLength(n) * 1233) >> 12;
    return estimate + (n >= PowersOfTen64[estimate] ? 1 : 0);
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

// The ten decimal places of a 32-bit number as twelve characters, two NULs in front, in three
// words of a small store with NULs behind; the text is cut out of neighbouring words by
// shifts. Returns the text's length.
VANTREL_INLINE int WriteDecimalPlaces(uint32_t n, char* out) {
    const int length = DecimalLength(n);
    const uint32_t high = DivideBy10000(n);
    const uint32_t low = FourDecimalPlaces(n - 10000 * high);
    if (high == 0) {
        // Up to four places, as the most that typing makes have: one word, moved down past the
        // leading zeros, and a NUL behind it.
        Store4(out, low >> (8 * (4 - length)));
        out[length] = 0;
        return length;
    }
    const uint32_t top = DivideBy10000(high);
    const uint32_t middle = high - 10000 * top;
    uint32_t words[6];
    words[0] = static_cast<uint32_t>(DecimalPairs.pair[top]) << 16;
    words[1] = FourDecimalPlaces(middle);
    words[2] = low;
    words[3] = 0;
    words[4] = 0;
    words[5] = 0;
    const int first = 12 - length;
    const uint32_t* from = &words[first >> 2];
    const int shift = (first & 3) * 8;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        // Two steps of left shift, so that a shift of 0 brings in nothing from the next word.
        Store4(out + 4 * i, from[i] >> shift | (from[i + 1] << 1) << (31 - shift));
    }
    return length;
}

// The hexadecimal and binary places of a 32- or 64-bit number. The number is moved up so that its
// first place, a fill zero or its leading digit, is the top nibble; the places are read from the
// top down, four to a word, and the characters behind the text are cleared by the kept-mask of
// each word. Returns the number of places, the significant digits or `fillTo`, whichever is more.
template <typename Word>
VANTREL_INLINE int WriteHexPlaces(Word n, char* out, int32_t fillTo) {
    constexpr int Bits = 8 * sizeof(Word);
    const int significant = (BitLength(n) + 3) >> 2;
    const int count = significant > fillTo ? significant : fillTo;
    const Word top = n << (4 * (Bits / 4 - count));
    const uint32_t* kept = &Kept<Bits>.mask[Bits - 4 + count];
#pragma GCC unroll 4
    for (int i = 0; i < Bits / 16; ++i) {
        const Word two = top >> (Bits - 16 - 16 * i);
        Store4(out + 4 * i, (HexPairs.pair[two >> 8 & 0xFF] |
                             static_cast<uint32_t>(HexPairs.pair[two & 0xFF]) << 16) &
                                kept[-4 * i]);
    }
    out[count] = 0;
    return count;
}

template <typename Word>
VANTREL_INLINE int WriteBinaryPlaces(Word n, char* out, int32_t fillTo) {
    constexpr int Bits = 8 * sizeof(Word);
    const int significant = BitLength(n);
    const int count = significant > fillTo ? significant : fillTo;
    const Word top = n << (Bits - count);
    const uint32_t* kept = &Kept<Bits>.mask[Bits - 4 + count];
#pragma GCC unroll 16
    for (int i = 0; i < Bits / 4; ++i) {
        Store4(out + 4 * i, NibbleBits.bits[top >> (Bits - 4 - 4 * i) & 15] & kept[-4 * i]);
    }
    out[count] = 0;
    return count;
}

} // namespace convert
