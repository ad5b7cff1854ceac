// The fixed benchmark values and one keystroke, ours and the standard library's.
#include "bench/values.h"

#include <charconv>
#include <cstring>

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
            v = z >> (next() >> 58);
        }
        made = true;
    }
    return values;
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
    for (const char* field : out) {
        sum += static_cast<unsigned char>(field[1]);
    }
    return sum;
}

namespace {

// Inlined into each call, so that std::to_chars sees its radix as a constant.
template <int Radix, typename T>
__attribute__((always_inline)) inline void StdWrite(char* out, T value) {
    *std::to_chars(out, out + 63, value, Radix).ptr = 0;
}

} // namespace

__attribute__((noinline)) uint32_t StdLibraryKeystroke(const char* text, KeystrokeTexts& out) {
    uint32_t value = 0;
    std::from_chars(text, text + std::strlen(text), value, 10);
    const int32_t number = static_cast<int32_t>(value);
    StdWrite<10>(out[0], value);
    StdWrite<16>(out[1], value);
    StdWrite<2>(out[2], value);
    StdWrite<10>(out[3], number);
    StdWrite<16>(out[4], number);
    StdWrite<2>(out[5], number);
    return value;
}
