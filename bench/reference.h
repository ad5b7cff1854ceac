// The timing benchmark's references: passes of the standard library's std::from_chars and
// std::to_chars over a data set, the counterparts of ours. Every parser is given each text's
// length, made in advance, as the wide parsers are. The passes are compiled twice, at the
// build's own flags (bench/reference.cpp) and at -O2 (bench/reference_o2.cpp), each copy into
// a table of its own.
#pragma once

#include <charconv>

#include "bench/values.h"

typedef uint32_t (*Pass)(const BenchData& data);

struct References {
    Pass parse[FieldCount];
    Pass format[FieldCount];
    Pass parse64[FieldCount];
    Pass format64[FieldCount];
    Pass keystroke;
    // How the copy was compiled, as "-Os", "-O2" or "-O0".
    const char* level;
};

// The passes at the build's flags, and at -O2.
extern const References ReferencesAtBuildFlags;
extern const References ReferencesAtO2;

// The standard library's keystroke, inlined into each copy.
template <int Radix, typename T>
__attribute__((always_inline)) inline void StdWrite(char* out, T value) {
    *std::to_chars(out, out + 63, value, Radix).ptr = 0;
}

__attribute__((always_inline)) inline uint32_t StdKeystrokeBody(const char* text, size_t length,
                                                                KeystrokeTexts& out) {
    uint32_t value = 0;
    std::from_chars(text, text + length, value, 10);
    const int32_t number = static_cast<int32_t>(value);
    StdWrite<10>(out[0], value);
    StdWrite<16>(out[1], value);
    StdWrite<2>(out[2], value);
    StdWrite<10>(out[3], number);
    StdWrite<16>(out[4], number);
    StdWrite<2>(out[5], number);
    return value;
}

#ifdef VANTREL_REFERENCE_PASSES

// Each copy's functions are its own (internal to its file), so the linker cannot merge the two
// copies' template instances into one.
namespace {

template <int Field, typename T, int Radix>
uint32_t StdParse(const BenchData& data) {
    const BenchTexts& set = data.narrow;
    uint32_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        const char* text = set.text[Field][i];
        T value{};
        std::from_chars(text, text + set.length[Field][i], value, Radix);
        sum += static_cast<uint32_t>(value);
    }
    return sum;
}

template <int Field, typename T, int Radix>
uint32_t StdFormat(const BenchData& data) {
    char out[64];
    const uint32_t* values = data.narrow.value[Field];
    for (size_t i = 0; i < BenchValueCount; ++i) {
        *std::to_chars(out, out + 63, static_cast<T>(values[i]), Radix).ptr = 0;
        Escape(out);
    }
    return static_cast<unsigned char>(out[0]);
}

template <int Field, typename T, int Radix>
uint32_t StdParse64(const BenchData& data) {
    const BenchTexts64& set = data.wide;
    uint64_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        const char* text = set.text[Field][i];
        T value{};
        std::from_chars(text, text + set.length[Field][i], value, Radix);
        sum += static_cast<uint64_t>(value);
    }
    return static_cast<uint32_t>(sum ^ sum >> 32);
}

template <int Field, typename T, int Radix>
uint32_t StdFormat64(const BenchData& data) {
    char out[WideTextSize];
    const uint64_t* values = data.wide.value[Field];
    for (size_t i = 0; i < BenchValueCount; ++i) {
        *std::to_chars(out, out + WideTextSize - 1, static_cast<T>(values[i]), Radix).ptr = 0;
        Escape(out);
    }
    return static_cast<unsigned char>(out[0]);
}

// Out of line, as ours is.
__attribute__((noinline)) uint32_t Keystroke(const char* text, size_t length, KeystrokeTexts& out) {
    return StdKeystrokeBody(text, length, out);
}

uint32_t StdKeystrokes(const BenchData& data) {
    const BenchTexts& set = data.narrow;
    KeystrokeTexts out;
    uint32_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        sum += Keystroke(set.text[0][i], set.length[0][i], out);
        Escape(out);
    }
    return sum;
}

constexpr const char* Level() {
#if defined(__OPTIMIZE_SIZE__)
    return "-Os";
#elif defined(__OPTIMIZE__)
    return "-O2";
#else
    return "-O0";
#endif
}

constexpr References MakeReferences() {
    return {
        {StdParse<0, uint32_t, 10>, StdParse<1, uint32_t, 16>, StdParse<2, uint32_t, 2>,
         StdParse<3, int32_t, 10>, StdParse<4, int32_t, 16>, StdParse<5, int32_t, 2>},
        {StdFormat<0, uint32_t, 10>, StdFormat<1, uint32_t, 16>, StdFormat<2, uint32_t, 2>,
         StdFormat<3, int32_t, 10>, StdFormat<4, int32_t, 16>, StdFormat<5, int32_t, 2>},
        {StdParse64<0, uint64_t, 10>, StdParse64<1, uint64_t, 16>, StdParse64<2, uint64_t, 2>,
         StdParse64<3, int64_t, 10>, StdParse64<4, int64_t, 16>, StdParse64<5, int64_t, 2>},
        {StdFormat64<0, uint64_t, 10>, StdFormat64<1, uint64_t, 16>, StdFormat64<2, uint64_t, 2>,
         StdFormat64<3, int64_t, 10>, StdFormat64<4, int64_t, 16>, StdFormat64<5, int64_t, 2>},
        StdKeystrokes,
        Level(),
    };
}

} // namespace

#endif
