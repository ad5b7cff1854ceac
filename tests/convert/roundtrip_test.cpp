// What a field's formatter writes, that field's parser reads back: every field, width and fill.
#include <gtest/gtest.h>

#include <vector>

#include "convert/convert.h"
#include "state/state.h"

namespace {

// Formats the value in every field with and without zero filling and parses each text back.
// Returns false on the first text that does not come back; the failure says which.
bool RoundTrips(uint32_t value, int32_t format) {
    for (int field = 0; field < FieldCount; ++field) {
        for (int32_t zeroFill = 0; zeroFill < 2; ++zeroFill) {
            char text[64];
            FieldFormatters[field](value, text, format, zeroFill);
            const uint32_t back = FieldParsers[field](text, static_cast<uint32_t>(format));
            if (State.parseError != 0 || back != value) {
                ADD_FAILURE() << "field " << field << " format " << format << " zeroFill "
                              << zeroFill << " value 0x" << std::hex << value << " text \"" << text
                              << "\" gave 0x" << back << std::dec << " parseError "
                              << State.parseError;
                return false;
            }
        }
    }
    return true;
}

TEST(RoundTrip, Every8BitValue) {
    for (uint32_t value = 0; value <= 0xFF; ++value) {
        ASSERT_TRUE(RoundTrips(value, 0));
    }
}

TEST(RoundTrip, Every16BitValue) {
    for (uint32_t value = 0; value <= 0xFFFF; ++value) {
        ASSERT_TRUE(RoundTrips(value, 1));
    }
}

TEST(RoundTrip, Boundaries32Bit) {
    std::vector<uint32_t> values;
    // Around every power of two and every power of ten, the edges of both readings.
    for (int bit = 0; bit < 32; ++bit) {
        const uint32_t p = 1u << bit;
        values.insert(values.end(), {p - 1, p, p + 1, 0u - p, 0u - p - 1});
    }
    for (uint32_t p = 1; p <= 1000000000u; p *= 10) {
        values.insert(values.end(), {p - 1, p, p + 1, 0u - p, 0u - p + 1});
    }
    values.insert(values.end(), {0u, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFFu,
                                 4294967286u, 2147483647u, 214748364u, 429496729u});
    for (uint32_t value : values) {
        ASSERT_TRUE(RoundTrips(value, 2));
    }
}

TEST(RoundTrip, Sample32Bit) {
    uint64_t x = 0x9E3779B97F4A7C15u; // splitmix64, a fixed sequence
    for (int i = 0; i < 1000000; ++i) {
        x += 0x9E3779B97F4A7C15u;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        z ^= z >> 31;
        // Vary the bit length too, so short texts are as well covered as long ones.
        const uint32_t value = static_cast<uint32_t>(z) >> (z >> 59);
        ASSERT_TRUE(RoundTrips(value, 2));
    }
}

} // namespace
