// The tables indexed by field and by format.
#include "convert/convert.h"

const FieldParser FieldParsers[FieldCount] = {
    ParseUnsignedDec, ParseUnsignedHex, ParseUnsignedBin,
    ParseSignedDec,   ParseSignedHex,   ParseSignedBin,
};

const FieldFormatter FieldFormatters[FieldCount] = {
    FormatUnsignedDec, FormatUnsignedHex, FormatUnsignedBin,
    FormatSignedDec,   FormatSignedHex,   FormatSignedBin,
};

const char* const FormatNames[FormatCount] = {"8 bit", "16 bit", "32 bit"};
