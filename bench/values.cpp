// The fixed benchmark values, the two data sets and one keystroke, ours and the standard
// library's.
#include "bench/values.h"

#include <cstring>

#include "bench/reference.h"

// Builds the benchmark's inputs and holds the keystroke conversions to be compared. Two generators
// with fixed seeds fill static arrays on their first call; BenchDataSet passes those arrays to
// MakeTexts, which derives texts, lengths and values, once for each set, and later calls return
// the same storage. Making a set runs the field parsers, so it also changes State.parseError. The
// keystroke routines need none of this data: they take a text and fill six caller-owned buffers.
const uint32_t* BenchValues() {
    static uint32_t values[BenchValueCount];
    static bool made = false;
    if (!made) {
        uint64_t x = 0x243F6A8885A308D3u;
        for (uint32_t& v : values) {
            x += 0x9E3779B97F4A7C15u;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            z ^= z >> 31;
            // The top five bits give a shift of 0 to 31, valid for a 32-bit value, and lie outside
            // the low half being shifted.
            v = static_cast<uint32_t>(z) >> (z >> 59);
        }
        made = true;
    }
    return values;
}

const uint64_t* BenchValues64() {
    static uint64_t values[BenchValueCount];
    static bool made = false;
    if (!made) {
        uint64_t x = 0x452821E638D01377u;
        const auto next = [&x] {
            x += 0x9E3779B97F4A7C15u;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            return z ^ (z >> 31);
        };
        for (uint64_t& v : values) {
            const uint64_t z = next();
            // The value uses all 64 bits of its draw, so the shift, 0 to 63, comes from a second
            // one.
            v = z >> (next() >> 58);
        }
        made = true;
    }
    return values;
}

namespace {

// Every field's entries of both data sets, at one width: the values, the texts and the lengths.
// Random: the fixed values in order. Typed: each prefix of each fixed value's text, in order.
template <typename Texts, typename Value, typename Write, typename Read>
void MakeTexts(Texts& set, int which, const Value* values, Write write, Read read) {
    for (int field = 0; field < FieldCount; ++field) {
        if (which == RandomSet) {
            for (size_t i = 0; i < BenchValueCount; ++i) {
                set.value[field][i] = values[i];
                set.length[field][i] = write(field, values[i], set.text[field][i]);
            }
            continue;
        }
        char whole[WideTextSize];
        size_t i = 0;
        // Entries, not values, end the loop: 305 makes the three entries 3, 30 and 305, and the
        // last text may be cut short.
        for (size_t v = 0; i < BenchValueCount; v = (v + 1) % BenchValueCount) {
            const uint32_t length = write(field, values[v], whole);
            for (uint32_t typed = 1; typed <= length && i < BenchValueCount; ++typed, ++i) {
                std::memcpy(set.text[field][i], whole, typed);
                set.text[field][i][typed] = 0;
                set.length[field][i] = typed;
                // The prefix is read back because its value differs from the whole text's: 30, not
                // 305, for the second entry above.
                set.value[field][i] = read(field, set.text[field][i], typed);
            }
        }
    }
}

} // namespace

const BenchData& BenchDataSet(int set) {
    static BenchData sets[BenchSetCount];
    static bool made[BenchSetCount] = {};
    BenchData& data = sets[set];
    if (!made[set]) {
        // Format 2 selects 32 bits; the formatter returns no length, so strlen measures it.
        MakeTexts(
            data.narrow, set, BenchValues(),
            [](int field, uint32_t value, char* out) {
                FieldFormatters[field](value, out, 2, 0);
                return static_cast<uint32_t>(std::strlen(out));
            },
            [](int field, const char* text, uint32_t) { return FieldParsers[field](text, 2); });
        MakeTexts(
            data.wide, set, BenchValues64(),
            [](int field, uint64_t value, char* out) {
                return static_cast<uint32_t>(FormatWide(field, value, 64, 0, out));
            },
            [](int field, const char* text, uint32_t length) {
                return ParseWide(field, text, length, 64);
            });
        made[set] = true;
    }
    return data;
}

__attribute__((noinline)) uint32_t OurKeystroke(const char* text, int32_t zeroFill,
                                                KeystrokeTexts& out) {
    const uint32_t value = FieldParsers[0](text, 2);
    for (int field = 0; field < FieldCount; ++field) {
        FieldFormatters[field](value, out[field], 2, zeroFill);
    }
    return value;
}

uint32_t OurKeystroke(const char* text, int32_t zeroFill) {
    KeystrokeTexts out;
    uint32_t sum = OurKeystroke(text, zeroFill, out);
    // Reading every buffer makes the result depend on all six texts. For 5 without zero filling,
    // only the two binary texts, 101, have a second character, '0' (48), so the sum is 5 + 96 =
    // 101.
    for (const char* field : out) {
        sum += static_cast<unsigned char>(field[1]);
    }
    return sum;
}

// Kept out of line like OurKeystroke, so both are measured behind a real call.
__attribute__((noinline)) uint32_t StdLibraryKeystroke(const char* text, size_t length,
                                                       KeystrokeTexts& out) {
    return StdKeystrokeBody(text, length, out);
}
