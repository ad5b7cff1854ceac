// Speed of the parsers, the formatters and one keystroke beside the standard library, on the
// same values and texts, in whichever build compiles it: the host build, and the 32-bit Windows
// build with the shipped program's flags, run under Wine. scripts/bench runs both. The Parse64
// and Format64 rows time the wide conversions (ParseWide, FormatWide) at 64 bits against the
// standard library's uint64_t and int64_t.
//
//   convert_timing [ROUNDS]
//
// Every row is timed on both data sets of bench/values.h: random values of every bit length, and
// the values that typing those values into the field a character at a time makes, in order.
// Each round times one pass over the 4096 entries for every routine, its counterpart at the
// build's flags and its counterpart compiled at -O2, the three one after the other, in turn
// first; each routine's figure is its median over the rounds, and the ratio is ours to the
// counterpart at the build's flags. The -O2 column is for information: in the shipped build it
// shows what the standard library does when compiled for speed, which the program is not. The
// program's routines are called as the program calls them, out of line through its tables (the
// wide ones by their field); the standard library's are inlined where the compiler chooses, as
// any caller of them gets them, and every std::from_chars is given the text's length.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include "bench/reference.h"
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

template <int Field>
uint32_t OurParse(const BenchData& data) {
    const BenchTexts& set = data.narrow;
    uint32_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        sum += FieldParsers[Field](set.text[Field][i], W32);
    }
    return sum;
}

template <int Field, int32_t ZeroFill>
uint32_t OurFormat(const BenchData& data) {
    char out[64];
    const uint32_t* values = data.narrow.value[Field];
    for (size_t i = 0; i < BenchValueCount; ++i) {
        FieldFormatters[Field](values[i], out, W32, ZeroFill);
        Escape(out);
    }
    return static_cast<unsigned char>(out[0]);
}

template <int Field>
uint32_t OurParse64(const BenchData& data) {
    const BenchTexts64& set = data.wide;
    uint64_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        sum += ParseWide(Field, set.text[Field][i], set.length[Field][i], 64);
    }
    return static_cast<uint32_t>(sum ^ sum >> 32);
}

template <int Field, int ZeroFill>
uint32_t OurFormat64(const BenchData& data) {
    char out[WideTextSize];
    const uint64_t* values = data.wide.value[Field];
    for (size_t i = 0; i < BenchValueCount; ++i) {
        FormatWide(Field, values[i], 64, ZeroFill, out);
        Escape(out);
    }
    return static_cast<unsigned char>(out[0]);
}

template <int32_t ZeroFill>
uint32_t OurKeystrokes(const BenchData& data) {
    const BenchTexts& set = data.narrow;
    KeystrokeTexts out;
    uint32_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        sum += OurKeystroke(set.text[0][i], ZeroFill, out);
        Escape(out);
    }
    return sum;
}

// Which of a table's passes a row's reference is.
enum Kind { KindParse, KindFormat, KindParse64, KindFormat64, KindKeystroke };

struct Row {
    const char* name;
    Pass ours;
    Kind kind;
    int field;
    const char* referenceName;
};

Pass Reference(const References& table, const Row& row) {
    switch (row.kind) {
        case KindParse:
            return table.parse[row.field];
        case KindFormat:
            return table.format[row.field];
        case KindParse64:
            return table.parse64[row.field];
        case KindFormat64:
            return table.format64[row.field];
        case KindKeystroke:
            break;
    }
    return table.keystroke;
}

const Row Rows[] = {
    {"Parse/UnsignedDec", OurParse<0>, KindParse, 0, "from_chars<uint32_t>(10)"},
    {"Parse/UnsignedHex", OurParse<1>, KindParse, 1, "from_chars<uint32_t>(16)"},
    {"Parse/UnsignedBin", OurParse<2>, KindParse, 2, "from_chars<uint32_t>(2)"},
    {"Parse/SignedDec", OurParse<3>, KindParse, 3, "from_chars<int32_t>(10)"},
    {"Parse/SignedHex", OurParse<4>, KindParse, 4, "from_chars<int32_t>(16)"},
    {"Parse/SignedBin", OurParse<5>, KindParse, 5, "from_chars<int32_t>(2)"},
    {"Format/UnsignedDec", OurFormat<0, 0>, KindFormat, 0, "to_chars<uint32_t>(10)"},
    {"Format/UnsignedHex", OurFormat<1, 0>, KindFormat, 1, "to_chars<uint32_t>(16)"},
    {"Format/UnsignedBin", OurFormat<2, 0>, KindFormat, 2, "to_chars<uint32_t>(2)"},
    {"Format/SignedDec", OurFormat<3, 0>, KindFormat, 3, "to_chars<int32_t>(10)"},
    {"Format/SignedHex", OurFormat<4, 0>, KindFormat, 4, "to_chars<int32_t>(16)"},
    {"Format/SignedBin", OurFormat<5, 0>, KindFormat, 5, "to_chars<int32_t>(2)"},
    {"Format/UnsignedHexFilled", OurFormat<1, 1>, KindFormat, 1, "to_chars<uint32_t>(16)"},
    {"Format/SignedBinFilled", OurFormat<5, 1>, KindFormat, 5, "to_chars<int32_t>(2)"},
    {"Parse64/UnsignedDec", OurParse64<0>, KindParse64, 0, "from_chars<uint64_t>(10)"},
    {"Parse64/UnsignedHex", OurParse64<1>, KindParse64, 1, "from_chars<uint64_t>(16)"},
    {"Parse64/UnsignedBin", OurParse64<2>, KindParse64, 2, "from_chars<uint64_t>(2)"},
    {"Parse64/SignedDec", OurParse64<3>, KindParse64, 3, "from_chars<int64_t>(10)"},
    {"Parse64/SignedHex", OurParse64<4>, KindParse64, 4, "from_chars<int64_t>(16)"},
    {"Parse64/SignedBin", OurParse64<5>, KindParse64, 5, "from_chars<int64_t>(2)"},
    {"Format64/UnsignedDec", OurFormat64<0, 0>, KindFormat64, 0, "to_chars<uint64_t>(10)"},
    {"Format64/UnsignedHex", OurFormat64<1, 0>, KindFormat64, 1, "to_chars<uint64_t>(16)"},
    {"Format64/UnsignedBin", OurFormat64<2, 0>, KindFormat64, 2, "to_chars<uint64_t>(2)"},
    {"Format64/SignedDec", OurFormat64<3, 0>, KindFormat64, 3, "to_chars<int64_t>(10)"},
    {"Format64/SignedHex", OurFormat64<4, 0>, KindFormat64, 4, "to_chars<int64_t>(16)"},
    {"Format64/SignedBin", OurFormat64<5, 0>, KindFormat64, 5, "to_chars<int64_t>(2)"},
    {"Format64/UnsignedHexFilled", OurFormat64<1, 1>, KindFormat64, 1, "to_chars<uint64_t>(16)"},
    {"Format64/SignedBinFilled", OurFormat64<5, 1>, KindFormat64, 5, "to_chars<int64_t>(2)"},
    {"Keystroke/Plain", OurKeystrokes<0>, KindKeystroke, 0, "from_chars + 6 to_chars"},
    {"Keystroke/ZeroFilled", OurKeystrokes<1>, KindKeystroke, 0, "from_chars + 6 to_chars"},
};

