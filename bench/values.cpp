// The fixed benchmark values and one keystroke, ours and the standard library's.
#include "bench/values.h"

#include <charconv>
#include <cstring>

#include "app/state.h"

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

__attribute__((noinline)) uint32_t OurKeystroke(const char* text, int32_t zeroFill) {
    char out[64];
    uint32_t sum = 0;
    const uint32_t value = ParseUnsignedDec(text, 2);
    for (int field = 0; field < FieldCount; ++field) {
        FieldFormatters[field](value, out, 2, zeroFill);
        sum += static_cast<unsigned char>(out[1]);
    }
    return sum + value;
}

__attribute__((noinline)) uint32_t StdLibraryKeystroke(const char* text) {
    static const int radices[FieldCount] = {10, 16, 2, 10, 16, 2};
    char out[64];
    uint32_t sum = 0;
    uint32_t value = 0;
    std::from_chars(text, text + std::strlen(text), value, 10);
    for (int field = 0; field < FieldCount; ++field) {
        char* end = field < 3 ? std::to_chars(out, out + sizeof out, value, radices[field]).ptr
                              : std::to_chars(out, out + sizeof out, static_cast<int32_t>(value),
                                              radices[field])
                                    .ptr;
        *end = 0;
        sum += static_cast<unsigned char>(out[1]);
    }
    return sum + value;
}
