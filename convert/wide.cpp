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

// Eight characters of the text, the first in the low byte (every build is little-endian). This and
// the other helpers of the words of eight (below) go unused on a 32-bit x86 machine (see
// InWordsOfEight).
[[maybe_unused]] VANTREL_INLINE uint64_t Load8(const unsigned char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

constexpr uint64_t EachByte(uint8_t b) {
    return 0x0101010101010101u * b;
}

// The high bit of each byte of `word` that lies in [low, high]. A byte of 0x80 or more never
// does, and the carry it may pass on reaches only bytes after it.
VANTREL_INLINE uint64_t BytesIn(uint64_t word, uint8_t low, uint8_t high) {
    return (word + EachByte(0x80 - low)) & ~(word + EachByte(0x7F - high)) & EachByte(0x80);
}

// Eight characters are read at once: Others is nonzero when the word holds anything but digits of
// the radix, and Value folds its digits into one number below radix^8 (Scale), the first digit
// the most significant.
template <uint32_t Radix>
struct Eight;

template <>
struct Eight<10> {
    [[maybe_unused]] static constexpr uint64_t Scale = 100000000;
    static uint64_t Others(uint64_t word) { return BytesIn(word, '0', '9') ^ EachByte(0x80); }
    // Neighbouring digits into pairs (each byte 10 d + the next d, below 100), then the pairs
    // at bytes 0, 2, 4 and 6 into one number by two multiplications that place each pair.
    static uint64_t Value(uint64_t word) {
        word -= EachByte('0');
        word = word * 10 + (word >> 8);
        const uint64_t pairs = 0x000000FF000000FFu;
        return ((word & pairs) * (100 + (uint64_t{1000000} << 32)) +
                ((word >> 16) & pairs) * (1 + (uint64_t{10000} << 32))) >>
               32;
    }
};

template <>
struct Eight<16> {
    [[maybe_unused]] static constexpr uint64_t Scale = uint64_t{1} << 32;
    // Only 'A' to 'F' and 'a' to 'f' become 'a' to 'f' when the case bit is set.
    static uint64_t Letters(uint64_t word) { return BytesIn(word | EachByte(0x20), 'a', 'f'); }
    static uint64_t Others(uint64_t word) {
        return (BytesIn(word, '0', '9') | Letters(word)) ^ EachByte(0x80);
    }
    // Each byte its digit's value (a letter's low four bits plus 9), then the nibbles gathered
    // into bytes, the bytes into halves and the halves into the number, the first the highest.
    static uint64_t Value(uint64_t word) {
        word = (word & EachByte(0x0F)) + (Letters(word) >> 7) * 9;
        word = (word << 4 | word >> 8) & 0x00FF00FF00FF00FFu;
        word = (word << 8 | word >> 16) & 0x0000FFFF0000FFFFu;
        return (word << 16 | word >> 32) & 0xFFFFFFFFu;
    }
};

template <>
struct Eight<2> {
    [[maybe_unused]] static constexpr uint64_t Scale = 256;
    static uint64_t Others(uint64_t word) { return (word & EachByte(0xFE)) ^ EachByte('0'); }
    // The low bit of byte i is moved by 63 - 9 i to bit 56 + 7 - i; no two of the products'
    // bits fall on the same place, so nothing carries into the top byte.
    static uint64_t Value(uint64_t word) {
        return ((word & EachByte(0x01)) * 0x8040201008040201u) >> 56;
    }
};

// Four characters of the text, the first in the low byte.
[[maybe_unused]] VANTREL_INLINE uint64_t Load4(const unsigned char* p) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

// A text of 0 to 8 characters as the last of eight, behind '0's: as a number, the same digits.
// Character i goes to byte 8 - length + i. No byte outside the text is read: a text of four or
// more is two words of four, its first four characters and its last four, which overlap where it
// is shorter than eight and put the same characters on the same bytes; a shorter one is its first,
// middle and last character, which fall on each other in the same way.
[[maybe_unused]] VANTREL_INLINE uint64_t LoadPadded(const unsigned char* p, size_t length) {
    const unsigned front = static_cast<unsigned>(8 * (8 - length));
    uint64_t word;
    if (length >= 4) {
        word = Load4(p + length - 4) << 32 | Load4(p) << front;
    } else if (length != 0) {
        const size_t middle = length >> 1;
        word = uint64_t{p[length - 1]} << 56 | uint64_t{p[middle]} << (front + 8 * middle) |
               uint64_t{p[0]} << front;
    } else {
        return EachByte('0');
    }
    // The '0's in front: the low bytes below the text's first, none for a text of eight.
    return word | (EachByte('0') & ((uint64_t{1} << front) - 1));
}

// The first `count` (0 to 8) characters of `word` as the last of eight, behind '0's: as a
// number, the same digits. Each shift is made in two steps, so that it may be 64.
[[maybe_unused]] VANTREL_INLINE uint64_t ZeroPadded(uint64_t word, size_t count) {
    const unsigned moved = static_cast<unsigned>(4 * (8 - count));
    const unsigned kept = static_cast<unsigned>(4 * count);
    return ((word << moved) << moved) | ((EachByte('0') >> kept) >> kept);
}

enum class Plain { Read, TooBig, NotPlain };

// The words of eight that hold every 64-bit number with no leading zeros: 20 decimal digits,
// 16 hexadecimal, 64 binary.
template <uint32_t Radix>
[[maybe_unused]] constexpr size_t PlainWords = Radix == 10   ? 3
                                               : Radix == 16 ? 2
                                                             : 8;

// A text of 17 digits or more, up to PlainWords * 8 of them, is read in that many words of eight,
// as that many digits behind leading zeros: every word is loaded from within the text (a word
// that lies partly in front of the text holds the text's first characters, padded) and the last
// word is the text's last eight characters. NotPlain when a word holds anything but digits, and
// for a longer text. A number too big for 64 bits is TooBig whatever the rest of the text holds:
// digits only add to it.
template <uint32_t Radix>
VANTREL_INLINE Plain ReadPlainLong(const unsigned char* p, size_t length, uint64_t& value) {
    using E = Eight<Radix>;
    constexpr size_t Width = 8 * PlainWords<Radix>;
    // A shorter text is ReadShort's: one that is not plain digits comes here too, and has no
    // eight characters to load as the last word.
    if (length <= 16 || length > Width) {
        return Plain::NotPlain;
    }
    const size_t missing = Width - length;
    // Gathered with no branch: the bytes that are no digits, and whether the number has gone
    // past 64 bits.
    uint64_t others = 0;
    uint32_t tooBig = 0;
    value = 0;
#pragma GCC unroll 8
    for (size_t i = 0; i < PlainWords<Radix>; ++i) {
        uint64_t word;
        if (i + 1 < PlainWords<Radix>) {
            const size_t end = 8 * i + 8 > missing ? 8 * i + 8 - missing : 0;
            const size_t count = end < 8 ? end : 8;
            word = ZeroPadded(Load8(p + (end - count)), count);
        } else {
            word = Load8(p + length - 8);
        }
        others |= E::Others(word);
        tooBig |= __builtin_mul_overflow(value, E::Scale, &value) ? 1 : 0;
        tooBig |= __builtin_add_overflow(value, E::Value(word), &value) ? 1 : 0;
    }
    return others != 0 ? Plain::NotPlain : tooBig != 0 ? Plain::TooBig : Plain::Read;
}

// What a pass over a text found: the number, whether it fits 64 bits, and for a signed field
// whether it is negative. Returned in registers.
struct Reading {
    uint64_t value;
    uint32_t fits;
    uint32_t negative;
};

// Words of eight are read where the machine does 64-bit arithmetic in single instructions: every
// 64-bit machine, and WebAssembly, whose addresses alone are 32 bits. A 32-bit x86 machine would
// spend more on the words' arithmetic than the pass a character at a time does.
#if defined(__wasm__)
constexpr bool InWordsOfEight = true;
#else
constexpr bool InWordsOfEight = sizeof(void*) >= 8;
#endif

// Whether the text is at most sixteen digits of the radix (behind one '-' in a signed field),
// as typing makes most: then `reading` is the number, read in words of eight with no test of
// overflow, which no number of that many digits needs. Up to eight digits are one word; up to
// sixteen are two, the first holding the digits in front of the last eight.
// 1 for the one '-' that a signed field's text of digits alone may start with, else 0.
template <bool Signed>
VANTREL_INLINE size_t LeadingSign(const unsigned char* p, size_t length) {
    return Signed && length > 0 && *p == '-' ? 1 : 0;
}

template <uint32_t Radix, bool Signed>
VANTREL_INLINE bool ReadShort(const char* text, size_t length, Reading& reading) {
    using E = Eight<Radix>;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const size_t sign = LeadingSign<Signed>(p, length);
    p += sign;
    length -= sign;
    reading.fits = 1;
    reading.negative = static_cast<uint32_t>(sign);
    if (length <= 8) {
        const uint64_t word = LoadPadded(p, length);
        reading.value = E::Value(word);
        return E::Others(word) == 0;
    }
    if (length <= 16) {
        const uint64_t high = LoadPadded(p, length - 8);
        const uint64_t low = Load8(p + length - 8);
        reading.value = E::Value(high) * E::Scale + E::Value(low);
        return (E::Others(high) | E::Others(low)) == 0;
    }
    return false;
}

// Any other text: a longer one of digits alone by ReadPlainLong, the rest by the pass of the
// field parsers, a character at a time.
template <uint32_t Radix, bool Signed>
VANTREL_INLINE Reading ReadLong(const char* text, size_t length) {
    if constexpr (InWordsOfEight && PlainWords < Radix >> 2) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
        const size_t sign = LeadingSign<Signed>(p, length);
        uint64_t value;
        switch (ReadPlainLong<Radix>(p + sign, length - sign, value)) {
            case Plain::Read:
                return {value, 1, static_cast<uint32_t>(sign)};
            case Plain::TooBig:
                return {0, 0, 0};
            case Plain::NotPlain:
                break;
        }
    }
    Reading reading;
    const AtEnd atEnd{reinterpret_cast<const unsigned char*>(text) + length};
    reading.fits = ReadNumber<Radix, Signed>(text, reading.value, reading.negative, atEnd) ? 1 : 0;
    return reading;
}

