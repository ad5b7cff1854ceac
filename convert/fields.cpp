// The tables indexed by field and by format.
#include "convert/convert.h"

// Maps a field index to its parser, formatter and radix, and decides which typed characters a
// field takes; the tables must keep the same field order.
const FieldParser FieldParsers[FieldCount] = {
    ParseUnsignedDec, ParseUnsignedHex, ParseUnsignedBin,
    ParseSignedDec,   ParseSignedHex,   ParseSignedBin,
};

const FieldFormatter FieldFormatters[FieldCount] = {
    FormatUnsignedDec, FormatUnsignedHex, FormatUnsignedBin,
    FormatSignedDec,   FormatSignedHex,   FormatSignedBin,
};

const char* const FormatNames[FormatCount] = {"8 bit", "16 bit", "32 bit"};

const uint32_t FieldRadix[FieldCount] = {10, 16, 2, 10, 16, 2};

bool FieldTakesCharacter(int field, uint32_t c, uint32_t start) {
    if (c == '-') {
        // Fields 3 to 5 are the signed ones.
        return field >= 3 && start == 0;
    }
    const uint32_t radix = FieldRadix[field];
    if (c >= '0' && c <= '9') {
        // In a binary field '2' gives 2, not below radix 2, and is refused.
        return c - '0' < radix;
    }
    return radix == 16 && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
}
