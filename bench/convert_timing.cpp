// Speed of the parsers, the formatters and one keystroke beside the standard library, on the
// same values and texts, in whichever build compiles it: the host build, and the 32-bit Windows
// build with the shipped program's flags, run under Wine. scripts/bench runs both. The Parse64
// and Format64 rows time the wide conversions (ParseWide, FormatWide) at 64 bits against the
// standard library's uint64_t and int64_t.
//
//   convert_timing [ROUNDS]
//
// Each round times one pass over the 4096 values for every routine and its counterpart, the two
// one after the other, in turn first; each routine's figure is its median over the rounds, and
// the ratio is ours to the standard library's. The program's routines are called as the program
// calls them, out of line through its tables (the wide ones by their field); the standard
// library's are inlined where the compiler chooses, as any caller of them gets them.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include "bench/values.h"

namespace {

constexpr int32_t W32 = 2;

double NowNs() {
#ifdef _WIN32
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) {
        QueryPerformanceFrequency(&frequency);
    }
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1e9 / static_cast<double>(frequency.QuadPart);
#else
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
#endif
}

// Tells the compiler that the bytes behind `p` are read, so that no store to them is dropped.
void Escape(const void* p) {
    asm volatile("" : : "g"(p) : "memory");
}

// The texts of every field for the fixed values, 32 bit, without zero filling.
char Texts[FieldCount][BenchValueCount][40];

void MakeTexts() {
    for (int field = 0; field < FieldCount; ++field) {
        for (size_t i = 0; i < BenchValueCount; ++i) {
            FieldFormatters[field](BenchValues()[i], Texts[field][i], W32, 0);
        }
    }
}

template <int Field>
uint32_t OurParse() {
    uint32_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        sum += FieldParsers[Field](Texts[Field][i], W32);
    }
    return sum;
}

template <int Field, typename T, int Radix>
uint32_t StdParse() {
    uint32_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        const char* text = Texts[Field][i];
        T value{};
        std::from_chars(text, text + std::strlen(text), value, Radix);
        sum += static_cast<uint32_t>(value);
    }
    return sum;
}

template <int Field, int32_t ZeroFill>
uint32_t OurFormat() {
    char out[64];
    const uint32_t* values = BenchValues();
    for (size_t i = 0; i < BenchValueCount; ++i) {
        FieldFormatters[Field](values[i], out, W32, ZeroFill);
        Escape(out);
    }
    return static_cast<unsigned char>(out[0]);
}

template <typename T, int Radix>
uint32_t StdFormat() {
    char out[64];
    const uint32_t* values = BenchValues();
    for (size_t i = 0; i < BenchValueCount; ++i) {
        *std::to_chars(out, out + 63, static_cast<T>(values[i]), Radix).ptr = 0;
        Escape(out);
    }
    return static_cast<unsigned char>(out[0]);
}

// The texts of every field for the 64-bit values, without zero filling, and their lengths, which
// both parsers are given.
char Texts64[FieldCount][BenchValueCount][WideTextSize];
int Lengths64[FieldCount][BenchValueCount];

void MakeTexts64() {
    for (int field = 0; field < FieldCount; ++field) {
        for (size_t i = 0; i < BenchValueCount; ++i) {
            Lengths64[field][i] = FormatWide(field, BenchValues64()[i], 64, 0, Texts64[field][i]);
        }
    }
}

template <int Field>
uint32_t OurParse64() {
    uint64_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        sum += ParseWide(Field, Texts64[Field][i], static_cast<size_t>(Lengths64[Field][i]), 64);
    }
    return static_cast<uint32_t>(sum ^ sum >> 32);
}

template <int Field, typename T, int Radix>
uint32_t StdParse64() {
    uint64_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        const char* text = Texts64[Field][i];
        T value{};
        std::from_chars(text, text + Lengths64[Field][i], value, Radix);
        sum += static_cast<uint64_t>(value);
    }
    return static_cast<uint32_t>(sum ^ sum >> 32);
}