constexpr size_t RowCount = sizeof Rows / sizeof Rows[0];

const char* const SetNames[BenchSetCount] = {
    "Random values of every bit length",
    "Values as typing makes them: every prefix of the random values' texts, in order",
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

volatile uint32_t Sink;

// One pass over a data set, in nanoseconds per call.
double Time(Pass pass, const BenchData& data) {
    const double start = NowNs();
    Sink = pass(data);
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
    static char text[160];
    std::snprintf(text, sizeof text, "%s, g++ %s, %s", target, __VERSION__,
                  ReferencesAtBuildFlags.level);
    return text;
}

// What a pass returns: what it read, or the first character that it wrote last. The three of a
// row must agree, but for a hexadecimal letter's case (the standard library writes small ones)
// and for a filled text, whose first character is a fill zero.
uint32_t Result(const Row& row, Pass pass, const BenchData& data) {
    const uint32_t result = pass(data);
    if (row.kind != KindFormat && row.kind != KindFormat64) {
        return result;
    }
    return std::strstr(row.name, "Filled") != nullptr ? 0 : result | 0x20;
}

// The three routines of one row on one data set: ours, the reference at the build's flags and
// the reference at -O2.
constexpr int Contenders = 3;

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 301;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: %s [ROUNDS]\n", argv[0]);
        return 2;
    }
    const BenchData* sets[BenchSetCount] = {&BenchDataSet(RandomSet), &BenchDataSet(TypedSet)};
    Pass passes[BenchSetCount][RowCount][Contenders];
    for (int set = 0; set < BenchSetCount; ++set) {
        for (size_t r = 0; r < RowCount; ++r) {
            passes[set][r][0] = Rows[r].ours;
            passes[set][r][1] = Reference(ReferencesAtBuildFlags, Rows[r]);
            passes[set][r][2] = Reference(ReferencesAtO2, Rows[r]);
            const uint32_t ours = Result(Rows[r], passes[set][r][0], *sets[set]);
            for (Pass pass : passes[set][r]) {
                if (Result(Rows[r], pass, *sets[set]) != ours) {
                    std::fprintf(stderr, "%s: the passes disagree\n", Rows[r].name);
                    return 1;
                }
            }
        }
    }
    std::vector<double> times[BenchSetCount][RowCount][Contenders];
    for (int round = 0; round < rounds; ++round) {
        for (int set = 0; set < BenchSetCount; ++set) {
            for (size_t r = 0; r < RowCount; ++r) {
                for (int k = 0; k < Contenders; ++k) {
                    const int which = (round + k) % Contenders;
                    times[set][r][which].push_back(Time(passes[set][r][which], *sets[set]));
                }
            }
        }
    }
    std::printf("Build: %s, the references also at %s; median of %d passes over %zu values\n",
                Build(), ReferencesAtO2.level, rounds, BenchValueCount);
    for (int set = 0; set < BenchSetCount; ++set) {
        std::printf("\n%s:\n\n", SetNames[set]);
        std::printf("| routine | ours (ns) | standard library (ns) | ratio | standard library "
                    "at -O2 (ns), for information | ratio to it |\n");
        std::printf("|---|---:|---:|---:|---:|---:|\n");
        for (size_t r = 0; r < RowCount; ++r) {
            const double ours = Median(times[set][r][0]);
            const double reference = Median(times[set][r][1]);
            const double fast = Median(times[set][r][2]);
            std::printf("| %s | %.1f | %.1f (%s) | %.2f | %.1f | %.2f |\n", Rows[r].name, ours,
                        reference, Rows[r].referenceName, ours / reference, fast, ours / fast);
        }
    }
    return 0;
}
