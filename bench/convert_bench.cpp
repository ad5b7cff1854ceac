// Speed of the parsers and formatters beside the standard library, on the same values and texts.
// Each of ours has a counterpart named Std...; scripts/bench prints the ratios of one run.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/state.h"
#include "bench/values.h"

namespace {

// The width argument handed to our parsers and formatters throughout, so that they work at the
// same 32 bits as the uint32_t and int32_t counterparts.
constexpr int32_t W32 = 2;

// The texts of every field for the fixed values, 32 bit, without zero filling.
struct Texts {
    std::vector<char> storage;
    // Bytes per slot. The longest text, the signed binary one of -2147483648, needs a sign, 32
    // digits and a terminator, 34 bytes in all.
    size_t stride = 40;
    // Slots lie field after field: with 4096 values, entry 5 of field 2 starts at byte (2 * 4096 +
    // 5) * 40 = 327880. The pointer holds only while storage is not resized.
    const char* At(int field, size_t i) const {
        return &storage[(field * BenchValueCount + i) * stride];
    }
};

// Built by our own formatters on the first call and shared by the parse and keystroke benchmarks,
// so both sides of a comparison read identical bytes.
const Texts& FieldTexts() {
    static Texts texts = [] {
        Texts t;
        t.storage.resize(FieldCount * BenchValueCount * t.stride);
        for (int field = 0; field < FieldCount; ++field) {
            for (size_t i = 0; i < BenchValueCount; ++i) {
                FieldFormatters[field](
                    BenchValues()[i], &t.storage[(field * BenchValueCount + i) * t.stride], W32, 0);
            }
        }
        return t;
    }();
    return texts;
}

void Parse(benchmark::State& state, int field) {
    // Fetched before the loop, because the timer starts with the loop and the first call formats
    // all the texts.
    const Texts& texts = FieldTexts();
    const FieldParser parse = FieldParsers[field];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse(texts.At(field, i), W32));
        i = (i + 1) % BenchValueCount;
    }
}

// The search for the terminator is timed too, since from_chars needs the end of the text. It
// leaves the value alone on failure, so the zero initialiser keeps the result defined.
template <typename T>
void FromChars(benchmark::State& state, int field, int radix) {
    const Texts& texts = FieldTexts();
    size_t i = 0;
    for (auto _ : state) {
        const char* text = texts.At(field, i);
        T value{};
        std::from_chars(text, text + std::strlen(text), value, radix);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % BenchValueCount;
    }
}

// Serves the signed rows as well: strtoul accepts a minus sign and negates within unsigned long,
// so "-1" gives ULONG_MAX.
void StdStrtoul(benchmark::State& state, int field, int radix) {
    const Texts& texts = FieldTexts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtoul(texts.At(field, i), nullptr, radix));
        i = (i + 1) % BenchValueCount;
    }
}

void Format(benchmark::State& state, int field, int32_t zeroFill) {
    const FieldFormatter format = FieldFormatters[field];
    char out[64];
    size_t i = 0;
    for (auto _ : state) {
        format(BenchValues()[i], out, W32, zeroFill);
        benchmark::DoNotOptimize(out);
        // Makes the compiler treat the text as read, so that its stores are not dropped as dead
        // between iterations.
        benchmark::ClobberMemory();
        i = (i + 1) % BenchValueCount;
    }
}

// T decides how the same bits are read: 0xFFFFFFFF becomes "4294967295" as uint32_t and "-1" as
// int32_t in radix 10. to_chars writes no terminator, so the loop adds one to match a finished C
// string; at most 33 characters precede it, well inside the buffer.
template <typename T>
void ToChars(benchmark::State& state, int radix) {
    char out[64];
    size_t i = 0;
    for (auto _ : state) {
        *std::to_chars(out, out + sizeof out, static_cast<T>(BenchValues()[i]), radix).ptr = 0;
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
        i = (i + 1) % BenchValueCount;
    }
}

// There is no binary member, so the binary rows have only to_chars beside them.
enum Printf { PrintUnsigned, PrintHex, PrintSigned };

void StdSnprintf(benchmark::State& state, Printf pattern) {
    char out[64];
    size_t i = 0;
    for (auto _ : state) {
        const uint32_t v = BenchValues()[i];
        if (pattern == PrintSigned) {
            std::snprintf(out, sizeof out, "%d", static_cast<int>(v));
        } else if (pattern == PrintHex) {
            std::snprintf(out, sizeof out, "%X", v);
        } else {
            std::snprintf(out, sizeof out, "%u", v);
        }
        benchmark::DoNotOptimize(out);
        i = (i + 1) % BenchValueCount;
    }
}

// Starts from the unsigned decimal text, field 0, as if it had just been typed there.
void Keystroke(benchmark::State& state, int32_t zeroFill) {
    const Texts& texts = FieldTexts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(OurKeystroke(texts.At(0, i), zeroFill));
        i = (i + 1) % BenchValueCount;
    }
}