template <int Field, int ZeroFill>
uint32_t OurFormat64() {
    char out[WideTextSize];
    const uint64_t* values = BenchValues64();
    for (size_t i = 0; i < BenchValueCount; ++i) {
        FormatWide(Field, values[i], 64, ZeroFill, out);
        Escape(out);
    }
    return static_cast<unsigned char>(out[0]);
}

template <typename T, int Radix>
uint32_t StdFormat64() {
    char out[WideTextSize];
    const uint64_t* values = BenchValues64();
    for (size_t i = 0; i < BenchValueCount; ++i) {
        *std::to_chars(out, out + WideTextSize - 1, static_cast<T>(values[i]), Radix).ptr = 0;
        Escape(out);
    }
    return static_cast<unsigned char>(out[0]);
}

template <int32_t ZeroFill>
uint32_t OurKeystrokes() {
    KeystrokeTexts out;
    uint32_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        sum += OurKeystroke(Texts[0][i], ZeroFill, out);
        Escape(out);
    }
    return sum;
}

uint32_t StdKeystrokes() {
    KeystrokeTexts out;
    uint32_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        sum += StdLibraryKeystroke(Texts[0][i], out);
        Escape(out);
    }
    return sum;
}

struct Row {
    const char* name;
    uint32_t (*ours)();
    const char* referenceName;
    uint32_t (*reference)();
};

const Row Rows[] = {
    {"Parse/UnsignedDec", OurParse<0>, "from_chars<uint32_t>(10)", StdParse<0, uint32_t, 10>},
    {"Parse/UnsignedHex", OurParse<1>, "from_chars<uint32_t>(16)", StdParse<1, uint32_t, 16>},
    {"Parse/UnsignedBin", OurParse<2>, "from_chars<uint32_t>(2)", StdParse<2, uint32_t, 2>},
    {"Parse/SignedDec", OurParse<3>, "from_chars<int32_t>(10)", StdParse<3, int32_t, 10>},
    {"Parse/SignedHex", OurParse<4>, "from_chars<int32_t>(16)", StdParse<4, int32_t, 16>},
    {"Parse/SignedBin", OurParse<5>, "from_chars<int32_t>(2)", StdParse<5, int32_t, 2>},
    {"Format/UnsignedDec", OurFormat<0, 0>, "to_chars<uint32_t>(10)", StdFormat<uint32_t, 10>},
    {"Format/UnsignedHex", OurFormat<1, 0>, "to_chars<uint32_t>(16)", StdFormat<uint32_t, 16>},
    {"Format/UnsignedBin", OurFormat<2, 0>, "to_chars<uint32_t>(2)", StdFormat<uint32_t, 2>},
    {"Format/SignedDec", OurFormat<3, 0>, "to_chars<int32_t>(10)", StdFormat<int32_t, 10>},
    {"Format/SignedHex", OurFormat<4, 0>, "to_chars<int32_t>(16)", StdFormat<int32_t, 16>},
    {"Format/SignedBin", OurFormat<5, 0>, "to_chars<int32_t>(2)", StdFormat<int32_t, 2>},
    {"Format/UnsignedHexFilled", OurFormat<1, 1>, "to_chars<uint32_t>(16)",
     StdFormat<uint32_t, 16>},
    {"Format/SignedBinFilled", OurFormat<5, 1>, "to_chars<int32_t>(2)", StdFormat<int32_t, 2>},
    {"Parse64/UnsignedDec", OurParse64<0>, "from_chars<uint64_t>(10)", StdParse64<0, uint64_t, 10>},
    {"Parse64/UnsignedHex", OurParse64<1>, "from_chars<uint64_t>(16)", StdParse64<1, uint64_t, 16>},
    {"Parse64/UnsignedBin", OurParse64<2>, "from_chars<uint64_t>(2)", StdParse64<2, uint64_t, 2>},
    {"Parse64/SignedDec", OurParse64<3>, "from_chars<int64_t>(10)", StdParse64<3, int64_t, 10>},
    {"Parse64/SignedHex", OurParse64<4>, "from_chars<int64_t>(16)", StdParse64<4, int64_t, 16>},
    {"Parse64/SignedBin", OurParse64<5>, "from_chars<int64_t>(2)", StdParse64<5, int64_t, 2>},
    {"Format64/UnsignedDec", OurFormat64<0, 0>, "to_chars<uint64_t>(10)",
     StdFormat64<uint64_t, 10>},
    {"Format64/UnsignedHex", OurFormat64<1, 0>, "to_chars<uint64_t>(16)",
     StdFormat64<uint64_t, 16>},
    {"Format64/UnsignedBin", OurFormat64<2, 0>, "to_chars<uint64_t>(2)", StdFormat64<uint64_t, 2>},
    {"Format64/SignedDec", OurFormat64<3, 0>, "to_chars<int64_t>(10)", StdFormat64<int64_t, 10>},
    {"Format64/SignedHex", OurFormat64<4, 0>, "to_chars<int64_t>(16)", StdFormat64<int64_t, 16>},
    {"Format64/SignedBin", OurFormat64<5, 0>, "to_chars<int64_t>(2)", StdFormat64<int64_t, 2>},
    {"Format64/UnsignedHexFilled", OurFormat64<1, 1>, "to_chars<uint64_t>(16)",
     StdFormat64<uint64_t, 16>},
    {"Format64/SignedBinFilled", OurFormat64<5, 1>, "to_chars<int64_t>(2)",
     StdFormat64<int64_t, 2>},
    {"Keystroke/Plain", OurKeystrokes<0>, "from_chars + 6 to_chars", StdKeystrokes},
    {"Keystroke/ZeroFilled", OurKeystrokes<1>, "from_chars + 6 to_chars", StdKeystrokes},
};

