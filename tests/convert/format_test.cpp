// The field formatters, case by case: digits, upper-case hexadecimal, sign, zero filling.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "convert/convert.h"
#include "state/state.h"

namespace {

constexpr int UDec = 0, UHex = 1, UBin = 2, SDec = 3, SHex = 4, SBin = 5;
constexpr int32_t W8 = 0, W16 = 1, W32 = 2;
constexpr int32_t Plain = 0, Filled = 1;

struct FormatCase {
    int field;
    uint32_t value;
    int32_t format;
    int32_t zeroFill;
    std::string expected;
};

std::string Repeat(char c, int count) {
    return std::string(static_cast<size_t>(count), c);
}

const FormatCase Cases[] = {
    // Zero, without and with filling.
    {UDec, 0, W32, Plain, "0"},
    {UHex, 0, W32, Plain, "0"},
    {UBin, 0, W32, Plain, "0"},
    {SDec, 0, W32, Plain, "0"},
    {SHex, 0, W32, Plain, "0"},
    {SBin, 0, W32, Plain, "0"},
    {UDec, 0, W8, Filled, "0"},
    {SDec, 0, W16, Filled, "0"},
    {UHex, 0, W8, Filled, "00"},
    {UHex, 0, W16, Filled, "0000"},
    {SHex, 0, W32, Filled, Repeat('0', 8)},
    {UBin, 0, W8, Filled, Repeat('0', 8)},
    {SBin, 0, W16, Filled, Repeat('0', 16)},
    {UBin, 0, W32, Filled, Repeat('0', 32)},

    // Unsigned decimal ignores the width and zero filling.
    {UDec, 0xFFFFFFFF, W32, Plain, "4294967295"},
    {UDec, 0xFFFFFFFF, W8, Filled, "4294967295"},
    {UDec, 0xFFFFFFFF, W16, Plain, "4294967295"},
    {UDec, 9, W32, Plain, "9"},
    {UDec, 10, W32, Plain, "10"},
    {UDec, 99, W32, Plain, "99"},
    {UDec, 100, W32, Plain, "100"},
    {UDec, 9999, W32, Plain, "9999"},
    {UDec, 10000, W32, Plain, "10000"},
    {UDec, 999999999, W32, Plain, "999999999"},
    {UDec, 1000000000, W32, Plain, "1000000000"},

    // Unsigned hexadecimal: upper case, filled to the width.
    {UHex, 0xA, W8, Plain, "A"},
    {UHex, 0xA, W8, Filled, "0A"},
    {UHex, 0xABC, W32, Filled, "00000ABC"},
    {UHex, 0xABC, W32, Plain, "ABC"},
    {UHex, 0xDEADBEEF, W32, Plain, "DEADBEEF"},
    {UHex, 0x12345, W32, Plain, "12345"},
    {UHex, 0xFF, W16, Filled, "00FF"},
    {UHex, 0x8000, W16, Filled, "8000"},

    // Unsigned binary.
    {UBin, 5, W8, Plain, "101"},
    {UBin, 5, W8, Filled, "00000101"},
    {UBin, 0x80, W8, Filled, "1" + Repeat('0', 7)},
    {UBin, 0xFF, W8, Filled, Repeat('1', 8)},
    {UBin, 0x00FF, W16, Filled, Repeat('0', 8) + Repeat('1', 8)},
    {UBin, 0xFFFFFFF6, W32, Plain, Repeat('1', 28) + "0110"},
    {UBin, 0x80000000, W32, Filled, "1" + Repeat('0', 31)},
    {UBin, 0x12, W32, Plain, "10010"},

    // Signed decimal: the sign comes from the width.
    {SDec, 0x7F, W8, Plain, "127"},
    {SDec, 0x80, W8, Plain, "-128"},
    {SDec, 0xFF, W8, Plain, "-1"},
    {SDec, 0xFF, W8, Filled, "-1"},
    {SDec, 0xFF, W16, Plain, "255"},
    {SDec, 0xFFFF, W16, Plain, "-1"},
    {SDec, 0x8000, W16, Plain, "-32768"},
    {SDec, 0x7FFF, W16, Filled, "32767"},
    {SDec, 0xFFFF, W32, Plain, "65535"},
    {SDec, 0x80000000, W32, Plain, "-2147483648"},
    {SDec, 0x80000000, W32, Filled, "-2147483648"},
    {SDec, 0xFFFFFFFF, W32, Plain, "-1"},
    {SDec, 0xFFFFFFF6, W32, Plain, "-10"},
    {SDec, 0x7FFFFFFF, W32, Plain, "2147483647"},

    // Signed hexadecimal: a sign and a magnitude, zeros after the sign.
    {SHex, 0x80, W8, Filled, "-80"},
    {SHex, 0xFF, W8, Filled, "-01"},
    {SHex, 0x7F, W8, Filled, "7F"},
    {SHex, 0xF6, W8, Plain, "-A"},
    {SHex, 0xFFFF, W16, Filled, "-0001"},
    {SHex, 0x8000, W16, Filled, "-8000"},
    {SHex, 0x00FF, W16, Filled, "00FF"},
    {SHex, 0xFFFFFFFF, W32, Filled, "-" + Repeat('0', 7) + "1"},
    {SHex, 0xFFFFFFF6, W32, Plain, "-A"},
    {SHex, 0xFFFFFFF6, W32, Filled, "-0000000A"},
    {SHex, 0x80000000, W32, Filled, "-80000000"},

    // Signed binary.
    {SBin, 0x7F, W8, Filled, "0" + Repeat('1', 7)},
    {SBin, 0x80, W8, Filled, "-1" + Repeat('0', 7)},
    {SBin, 0xFF, W8, Filled, "-" + Repeat('0', 7) + "1"},
    {SBin, 0xFB, W8, Plain, "-101"},
    {SBin, 0xFB, W8, Filled, "-00000101"},
    {SBin, 0x8000, W16, Filled, "-1" + Repeat('0', 15)},
    {SBin, 0x00FF, W16, Filled, Repeat('0', 8) + Repeat('1', 8)},
    {SBin, 0xFFFFFFF6, W32, Plain, "-1010"},
    {SBin, 0xFFFFFFF6, W32, Filled, "-" + Repeat('0', 28) + "1010"},
    {SBin, 0xFFFFFFFF, W32, Filled, "-" + Repeat('0', 31) + "1"},
    {SBin, 0x80000000, W32, Filled, "-1" + Repeat('0', 31)}, // the longest text, 33 characters
    {SBin, 0x80000000, W32, Plain, "-1" + Repeat('0', 31)},

    // Every format index other than 0 and 1 is the 32-bit width, as for the parsers.
    {UHex, 0xABC, 3, Filled, "00000ABC"},
    {UBin, 5, 7, Filled, Repeat('0', 29) + "101"},
    {SHex, 0xFFFFFFFF, 1000, Filled, "-" + Repeat('0', 7) + "1"},
    {SBin, 0x80000000, -1, Filled, "-1" + Repeat('0', 31)},
    {SBin, 0xFF, 0x7FFFFFFF, Filled, Repeat('0', 24) + Repeat('1', 8)},
    {SDec, 0x80, 5, Plain, "128"},
};

TEST(Format, CaseTable) {
    for (const FormatCase& c : Cases) {
        char out[64];
        std::memset(out, '#', sizeof out);
        FieldFormatters[c.field](c.value, out, c.format, c.zeroFill);
        EXPECT_EQ(c.expected, std::string(out))
            << "field " << c.field << " value 0x" << std::hex << c.value << std::dec << " format "
            << c.format << " zeroFill " << c.zeroFill;
        // Behind the terminator a formatter may leave NULs, but only within the 34 bytes that
        // its output holds.
        for (size_t i = c.expected.size(); i < sizeof out; ++i) {
            ASSERT_TRUE(out[i] == '#' || (out[i] == 0 && i < 34))
                << "field " << c.field << " value 0x" << std::hex << c.value << " byte " << i;
        }
    }
}

TEST(Format, AnyNonzeroZeroFillFills) {
    char out[64];
    FormatUnsignedHex(0xA, out, W8, -7);
    EXPECT_STREQ("0A", out);
}

// A value wider than its format never reaches a formatter in the program; if one did, the
// negative fill count writes no zeros and the text still fits the 34 bytes of the contract.
TEST(Format, ValueWiderThanTheFormatFillsNothing) {
    char out[34];
    FormatUnsignedHex(0x1FF, out, W8, Filled);
    EXPECT_STREQ("1FF", out);
    FormatUnsignedBin(0xFFFFFFFF, out, W8, Filled);
    EXPECT_STREQ(Repeat('1', 32).c_str(), out);
}

// Every formatter writes the same text as a plain digit-by-digit reference, for a spread of
// values across every width.
std::string Reference(int field, uint32_t value, int32_t format, int32_t zeroFill) {
    const uint32_t radix = field % 3 == 0 ? 10 : field % 3 == 1 ? 16 : 2;
    const int width = format == 0 ? 8 : format == 1 ? 16 : 32;
    std::string sign;
    if (field >= 3 && (value >> (width - 1)) & 1) {
        sign = "-";
        value = (0u - value) & (width == 32 ? 0xFFFFFFFFu : (1u << width) - 1);
    }
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[value % radix]);
        value /= radix;
    } while (value != 0);
    const int full = radix == 16 ? width / 4 : radix == 2 ? width : 0;
    if (zeroFill && static_cast<int>(digits.size()) < full) {
        digits.insert(0, static_cast<size_t>(full) - digits.size(), '0');
    }
    return sign + digits;
}

TEST(Format, AgreesWithDigitByDigitReference) {
    uint32_t x = 0x12345678;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        for (int32_t format = 0; format < 3; ++format) {
            const uint32_t value = x >> (i % 32) & (format == 0   ? 0xFFu
                                                    : format == 1 ? 0xFFFFu
                                                                  : 0xFFFFFFFFu);
            for (int field = 0; field < FieldCount; ++field) {
                for (int32_t zeroFill = 0; zeroFill < 2; ++zeroFill) {
                    char out[64];
                    FieldFormatters[field](value, out, format, zeroFill);
                    ASSERT_EQ(Reference(field, value, format, zeroFill), out)
                        << "field " << field << " value " << value << " format " << format;
                }
            }
        }
    }
}

} // namespace
