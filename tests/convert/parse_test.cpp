// The field parsers, case by case: digits kept, other characters skipped, overflow and width.
#include <gtest/gtest.h>

#include <string>

#include "convert/convert.h"
#include "state/state.h"

namespace {

enum Width : uint32_t { W8 = 0, W16 = 1, W32 = 2 };

struct ParseCase {
    int field; // field index: which parser
    std::string text;
    uint32_t format;
    uint32_t expected; // the result when the parse succeeds
    bool fails;
};

std::string Repeat(char c, int count) {
    return std::string(static_cast<size_t>(count), c);
}

constexpr int UDec = 0, UHex = 1, UBin = 2, SDec = 3, SHex = 4, SBin = 5;
constexpr bool Ok = false, Fails = true;

const ParseCase Cases[] = {
    // Nothing to read is no failure, in every parser and width.
    {UDec, "", W32, 0, Ok},
    {UHex, "", W8, 0, Ok},
    {SBin, "", W16, 0, Ok},
    {UDec, "abc", W32, 0, Ok},
    {UBin, "23456789", W8, 0, Ok},
    {SDec, "x y", W32, 0, Ok},
    {SHex, "-", W32, 0, Ok},
    {SDec, "-", W8, 0, Ok},
    {SBin, "--", W16, 0, Ok},

    // Lenient reading: characters that are no digit of the radix are skipped.
    {UDec, "12a3", W32, 123, Ok},
    {UDec, "-5", W32, 5, Ok},
    {UDec, "4,294,967,295", W32, 0xFFFFFFFF, Ok},
    {UHex, "0x1F", W32, 0x1F, Ok},
    {UHex, "1G2", W32, 0x12, Ok},
    {UBin, "102", W32, 2, Ok},
    {UDec,
     "1\xB2"
     "3",
     W32, 13, Ok}, // bytes above 0x7F are never digits
    {UHex, "\xC1\xE6", W32, 0, Ok},

    // Unsigned decimal limits.
    {UDec, "4294967295", W32, 0xFFFFFFFF, Ok},
    {UDec, "000004294967295", W32, 0xFFFFFFFF, Ok},
    {UDec, "4294967296", W32, 0, Fails},
    {UDec, "42949672950", W32, 0, Fails},
    {UDec, "4294967300", W32, 0, Fails}, // the carry out of the last addition
    {UDec, "255", W8, 255, Ok},
    {UDec, "0255", W8, 255, Ok},
    {UDec, "256", W8, 0, Fails},
    {UDec, "65535", W16, 65535, Ok},
    {UDec, "65536", W16, 0, Fails},
    {UDec, "65536", 7, 65536, Ok}, // any format above 1 reads 32 bit

    // Unsigned hexadecimal.
    {UHex, "ffffffff", W32, 0xFFFFFFFF, Ok},
    {UHex, "FFFFFFFF", W32, 0xFFFFFFFF, Ok},
    {UHex, "aBcDeF", W32, 0xABCDEF, Ok},
    {UHex, "1" + Repeat('0', 8), W32, 0, Fails},
    {UHex, Repeat('0', 20) + "FFFFFFFF", W32, 0xFFFFFFFF, Ok},
    {UHex, "FF", W8, 255, Ok},
    {UHex, "100", W8, 0, Fails},
    {UHex, "FFFF", W16, 0xFFFF, Ok},
    {UHex, "10000", W16, 0, Fails},

    // Unsigned binary.
    {UBin, Repeat('1', 32), W32, 0xFFFFFFFF, Ok},
    {UBin, "1" + Repeat('0', 32), W32, 0, Fails},
    {UBin, Repeat('1', 8), W8, 255, Ok},
    {UBin, "1" + Repeat('0', 8), W8, 0, Fails},
    {UBin, "1" + Repeat('0', 16), W16, 0, Fails},
    {UBin, Repeat('0', 38) + "1", W8, 1, Ok},

    // Signed decimal, 8 bit, and the sign rule.
    {SDec, "127", W8, 0x7F, Ok},
    {SDec, "128", W8, 0, Fails},
    {SDec, "-128", W8, 0x80, Ok},
    {SDec, "-129", W8, 0, Fails},
    {SDec, "-1", W8, 0xFF, Ok},
    {SDec, "--5", W8, 5, Ok},
    {SDec, "0-5", W8, 0xFB, Ok},
    {SDec, "-0-5", W8, 5, Ok},
    {SDec, "5-", W8, 5, Ok},
    {SDec, "1-5", W8, 15, Ok},
    {SDec, "a-b-c5", W8, 5, Ok}, // two signs before the first digit cancel
    {SDec, "-0", W8, 0, Ok},

    // Signed decimal, 16 bit.
    {SDec, "32767", W16, 0x7FFF, Ok},
    {SDec, "32768", W16, 0, Fails},
    {SDec, "-32768", W16, 0x8000, Ok},
    {SDec, "-32769", W16, 0, Fails},
    {SDec, "-1", W16, 0xFFFF, Ok},

    // Signed decimal, 32 bit. -2147483648 is the lowest 32-bit value and reads back.
    {SDec, "2147483647", W32, 0x7FFFFFFF, Ok},
    {SDec, "-2147483647", W32, 0x80000001, Ok},
    {SDec, "-1", W32, 0xFFFFFFFF, Ok},
    {SDec, "2147483648", W32, 0, Fails},
    {SDec, "-2147483648", W32, 0x80000000, Ok},
    {SDec, "-2147483649", W32, 0, Fails},
    {SDec, "--2147483648", W32, 0, Fails},
    {SDec, "0-2147483648", W32, 0x80000000, Ok},
    {SDec, "2-147483648", W32, 0, Fails}, // the late '-' is skipped: 2147483648
    {SDec, "-21474836480", W32, 0, Fails},
    {SDec, "---7", W32, 0xFFFFFFF9, Ok},
    {SDec, "-2147483648", W16, 0, Fails},
    {SDec, "-2147483648", W8, 0, Fails},

    // Signed hexadecimal: a sign and a magnitude, not a bit pattern.
    {SHex, "7F", W8, 0x7F, Ok},
    {SHex, "80", W8, 0, Fails},
    {SHex, "-80", W8, 0x80, Ok},
    {SHex, "-81", W8, 0, Fails},
    {SHex, "FF", W8, 0, Fails},
    {SHex, "-8000", W16, 0x8000, Ok},
    {SHex, "8000", W16, 0, Fails},
    {SHex, "7FFFFFFF", W32, 0x7FFFFFFF, Ok},
    {SHex, "-7FFFFFFF", W32, 0x80000001, Ok},
    {SHex, "8" + Repeat('0', 7), W32, 0, Fails},
    {SHex, "-8" + Repeat('0', 7), W32, 0x80000000, Ok},
    {SHex, "-80000001", W32, 0, Fails},
    {SHex, "-a", W32, 0xFFFFFFF6, Ok},
    {SHex, "a-", W32, 10, Ok},

    // Signed binary.
    {SBin, Repeat('1', 7), W8, 0x7F, Ok},
    {SBin, "1" + Repeat('0', 7), W8, 0, Fails},
    {SBin, "-1" + Repeat('0', 7), W8, 0x80, Ok},
    {SBin, "-1" + Repeat('0', 6) + "1", W8, 0, Fails},
    {SBin, Repeat('1', 31), W32, 0x7FFFFFFF, Ok},
    {SBin, "1" + Repeat('0', 31), W32, 0, Fails},
    {SBin, "-1" + Repeat('0', 31), W32, 0x80000000, Ok},
    {SBin, "-1" + Repeat('0', 30) + "1", W32, 0, Fails},
    {SBin, "-" + Repeat('1', 32), W32, 0, Fails},
};

TEST(Parse, CaseTable) {
    for (const ParseCase& c : Cases) {
        State.parseError = c.fails ? 0 : 1; // the parser must write the flag either way
        const uint32_t got = FieldParsers[c.field](c.text.c_str(), c.format);
        EXPECT_EQ(c.fails ? 1 : 0, State.parseError)
            << "field " << c.field << " text \"" << c.text << "\" format " << c.format;
        EXPECT_EQ(c.fails ? 0 : c.expected, got)
            << "field " << c.field << " text \"" << c.text << "\" format " << c.format;
    }
}

TEST(Parse, SuccessAfterFailureClearsTheFlag) {
    ParseUnsignedDec("256", W8);
    ASSERT_EQ(1, State.parseError);
    EXPECT_EQ(25u, ParseUnsignedDec("25", W8));
    EXPECT_EQ(0, State.parseError);
}

} // namespace
