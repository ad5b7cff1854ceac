// The floor of the one-shot converter's throughput: a plain loop over the project's own parser
// and formatters, reading lines of unsigned decimal numbers from standard input in large blocks
// and writing the six labelled texts of each into one buffer. It checks nothing a value may hold
// and offers no option; scripts/bench-oneshot runs vantrel-term beside it on the same values.
#include <unistd.h>

#include <cstring>

#include "convert/convert.h"

namespace {

const char Labels[FieldCount][15] = {"unsigned dec  ", "unsigned hex  ", "unsigned bin  ",
                                     "signed dec    ", "signed hex    ", "signed bin    "};

char input[1 << 16];
char output[1 << 17];
size_t used = 0;
bool first = true;

void Flush() {
    for (size_t at = 0; at < used;) {
        const ssize_t n = write(STDOUT_FILENO, output + at, used - at);
        if (n <= 0) {
            _exit(1);
        }
        at += static_cast<size_t>(n);
    }
    used = 0;
}

void Convert(const char* line, size_t length) {
    char text[64];
    length = length < sizeof text ? length : sizeof text - 1;
    std::memcpy(text, line, length);
    text[length] = 0;
    const uint64_t value = ParseWide(0, text, length, 32);
    if (used > sizeof output - 1024) {
        Flush();
    }
    if (!first) {
        output[used++] = '\n';
    }
    first = false;
    for (int f = 0; f < FieldCount; ++f) {
        std::memcpy(output + used, Labels[f], 14);
        used += 14;
        used += static_cast<size_t>(FormatWide(f, value, 32, 0, output + used));
        output[used++] = '\n';
    }
}

} // namespace

int main() {
    size_t kept = 0;
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, input + kept, sizeof input - kept);
        if (n <= 0) {
            break;
        }
        const size_t end = kept + static_cast<size_t>(n);
        size_t begin = 0;
        for (const char* newline;
             (newline = static_cast<const char*>(std::memchr(input + begin, '\n', end - begin)));) {
            const size_t at = static_cast<size_t>(newline - input);
            Convert(input + begin, at - begin);
            begin = at + 1;
        }
        kept = end - begin;
        std::memmove(input, input + begin, kept);
    }
    Flush();
    return 0;
}
