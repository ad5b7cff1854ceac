// The six field parsers: one pass over a field's text, digits of the radix kept, others skipped.
#include "convert/convert.h"

#include "convert/tables.h"
#include "state/state.h"

namespace {

using namespace convert;

constexpr uint32_t PositiveLimit = 0x7FFFFFFFu;

uint32_t Fail() {
    State.parseError = 1;
    return 0;
}

// A number that does not fit 32 bits fails at its first digit past the limit; one that fits
// 32 bits but not the width fails at the end.
template <uint32_t Radix>
uint32_t ParseUnsigned(const char* text, uint32_t format) {
    State.parseError = 0;
    uint32_t value;
    uint32_t negative;
    if (!ReadNumber<Radix, false>(text, value, negative)) {
        return Fail();
    }
    const uint32_t widthMax = format == 0 ? 0xFFu : format == 1 ? 0xFFFFu : 0xFFFFFFFFu;
    if (value > widthMax) {
        return Fail();
    }
    return value;
}

// A negative number may reach the magnitude 2^31, which lets -2147483648, the lowest 32-bit
// value, be read back in every radix. Both limits fit 32 bits, so a magnitude that overflows
// 32 bits is past them; the narrower widths are settled at the end.
template <uint32_t Radix>
uint32_t ParseSigned(const char* text, uint32_t format) {
    State.parseError = 0;
    uint32_t magnitude;
    uint32_t negative;
    if (!ReadNumber<Radix, true>(text, magnitude, negative) ||
        magnitude > PositiveLimit + negative) {
        return Fail();
    }
    const uint32_t value = negative ? 0u - magnitude : magnitude;
    const int32_t number = static_cast<int32_t>(value);
    if (format == 0) {
        return number > 127 || number < -128 ? Fail() : value & 0xFFu;
    }
    if (format == 1) {
        return number > 32767 || number < -32768 ? Fail() : value & 0xFFFFu;
    }
    return value;
}

} // namespace

uint32_t ParseUnsignedDec(const char* text, uint32_t format) {
    return ParseUnsigned<10>(text, format);
}

uint32_t ParseUnsignedHex(const char* text, uint32_t format) {
    return ParseUnsigned<16>(text, format);
}

uint32_t ParseUnsignedBin(const char* text, uint32_t format) {
    return ParseUnsigned<2>(text, format);
}

uint32_t ParseSignedDec(const char* text, uint32_t format) {
    return ParseSigned<10>(text, format);
}

uint32_t ParseSignedHex(const char* text, uint32_t format) {
    return ParseSigned<16>(text, format);
}

uint32_t ParseSignedBin(const char* text, uint32_t format) {
    return ParseSigned<2>(text, format);
}