// The number at the width, or a failure. A signed field's magnitude may reach 2^(bits - 1) - 1,
// or 2^(bits - 1) for a negative number; at 64 bits both fit the accumulator.
template <bool Signed>
VANTREL_INLINE uint64_t AtWidth(const Reading& reading, int bits) {
    const uint64_t mask = WidthMask(bits);
    const uint64_t limit = Signed ? (mask >> 1) + reading.negative : mask;
    if (reading.fits == 0 || reading.value > limit) {
        return Fail();
    }
    State.parseError = 0;
    return Signed && reading.negative != 0 ? (0 - reading.value) & mask : reading.value;
}

// Out of line, and reached by a jump from Parse, so that the short texts' path saves no
// registers for it. A 32-bit x86 machine reads every text so, inline.
template <uint32_t Radix, bool Signed>
__attribute__((noinline)) uint64_t ParseLong(const char* text, size_t length, int bits) {
    return AtWidth<Signed>(ReadLong<Radix, Signed>(text, length), bits);
}

template <uint32_t Radix, bool Signed>
uint64_t Parse(const char* text, size_t length, int bits) {
    if constexpr (InWordsOfEight) {
        Reading reading;
        if (ReadShort<Radix, Signed>(text, length, reading)) {
            return AtWidth<Signed>(reading, bits);
        }
        return ParseLong<Radix, Signed>(text, length, bits);
    } else {
        return AtWidth<Signed>(ReadLong<Radix, Signed>(text, length), bits);
    }
}