void StdKeystroke(benchmark::State& state) {
    const Texts& texts = FieldTexts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StdLibraryKeystroke(texts.At(0, i)));
        i = (i + 1) % BenchValueCount;
    }
}

// The plain wrappers give the template a name starting with Std: a row is reported as
// function/case, here StdFromCharsUnsigned/UnsignedDec.
void StdFromCharsUnsigned(benchmark::State& state, int field, int radix) {
    FromChars<uint32_t>(state, field, radix);
}

void StdFromCharsSigned(benchmark::State& state, int field, int radix) {
    FromChars<int32_t>(state, field, radix);
}

void StdToCharsUnsigned(benchmark::State& state, int radix) {
    ToChars<uint32_t>(state, radix);
}

void StdToCharsSigned(benchmark::State& state, int radix) {
    ToChars<int32_t>(state, radix);
}

} // namespace

// The arguments after the case name are the field and, for the library, its radix. The two must
// agree: the text "FF" of field 1 read in radix 10 would stop at once and time almost nothing.
BENCHMARK_CAPTURE(Parse, UnsignedDec, 0);
BENCHMARK_CAPTURE(StdFromCharsUnsigned, UnsignedDec, 0, 10);
BENCHMARK_CAPTURE(StdStrtoul, UnsignedDec, 0, 10);
BENCHMARK_CAPTURE(Parse, UnsignedHex, 1);
BENCHMARK_CAPTURE(StdFromCharsUnsigned, UnsignedHex, 1, 16);
BENCHMARK_CAPTURE(StdStrtoul, UnsignedHex, 1, 16);
BENCHMARK_CAPTURE(Parse, UnsignedBin, 2);
BENCHMARK_CAPTURE(StdFromCharsUnsigned, UnsignedBin, 2, 2);
BENCHMARK_CAPTURE(StdStrtoul, UnsignedBin, 2, 2);
BENCHMARK_CAPTURE(Parse, SignedDec, 3);
BENCHMARK_CAPTURE(StdFromCharsSigned, SignedDec, 3, 10);
BENCHMARK_CAPTURE(StdStrtoul, SignedDec, 3, 10);
BENCHMARK_CAPTURE(Parse, SignedHex, 4);
BENCHMARK_CAPTURE(StdFromCharsSigned, SignedHex, 4, 16);
BENCHMARK_CAPTURE(StdStrtoul, SignedHex, 4, 16);
BENCHMARK_CAPTURE(Parse, SignedBin, 5);
BENCHMARK_CAPTURE(StdFromCharsSigned, SignedBin, 5, 2);
BENCHMARK_CAPTURE(StdStrtoul, SignedBin, 5, 2);

// For Format the arguments are the field and the zero filling; the library rows take no field, as
// they start from the values and not from texts.
BENCHMARK_CAPTURE(Format, UnsignedDec, 0, 0);
BENCHMARK_CAPTURE(StdToCharsUnsigned, UnsignedDec, 10);
BENCHMARK_CAPTURE(StdSnprintf, UnsignedDec, PrintUnsigned);
BENCHMARK_CAPTURE(Format, UnsignedHex, 1, 0);
BENCHMARK_CAPTURE(StdToCharsUnsigned, UnsignedHex, 16);
BENCHMARK_CAPTURE(StdSnprintf, UnsignedHex, PrintHex);
BENCHMARK_CAPTURE(Format, UnsignedBin, 2, 0);
BENCHMARK_CAPTURE(StdToCharsUnsigned, UnsignedBin, 2);
BENCHMARK_CAPTURE(Format, SignedDec, 3, 0);
BENCHMARK_CAPTURE(StdToCharsSigned, SignedDec, 10);
BENCHMARK_CAPTURE(StdSnprintf, SignedDec, PrintSigned);
BENCHMARK_CAPTURE(Format, SignedHex, 4, 0);
BENCHMARK_CAPTURE(StdToCharsSigned, SignedHex, 16);
BENCHMARK_CAPTURE(Format, SignedBin, 5, 0);
BENCHMARK_CAPTURE(StdToCharsSigned, SignedBin, 2);
// The filled rows repeat fields 1 and 5 with filling on and have no library row of their own.
BENCHMARK_CAPTURE(Format, UnsignedHexFilled, 1, 1);
BENCHMARK_CAPTURE(Format, SignedBinFilled, 5, 1);

BENCHMARK_CAPTURE(Keystroke, Plain, 0);
BENCHMARK_CAPTURE(Keystroke, ZeroFilled, 1);
// Takes no filling argument, so this single row stands beside both Keystroke rows.
BENCHMARK(StdKeystroke);

BENCHMARK_MAIN();
