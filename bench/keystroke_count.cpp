// Runs a fixed number of keystrokes, ours or the standard library's, for an instruction count
// under valgrind --tool=callgrind; scripts/bench divides the count by the keystrokes.
#include <cstdio>
#include <cstring>

#include "bench/values.h"
#include "convert/convert.h"
#include "state/state.h"

int main(int argc, char** argv) {
    const char* which = argc > 1 ? argv[1] : "plain";
    const BenchTexts& texts = BenchDataSet(RandomSet).narrow;
    static KeystrokeTexts out;
    uint32_t sum = 0;
    for (size_t i = 0; i < BenchValueCount; ++i) {
        if (std::strcmp(which, "std") == 0) {
            sum += StdLibraryKeystroke(texts.text[0][i], texts.length[0][i], out);
        } else {
            sum += OurKeystroke(texts.text[0][i], std::strcmp(which, "filled") == 0, out);
        }
        for (const char* text : out) {
            sum += static_cast<unsigned char>(text[1]);
        }
    }
    std::printf("%u keystrokes (%s), checksum %u\n", static_cast<unsigned>(BenchValueCount), which,
                sum);
    return 0;
}