// The high half of the 128-bit product: one instruction on a 64-bit x86 or Arm machine, and
// elsewhere four 32-bit products, which the 32-bit build does in one instruction each.
#if defined(__x86_64__) || defined(__aarch64__)
__extension__ typedef unsigned __int128 Product128;

VANTREL_INLINE uint64_t HighHalf(uint64_t a, uint64_t b) {
    return static_cast<uint64_t>((static_cast<Product128>(a) * b) >> 64);
}
#else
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
#endif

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
    // A number that fits 32 bits, as the most that typing makes do, the 32-bit way, which has
    // less to do.
    if (n >> 32 == 0) {
        return WriteDecimalPlaces(static_cast<uint32_t>(n), out);
    }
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

// A number that fits 32 bits has the 32-bit way; the fill of a width of at most 32 bits is at
// most eight places.
int WriteHex(uint64_t n, char* out, int fillTo) {
    if (n >> 32 == 0 && fillTo <= 8) {
        return WriteHexPlaces(static_cast<uint32_t>(n), out, fillTo);
    }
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

uint64_t ParseWide(int field, const char* text, size_t length, int bits) {
    using Parser = uint64_t (*)(const char*, size_t, int);
    static constexpr Parser Parsers[FieldCount] = {
        Parse<10, false>, Parse<16, false>, Parse<2, false>,
        Parse<10, true>,  Parse<16, true>,  Parse<2, true>,
    };
    if (static_cast<unsigned>(field) >= FieldCount) {
        return Fail();
    }
    return Parsers[field](text, length, ClampBits(bits));
}

int FormatWide(int field, uint64_t value, int bits, int zeroFill, char* out) {
    bits = ClampBits(bits);
    // A number that fits 32 bits, as the most that typing makes do, is no negative one at a width
    // above 32 bits: the 32-bit way, with nothing to work out first but the fill.
    const uint32_t radix = static_cast<unsigned>(field) < FieldCount ? FieldRadix[field] : 0;
    if (bits > 32 && radix != 0 && value >> 32 == 0) {
        const uint32_t n = static_cast<uint32_t>(value);
        if (radix == 10) {
            return WriteDecimalPlaces(n, out);
        }
        if (zeroFill == 0) {
            return radix == 16 ? WriteHexPlaces(n, out, 0) : WriteBinaryPlaces(n, out, 0);
        }
        // The places of 32 bits behind the fill zeros that the width asks for beyond them.
        if (radix == 16) {
            const int places = (bits + 3) >> 2;
            Store4(out, 0x30303030u);
            Store4(out + 4, 0x30303030u);
            WriteHexPlaces(n, out + places - 8, 8);
            return places;
        }
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            Store4(out + 4 * i, 0x30303030u);
        }
        WriteBinaryPlaces(n, out + bits - 32, 32);
        return bits;
    }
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