constexpr size_t RowCount = sizeof Rows / sizeof Rows[0];

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

volatile uint32_t Sink;

// One pass over the values, in nanoseconds per call.
double Time(uint32_t (*pass)()) {
    const double start = NowNs();
    Sink = pass();
    return (NowNs() - start) / BenchValueCount;
}

const char* Build() {
#if defined(__x86_64__)
    const char* target = "x86-64";
#elif defined(__i386__)
    const char* target = "i686";
#else
    const char* target = "other";
#endif
#if defined(__OPTIMIZE_SIZE__)
    const char* level = "-Os";
#elif defined(__OPTIMIZE__)
    const char* level = "-O2";
#else
    const char* level = "-O0";
#endif
    static char text[160];
    std::snprintf(text, sizeof text, "%s, g++ %s, %s", target, __VERSION__, level);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 301;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: %s [ROUNDS]\n", argv[0]);
        return 2;
    }
    MakeTexts();
    MakeTexts64();
    std::vector<std::vector<double>> ours(RowCount);
    std::vector<std::vector<double>> theirs(RowCount);
    for (const Row& row : Rows) {
        Time(row.ours);
        Time(row.reference);
    }
    for (int round = 0; round < rounds; ++round) {
        for (size_t r = 0; r < RowCount; ++r) {
            if (round % 2 == 0) {
                ours[r].push_back(Time(Rows[r].ours));
                theirs[r].push_back(Time(Rows[r].reference));
            } else {
                theirs[r].push_back(Time(Rows[r].reference));
                ours[r].push_back(Time(Rows[r].ours));
            }
        }
    }
    std::printf("Build: %s; median of %d passes over %zu values\n\n", Build(), rounds,
                BenchValueCount);
    std::printf("| routine | ours (ns) | standard library (ns) | ratio |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (size_t r = 0; r < RowCount; ++r) {
        const double a = Median(ours[r]);
        const double b = Median(theirs[r]);
        std::printf("| %s | %.1f | %.1f (%s) | %.2f |\n", Rows[r].name, a, b, Rows[r].referenceName,
                    a / b);
    }
    return 0;
}
