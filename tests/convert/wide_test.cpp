// The wide conversions: cases, every value at the widths 1 to 16, the edges of every width to 64
// and a sample at 64 bits against a plain reading written here, and the field parsers and
// formatters at 8, 16 and 32 bits.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "state/state.h"

namespace {

constexpr int UDec = 0, UHex = 1, UBin = 2, SDec = 3, SHex = 4, SBin = 5;
constexpr int Plain = 0, Filled = 1;
constexpr bool Ok = false, Fails = true;

std::string Repeat(char c, int count) {
    return std::string(static_cast<size_t>(count), c);
}

uint64_t Mask(int bits) {
    return bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
}

int Radix(int field) {
    return field % 3 == 0 ? 10 : field % 3 == 1 ? 16 : 2;
}

bool IsSigned(int field) {
    return field >= 3;
}

// The reference: the text of a value as a person reads it at the width, written with
// std::to_chars, the sign handled by hand.
std::string ReferenceText(int field, uint64_t value, int bits, int zeroFill) {
    value &= Mask(bits);
    std::string sign;
    if (IsSigned(field) && (value >> (bits - 1)) != 0) {
        sign = "-";
        value = Mask(bits) - value + 1;
    }
    char digits[70];
    char* end = std::to_chars(digits, digits + sizeof digits, value, Radix(field)).ptr;
    std::string text(digits, end);
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const size_t full = Radix(field) == 16  ? static_cast<size_t>(bits + 3) / 4
                        : Radix(field) == 2 ? static_cast<size_t>(bits)
                                            : 0;
    if (zeroFill != 0 && text.size() < full) {
        text.insert(0, full - text.size(), '0');
    }
    return sign + text;
}

struct Reading {
    uint64_t value;
    bool fails;
};

// The reference reading, digit by digit with the range checked before each digit is taken:
// other characters skipped, '-' toggling the sign of a signed field while nothing but zeros has
// been read, a negative magnitude allowed one more than a positive one.
Reading ReferenceRead(int field, const std::string& text, int bits) {
    const uint64_t radix = static_cast<uint64_t>(Radix(field));
    bool negative = false;
    uint64_t magnitude = 0;
    for (const char c : text) {
        uint64_t digit = 99;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint64_t>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint64_t>(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint64_t>(c - 'a' + 10);
        }
        if (digit >= radix) {
            if (c == '-' && IsSigned(field) && magnitude == 0) {
                negative = !negative;
            }
            continue;
        }
        const uint64_t limit = !IsSigned(field) ? Mask(bits)
                               : negative       ? uint64_t{1} << (bits - 1)
                                                : (uint64_t{1} << (bits - 1)) - 1;
        if (digit > limit || magnitude > (limit - digit) / radix) {
            return {0, true};
        }
        magnitude = magnitude * radix + digit;
    }
    if (negative && magnitude != 0) {
        return {Mask(bits) - magnitude + 1, false};
    }
    return {magnitude, false};
}

// The digits of `value` in the radix, in upper case.
std::string Digits(uint64_t value, int radix) {
    return ReferenceText(radix == 10 ? UDec : radix == 16 ? UHex : UBin, value, 64, Plain);
}

// The digits of a number one more than the one given.
std::string PlusOne(std::string digits, int radix) {
    const std::string symbols = "0123456789ABCDEF";
    for (size_t i = digits.size(); i-- > 0;) {
        const size_t d = symbols.find(digits[i]);
        if (static_cast<int>(d) + 1 < radix) {
            digits[i] = symbols[d + 1];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

std::string Shown(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        if (c >= ' ' && c < 0x7F) {
            shown += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            shown += escape;
        }
    }
    return "\"" + shown + "\"";
}

// ParseWide reads the text as the reference does: the same value, the same failure. The flag is
// set to the wrong answer first, so that the parser must write it.
bool ReadsAsReference(int field, const std::string& text, int bits) {
    const Reading expected = ReferenceRead(field, text, bits);
    State.parseError = expected.fails ? 0 : 1;
    const uint64_t got = ParseWide(field, text.data(), text.size(), bits);
    if (State.parseError != (expected.fails ? 1 : 0) || got != expected.value) {
        ADD_FAILURE() << "field " << field << " bits " << bits << " text " << Shown(text)
                      << ": got 0x" << std::hex << got << " parseError " << State.parseError
                      << ", the reference 0x" << expected.value << (expected.fails ? " fails" : "");
        return false;
    }
    return true;
}

// FormatWide writes what the reference writes, returns its length and writes nothing past
// WideTextSize bytes; the text reads back to the value, by ParseWide and by the reference.
bool FormatsAsReference(int field, uint64_t value, int bits, int zeroFill) {
    char out[WideTextSize + 16];
    std::memset(out, '#', sizeof out);
    const int length = FormatWide(field, value, bits, zeroFill, out);
    const std::string expected = ReferenceText(field, value, bits, zeroFill);
    bool fits = true;
    for (size_t i = WideTextSize; i < sizeof out; ++i) {
        fits = fits && out[i] == '#';
    }
    if (std::strlen(out) != expected.size() || expected != out ||
        length != static_cast<int>(expected.size()) || !fits) {
        ADD_FAILURE() << "field " << field << " bits " << bits << " zeroFill " << zeroFill
                      << " value 0x" << std::hex << value << std::dec << ": got "
                      << Shown(std::string(out, strnlen(out, WideTextSize))) << " length " << length
                      << (fits ? "" : ", written past WideTextSize") << ", the reference "
                      << Shown(expected);
        return false;
    }
    const uint64_t back = ParseWide(field, out, static_cast<size_t>(length), bits);
    if (State.parseError != 0 || back != (value & Mask(bits))) {
        ADD_FAILURE() << "field " << field << " bits " << bits << " text " << Shown(out)
                      << " reads back as 0x" << std::hex << back << " parseError "
                      << State.parseError;
        return false;
    }
    return ReadsAsReference(field, out, bits);
}

bool AllFieldsAsReference(uint64_t value, int bits) {
    for (int field = 0; field < FieldCount; ++field) {
        for (int zeroFill = 0; zeroFill < 2; ++zeroFill) {
            if (!FormatsAsReference(field, value, bits, zeroFill)) {
                return false;
            }
        }
    }
    return true;
}

// splitmix64: a fixed sequence, the same on every run.
struct Sequence {
    uint64_t x;
    uint64_t Next() {
        x += 0x9E3779B97F4A7C15u;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
};

// A text such as a person or a script might give: digits of every radix, letters beyond 'F',
// signs, separators and bytes above 0x7F, short or long; or a run of binary or decimal digits
// of about the length of the widest numbers.
std::string RandomText(Sequence& random) {
    static const char symbols[] = "0123456789abcdefABCDEFxXgG--- _,.\xB2\xE9";
    std::string text;
    const uint64_t kind = random.Next() % 4;
    const uint64_t length = random.Next() % (kind == 0 ? 8 : kind == 3 ? 24 : 70);
    for (uint64_t i = 0; i < length; ++i) {
        const uint64_t r = random.Next();
        text += kind == 2   ? "01-"[r % 3]
                : kind == 3 ? static_cast<char>('0' + r % 10)
                            : symbols[r % (sizeof symbols - 1)];
    }
    return text;
}

// Rows with the text or value written out, at 64 bits and at widths that are no multiple of 4.
struct FormatCase {
    int field;
    uint64_t value;
    int bits;
    int zeroFill;
    std::string expected;
};

const FormatCase FormatCases[] = {
    {UDec, ~uint64_t{0}, 64, Plain, "18446744073709551615"},
    {UDec, 10000000000000000000u, 64, Filled, "10000000000000000000"},
    {UDec, 9999999999999999999u, 64, Plain, "9999999999999999999"},
    {UDec, 100000000, 64, Plain, "100000000"},
    {UDec, 0xFFFFFFFF, 64, Plain, "4294967295"},
    {UDec, 0x100000000, 64, Plain, "4294967296"},
    {UDec, 9999, 64, Plain, "9999"},
    {UDec, 10000, 64, Plain, "10000"},
    {UDec, 0, 64, Filled, "0"},
    {UHex, 0xFEDCBA9876543210u, 64, Plain, "FEDCBA9876543210"},
    {UHex, 0xABC, 64, Filled, "0000000000000ABC"},
    {UHex, 0xFFFFFFFF, 64, Plain, "FFFFFFFF"},
    {UHex, 0x100000000, 64, Plain, "100000000"},
    {UHex, 0xFFFFFFFF, 33, Filled, "0FFFFFFFF"},
    {UHex, 0xFFFFFFFF, 32, Filled, "FFFFFFFF"},
    {UHex, 0x1234, 40, Filled, "0000001234"},
    {SHex, 0xFFFFFFFF, 33, Plain, "FFFFFFFF"},
    {SHex, 0xFFFFFFFF, 32, Plain, "-1"},
    {SDec, 0xFFFFFFFF, 33, Plain, "4294967295"},
    {SBin, 0x80000000, 33, Plain, "1" + Repeat('0', 31)},
    {SBin, 0x80000000, 33, Filled, "01" + Repeat('0', 31)},
    {UHex, 0x5, 5, Filled, "05"},
    {UHex, 0x1F, 5, Plain, "1F"},
    {UBin, 5, 64, Filled, Repeat('0', 61) + "101"},
    {UBin, 1, 1, Filled, "1"},
    {UBin, 0, 3, Filled, "000"},
    {SDec, uint64_t{1} << 63, 64, Plain, "-9223372036854775808"},
    {SDec, (uint64_t{1} << 63) - 1, 64, Plain, "9223372036854775807"},
    {SDec, ~uint64_t{0}, 64, Filled, "-1"},
    {SDec, 1, 1, Plain, "-1"},
    {SDec, 0, 1, Plain, "0"},
    {SDec, 0x10, 5, Plain, "-16"},
    {SDec, 0xF, 5, Plain, "15"},
    {SHex, uint64_t{1} << 63, 64, Filled, "-8000000000000000"},
    {SHex, ~uint64_t{0}, 64, Filled, "-0000000000000001"},
    {SHex, 0x1F, 5, Filled, "-01"},
    {SHex, 0xFFFFFFFFFu, 36, Plain, "-1"},
    {SBin, uint64_t{1} << 63, 64, Filled, "-1" + Repeat('0', 63)}, // the longest text, 65
    {SBin, 0x6, 3, Filled, "-010"},
    {SBin, 1, 1, Filled, "-1"},
    // Bits above the width are not part of the value.
    {UDec, 0x1FF, 8, Plain, "255"},
    {SDec, 0xFFFFFFFF00000001u, 32, Plain, "1"},
    {UBin, ~uint64_t{0}, 2, Plain, "11"},
};

TEST(Wide, FormatCaseTable) {
    for (const FormatCase& c : FormatCases) {
        char out[WideTextSize];
        const int length = FormatWide(c.field, c.value, c.bits, c.zeroFill, out);
        EXPECT_EQ(c.expected, out) << "field " << c.field << " value 0x" << std::hex << c.value
                                   << std::dec << " bits " << c.bits << " zeroFill " << c.zeroFill;
        EXPECT_EQ(static_cast<int>(c.expected.size()), length) << c.expected;
    }
}

struct ParseCase {
    int field;
    std::string text;
    int bits;
    uint64_t expected;
    bool fails;
};

const ParseCase ParseCases[] = {
    {UDec, "18446744073709551615", 64, ~uint64_t{0}, Ok},
    {UDec, "18446744073709551616", 64, 0, Fails},
    {UDec, "18446744073709551620", 64, 0, Fails}, // the carry out of the last addition
    {UDec, "184467440737095516150", 64, 0, Fails},
    {UDec, "0000018446744073709551615", 64, ~uint64_t{0}, Ok},
    {UDec, "4294967296", 33, uint64_t{1} << 32, Ok},
    {UDec, "8589934592", 33, 0, Fails},
    {UHex, "0xFFFFFFFFFFFFFFFF", 64, ~uint64_t{0}, Ok}, // the 0 of 0x is a digit, the x skipped
    {UHex, "1" + Repeat('0', 16), 64, 0, Fails},
    {UHex, "1F", 5, 0x1F, Ok},
    {UHex, "20", 5, 0, Fails},
    {UBin, Repeat('1', 64), 64, ~uint64_t{0}, Ok},
    {UBin, "1" + Repeat('0', 64), 64, 0, Fails},
    {UBin, "1", 1, 1, Ok},
    {UBin, "10", 1, 0, Fails},
    {SDec, "9223372036854775807", 64, (uint64_t{1} << 63) - 1, Ok},
    {SDec, "9223372036854775808", 64, 0, Fails},
    {SDec, "-9223372036854775808", 64, uint64_t{1} << 63, Ok},
    {SDec, "-9223372036854775809", 64, 0, Fails},
    {SDec, "--9223372036854775808", 64, 0, Fails},
    {SDec, "0-9223372036854775808", 64, uint64_t{1} << 63, Ok},
    {SDec, "-1", 64, ~uint64_t{0}, Ok},
    {SDec, "---7", 64, ~uint64_t{0} - 6, Ok},
    {SDec, "5-", 64, 5, Ok},
    {SDec, "-16", 5, 0x10, Ok},
    {SDec, "16", 5, 0, Fails},
    {SDec, "-17", 5, 0, Fails},
    {SDec, "-1", 1, 1, Ok},
    {SDec, "1", 1, 0, Fails},
    {SDec, "-2", 1, 0, Fails},
    {SDec, "-0", 1, 0, Ok},
    {SHex, "-8000000000000000", 64, uint64_t{1} << 63, Ok},
    {SHex, "8000000000000000", 64, 0, Fails},
    {SHex, "-a", 64, ~uint64_t{0} - 9, Ok},
    {SBin, "-1" + Repeat('0', 63), 64, uint64_t{1} << 63, Ok},
    {SBin, "-1" + Repeat('0', 62) + "1", 64, 0, Fails},
    {SBin, "-" + Repeat('1', 64), 64, 0, Fails},
    {SBin, "-100", 3, 0x4, Ok},
    {SBin, "100", 3, 0, Fails},
    // A field that takes no minus skips it.
    {UDec, "-5", 64, 5, Ok},
    {UBin, "-1", 1, 1, Ok},
};

TEST(Wide, ParseCaseTable) {
    for (const ParseCase& c : ParseCases) {
        State.parseError = c.fails ? 0 : 1;
        const uint64_t got = ParseWide(c.field, c.text.data(), c.text.size(), c.bits);
        EXPECT_EQ(c.fails ? 1 : 0, State.parseError)
            << "field " << c.field << " text " << Shown(c.text) << " bits " << c.bits;
        EXPECT_EQ(c.fails ? 0 : c.expected, got)
            << "field " << c.field << " text " << Shown(c.text) << " bits " << c.bits;
    }
}

TEST(Wide, EveryValueAtWidths1To16) {
    for (int bits = 1; bits <= 16; ++bits) {
        for (uint64_t value = 0; value <= Mask(bits); ++value) {
            ASSERT_TRUE(AllFieldsAsReference(value, bits));
        }
    }
}

// Texts that are read in more than one way at first sight, and the numbers just inside and just
// outside each width in every radix, read by every field.
std::vector<std::string> TrickyTexts(int bits) {
    std::vector<std::string> texts = {"",
                                      "-",
                                      "--",
                                      "--5",
                                      "5-",
                                      "-0-5",
                                      "0-5",
                                      "-0",
                                      "1-5",
                                      " 1_2 ",
                                      "0x1F",
                                      "1G2",
                                      "a-b-c5",
                                      "\xB2\xE9",
                                      "1\xB2"
                                      "1",
                                      "0000000000000000000000000000000000000000001"};
    for (const int radix : {10, 16, 2}) {
        const std::string max = Digits(Mask(bits), radix);
        const std::string half = Digits(uint64_t{1} << (bits - 1), radix);
        for (const std::string& number : {max, PlusOne(max, radix), half, PlusOne(half, radix)}) {
            texts.insert(texts.end(), {number, "-" + number, "--" + number, "0-" + number});
        }
    }
    return texts;
}

TEST(Wide, TrickyTextsAtEveryWidth) {
    for (int bits = 1; bits <= 64; ++bits) {
        for (const std::string& text : TrickyTexts(bits)) {
            for (int field = 0; field < FieldCount; ++field) {
                ASSERT_TRUE(ReadsAsReference(field, text, bits));
            }
        }
    }
}

// A text of digits alone is read in words of eight: one character that is no digit, at any
// place of a text of any length, must make it read as the reference reads it. The characters
// are those just outside the digits' ranges, digits of a wider radix, the separators and sign,
// and bytes above 0x7F, whose sums in a word carry into the next byte. The texts are random
// digits, and zeros before a number that fits.
TEST(Wide, OneOddCharacterAnywhere) {
    static const char odd[] = {'\0',   '\x10', '\x19', ' ',    '-',    '/',   ':',
                               '@',    'G',    '_',    '`',    'g',    '2',   'a',
                               '\x7F', '\x80', '\xB0', '\xC6', '\xE1', '\xFF'};
    Sequence random{0x13198A2E03707344u};
    for (int field = 0; field < FieldCount; ++field) {
        const std::string digits = field % 3 == 0   ? "0123456789"
                                   : field % 3 == 1 ? "0123456789abcdefABCDEF"
                                                    : "01";
        for (size_t length = 0; length <= 70; ++length) {
            for (const bool zeros : {false, true}) {
                std::string text;
                for (size_t i = 0; i < length; ++i) {
                    text += zeros && i + 15 < length ? '0' : digits[random.Next() % digits.size()];
                }
                ASSERT_TRUE(ReadsAsReference(field, text, 64));
                for (size_t at = 0; at < length; ++at) {
                    for (const char c : odd) {
                        std::string changed = text;
                        changed[at] = c;
                        ASSERT_TRUE(ReadsAsReference(field, changed, 64));
                    }
                }
            }
        }
    }
}

// The edges of every width: the values, with and without filling, and the texts just inside
// and just outside its limits, with the outcome written out rather than taken from the reference.
TEST(Wide, EdgesOfEveryWidth) {
    for (int bits = 1; bits <= 64; ++bits) {
        const uint64_t signBit = uint64_t{1} << (bits - 1);
        for (const uint64_t value : {uint64_t{0}, uint64_t{1}, signBit - 1, signBit, signBit + 1,
                                     Mask(bits), Mask(bits) - 1}) {
            ASSERT_TRUE(AllFieldsAsReference(value & Mask(bits), bits)) << "bits " << bits;
            // Bits above the width change nothing.
            for (int field = 0; field < FieldCount; ++field) {
                char plain[WideTextSize];
                char high[WideTextSize];
                FormatWide(field, value & Mask(bits), bits, Filled, plain);
                FormatWide(field, value | ~Mask(bits), bits, Filled, high);
                ASSERT_STREQ(plain, high) << "field " << field << " bits " << bits;
            }
        }
        const struct {
            int field;
            std::string text;
            uint64_t expected;
            bool fails;
        } cases[] = {
            {UDec, Digits(Mask(bits), 10), Mask(bits), Ok},
            {UDec, PlusOne(Digits(Mask(bits), 10), 10), 0, Fails},
            {UHex, Digits(Mask(bits), 16), Mask(bits), Ok},
            {UHex, PlusOne(Digits(Mask(bits), 16), 16), 0, Fails},
            {UBin, Repeat('1', bits), Mask(bits), Ok},
            {UBin, "1" + Repeat('0', bits), 0, Fails},
            {SDec, Digits(signBit - 1, 10), signBit - 1, Ok},
            {SDec, Digits(signBit, 10), 0, Fails},
            {SDec, "-" + Digits(signBit, 10), signBit, Ok},
            {SDec, "-" + Digits(signBit + 1, 10), 0, Fails},
            {SHex, Digits(signBit - 1, 16), signBit - 1, Ok},
            {SHex, Digits(signBit, 16), 0, Fails},
            {SHex, "-" + Digits(signBit, 16), signBit, Ok},
            {SHex, "-" + Digits(signBit + 1, 16), 0, Fails},
            {SBin, Digits(signBit - 1, 2), signBit - 1, Ok},
            {SBin, "1" + Repeat('0', bits - 1), 0, Fails},
            {SBin, "-1" + Repeat('0', bits - 1), signBit, Ok},
            {SBin, "-" + Digits(signBit + 1, 2), 0, Fails},
        };
        for (const auto& c : cases) {
            State.parseError = c.fails ? 0 : 1;
            const uint64_t got = ParseWide(c.field, c.text.data(), c.text.size(), bits);
            ASSERT_EQ(c.fails ? 1 : 0, State.parseError)
                << "field " << c.field << " text " << c.text << " bits " << bits;
            ASSERT_EQ(c.fails ? 0 : c.expected, got)
                << "field " << c.field << " text " << c.text << " bits " << bits;
        }
    }
}

TEST(Wide, Sample64BitAgainstReference) {
    // Around every power of two and of ten and the multiples of 10^8 and 10^16 that split a
    // decimal text, then values of every bit length.
    std::vector<uint64_t> values;
    for (int bit = 0; bit < 64; ++bit) {
        const uint64_t p = uint64_t{1} << bit;
        values.insert(values.end(), {p - 1, p, p + 1, 0 - p, 0 - p - 1});
    }
    for (uint64_t p = 1; p <= 10000000000000000000u; p *= 10) {
        values.insert(values.end(), {p - 1, p, p + 1, 0 - p});
        if (p == 10000000000000000000u) {
            break;
        }
    }
    for (uint64_t k = 1; k <= 1844; ++k) {
        const uint64_t p = k * 10000000000000000u + 99999999u * (k % 2);
        values.insert(values.end(), {p - 1, p, p + 1});
    }
    Sequence random{0x243F6A8885A308D3u};
    for (int i = 0; i < 1000; ++i) {
        const uint64_t p = (random.Next() % 184467440737u) * 100000000u;
        values.insert(values.end(), {p - 1, p, p + 1});
    }
    for (const uint64_t value : values) {
        ASSERT_TRUE(AllFieldsAsReference(value, 64));
    }
    for (int i = 0; i < 200000; ++i) {
        const uint64_t z = random.Next();
        // Every bit length equally often, so that short texts are as well covered as long ones.
        const uint64_t value = z >> (random.Next() % 64);
        ASSERT_TRUE(AllFieldsAsReference(value, 64));
        const std::string text = RandomText(random);
        const int bits = 1 + static_cast<int>(random.Next() % 64);
        ASSERT_TRUE(ReadsAsReference(static_cast<int>(z % FieldCount), text, 64));
        ASSERT_TRUE(ReadsAsReference(static_cast<int>(z % FieldCount), text, bits));
    }
}

// At 8, 16 and 32 bits the wide conversions are the field parsers and formatters.
constexpr int WidthBits[3] = {8, 16, 32};

bool FormatsAsFieldFormatter(int field, uint32_t value, int32_t format, int zeroFill) {
    char wide[WideTextSize];
    char narrow[64];
    const int length = FormatWide(field, value, WidthBits[format], zeroFill, wide);
    FieldFormatters[field](value, narrow, format, zeroFill);
    if (std::strcmp(wide, narrow) != 0 || length != static_cast<int>(std::strlen(narrow))) {
        ADD_FAILURE() << "field " << field << " format " << format << " zeroFill " << zeroFill
                      << " value 0x" << std::hex << value << ": FormatWide " << Shown(wide)
                      << ", the field's formatter " << Shown(narrow);
        return false;
    }
    return true;
}

bool ReadsAsFieldParser(int field, const char* text, int32_t format) {
    const uint32_t narrow = FieldParsers[field](text, static_cast<uint32_t>(format));
    const int narrowError = State.parseError;
    State.parseError = 1 - narrowError;
    const uint64_t wide = ParseWide(field, text, std::strlen(text), WidthBits[format]);
    if (wide != narrow || State.parseError != narrowError) {
        ADD_FAILURE() << "field " << field << " format " << format << " text " << Shown(text)
                      << ": ParseWide 0x" << std::hex << wide << " parseError " << State.parseError
                      << ", the field's parser 0x" << narrow << " parseError " << narrowError;
        return false;
    }
    return true;
}

// Every field's texts of the value, read by every field.
bool AgreesWithFieldConversions(uint32_t value, int32_t format) {
    for (int field = 0; field < FieldCount; ++field) {
        for (int zeroFill = 0; zeroFill < 2; ++zeroFill) {
            if (!FormatsAsFieldFormatter(field, value, format, zeroFill)) {
                return false;
            }
            char text[64];
            FieldFormatters[field](value, text, format, zeroFill);
            for (int reader = 0; reader < FieldCount; ++reader) {
                if (!ReadsAsFieldParser(reader, text, format)) {
                    return false;
                }
            }
        }
    }
    return true;
}

TEST(Wide, AgreesWithFieldConversionsAt8And16Bits) {
    for (int32_t format = 0; format < 2; ++format) {
        for (uint32_t value = 0; value <= (format == 0 ? 0xFFu : 0xFFFFu); ++value) {
            ASSERT_TRUE(AgreesWithFieldConversions(value, format));
        }
    }
}

TEST(Wide, AgreesWithFieldConversionsAt32Bits) {
    Sequence random{0x13198A2E03707344u};
    for (int i = 0; i < 200000; ++i) {
        const uint64_t z = random.Next();
        ASSERT_TRUE(AgreesWithFieldConversions(static_cast<uint32_t>(z) >> (z >> 59), 2));
    }
}

TEST(Wide, ReadsOtherTextsAsFieldParsers) {
    Sequence random{0xA4093822299F31D0u};
    for (int32_t format = 0; format < 3; ++format) {
        for (const std::string& text : TrickyTexts(WidthBits[format])) {
            for (int field = 0; field < FieldCount; ++field) {
                ASSERT_TRUE(ReadsAsFieldParser(field, text.c_str(), format));
            }
        }
        for (int i = 0; i < 20000; ++i) {
            const std::string text = RandomText(random);
            for (int field = 0; field < FieldCount; ++field) {
                ASSERT_TRUE(ReadsAsFieldParser(field, text.c_str(), format));
            }
        }
    }
}

} // namespace
