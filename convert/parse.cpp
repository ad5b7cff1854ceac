// The six field parsers: one pass over a field's text, digits of the radix kept, others skipped.
#include "convert/convert.h"

#include "state/state.h"

namespace {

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

constexpr DigitTable Digits = MakeDigitTable();

constexpr uint32_t PositiveLimit = 0x7FFFFFFFu;

uint32_t Fail() {
    State.parseError = 1;
    return 0;
}

// Adds one digit to a 32-bit accumulator; false when the result does not fit 32 bits. The
// overflow flags of the multiplication and the addition are the whole test, so the 32-bit build
// needs no 64-bit arithmetic.
template <uint32_t Radix>
bool Accumulate(uint32_t& value, uint32_t digit) {
    return !__builtin_mul_overflow(value, Radix, &value) &&
           !__builtin_add_overflow(value, digit, &value);
}

// A number that does not fit 32 bits fails at its first digit past the limit; one that fits
// 32 bits but not the width fails at the end.
template <uint32_t Radix>
uint32_t ParseUnsigned(const char* text, uint32_t format) {
    State.parseError = 0;
    uint32_t value = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const uint32_t digit = Digits.value[*p];
        if (digit >= Radix) {
            continue;
        }
        if (!Accumulate<Radix>(value, digit)) {
            return Fail();
        }
    }
    const uint32_t widthMax = format == 0 ? 0xFFu : format == 1 ? 0xFFFFu : 0xFFFFFFFFu;
    if (value > widthMax) {
        return Fail();
    }
    return value;
}

// A '-' toggles the sign only while the magnitude is still 0, so the sign is settled before the
// first digit that could overflow: a negative number may reach the magnitude 2^31, which lets
// -2147483648, the lowest 32-bit value, be read back in every radix. Both limits fit 32 bits,
// so a magnitude that overflows 32 bits is past them.
template <uint32_t Radix>
uint32_t ParseSigned(const char* text, uint32_t format) {
    State.parseError = 0;
    uint32_t magnitude = 0;
    uint32_t negative = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const uint32_t digit = Digits.value[*p];
        if (digit >= Radix) {
            if (*p == '-' && magnitude == 0) {
                negative ^= 1;
            }
            continue;
        }
        if (!Accumulate<Radix>(magnitude, digit) || magnitude > PositiveLimit + negative) {
            return Fail();
        }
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
