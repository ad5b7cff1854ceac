// The tables indexed by field and by width, by what they mean: each field's reading, and each
// width's name, range and digits. (The start-up values show in the window as it starts:
// tests/scenarios/start-up.txt and the scenarios after it.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "convert/convert.h"
#include "state/state.h"

namespace {

// One value in every field: each field writes it in its own reading, in the order of the field
// indices (unsigned decimal, hexadecimal and binary, then the signed three), and reads that text
// back as the same value.
TEST(FieldTables, EachFieldWritesAndReadsItsOwnReading) {
    const char* const shown[FieldCount] = {"254", "FE", "11111110", "-2", "-2", "-10"};
    for (int field = 0; field < FieldCount; ++field) {
        char text[64];
        FieldFormatters[field](0xFE, text, Format8Bit, 0);
        EXPECT_STREQ(shown[field], text) << "field " << field;
        EXPECT_EQ(0xFEu, FieldParsers[field](shown[field], Format8Bit)) << "field " << field;
        EXPECT_EQ(0, State.parseError) << "field " << field;
    }
}

// Each width's name says how many bits it holds: that many ones read in binary and one more
// overflow, and zero filling writes that many binary digits and a quarter as many hexadecimal
// ones. The list goes from the narrowest width to the widest.
TEST(Widths, EachNameSaysTheBitsOfItsWidth) {
    int narrower = 0;
    for (int format = 0; format < FormatCount; ++format) {
        const std::string name = FormatNames[format];
        const int bits = std::atoi(name.c_str());
        EXPECT_EQ(std::to_string(bits) + " bit", name);
        EXPECT_LT(narrower, bits) << name;
        narrower = bits;
        const uint32_t width = static_cast<uint32_t>(format);
        EXPECT_EQ(bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1,
                  ParseUnsignedBin(std::string(static_cast<size_t>(bits), '1').c_str(), width))
            << name;
        EXPECT_EQ(0, State.parseError) << name;
        ParseUnsignedBin(std::string(static_cast<size_t>(bits) + 1, '1').c_str(), width);
        EXPECT_EQ(1, State.parseError) << name;
        char text[64];
        FormatUnsignedBin(0, text, format, 1);
        EXPECT_EQ(std::string(static_cast<size_t>(bits), '0'), text) << name;
        FormatUnsignedHex(0, text, format, 1);
        EXPECT_EQ(std::string(static_cast<size_t>(bits) / 4, '0'), text) << name;
    }
}

} // namespace
