// The state record's start-up values and its constant tables.
#include <gtest/gtest.h>

#include <cstring>

#include "convert/convert.h"
#include "state/state.h"

namespace {

TEST(State, StartupValues) {
    std::memset(&State, 0xA5, sizeof State);
    AssignStartupValues();
    EXPECT_EQ(0u, State.currentValue);
    EXPECT_EQ(0, State.parseError);
    EXPECT_EQ(1, State.insertMode);
    EXPECT_EQ(1, State.recomputePending);
    EXPECT_EQ(0, State.shiftSelecting);
    EXPECT_EQ(1, State.passNextChar);
    EXPECT_EQ(0, State.selectionHeld);
    EXPECT_EQ(1, State.caretUpdatePending);
    EXPECT_EQ(1, State.caretVisible);
    EXPECT_EQ(0, State.realignPending);
    EXPECT_EQ(0, State.fixedWidthEdit);
    EXPECT_EQ(0, State.mouseSelecting);
    EXPECT_EQ(0, State.negativeShown);
    EXPECT_EQ(0, State.rulerShifted);
    EXPECT_EQ(1, State.titleNormal);
    EXPECT_EQ(0, State.overflowShown);
    EXPECT_EQ(0, State.updatingFields);
    EXPECT_EQ(0, State.activeField);
    EXPECT_EQ(2, State.format);
    // The fields that are zero from program start are left alone.
    EXPECT_EQ(static_cast<int32_t>(0xA5A5A5A5), State.zeroFill);
    EXPECT_EQ(0xA5A5A5A5u, State.savedSelection);
    std::memset(&State, 0, sizeof State);
}

TEST(State, FieldTablesInFieldOrder) {
    const FieldParser parsers[] = {ParseUnsignedDec, ParseUnsignedHex, ParseUnsignedBin,
                                   ParseSignedDec,   ParseSignedHex,   ParseSignedBin};
    const FieldFormatter formatters[] = {FormatUnsignedDec, FormatUnsignedHex, FormatUnsignedBin,
                                         FormatSignedDec,   FormatSignedHex,   FormatSignedBin};
    for (int i = 0; i < FieldCount; ++i) {
        EXPECT_EQ(parsers[i], FieldParsers[i]) << i;
        EXPECT_EQ(formatters[i], FieldFormatters[i]) << i;
    }
}

TEST(State, FormatTables) {
    EXPECT_STREQ("8 bit", FormatNames[0]);
    EXPECT_STREQ("16 bit", FormatNames[1]);
    EXPECT_STREQ("32 bit", FormatNames[2]);
    const int32_t hex[] = {2, 4, 8}, bin[] = {8, 16, 32};
    for (int f = 0; f < FormatCount; ++f) {
        EXPECT_EQ(hex[f], HexDigitsByFormat[f]);
        EXPECT_EQ(bin[f], BinDigitsByFormat[f]);
    }
}

} // namespace
