// One-shot conversion: the command line of vantrel-term, and numbers shown as the six fields
// would show them, with the program's own parsers and formatters and without a window.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "state/state.h"

namespace term {

// The widths that --bits takes.
constexpr int FewestBits = 1;
constexpr int MostBits = 64;

// A value longer than this is refused without being read.
constexpr size_t LongestValue = 4096;

struct ConvertOptions {
    int bits = 32;
    bool zeroFill = false; // the zero-filling box ticked
    int field = -1; // the field the value is read by, 0 to 5 in field order; -1 from the text
};

struct CommandLine {
    enum Action {
        Window,  // the converter window in this terminal
        Convert, // one-shot conversion of `values` (a "-" among them: standard input)
        Help,
        Version,
        Usage // a usage error, described in `error`
    } action = Window;
    // What is printed of each value: its six texts under their labels, a line of the texts of
    // `fields` parted by tabs, or a line of JSON.
    enum Output { Blocks, Fields, Json } output = Blocks;
    ConvertOptions options;
    std::vector<int> fields; // --field, in the order given; every field when none is given
    std::vector<std::string> values;
    std::string error;
};

// Reads the arguments after the program name. With no value and no option, standard input
// decides: the window on a terminal, else values read from it.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool inputIsTerminal);

// The text of --help and of --version, each ending in a newline.
std::string UsageText();
std::string VersionText();

// Writes `text` onto `out`. Returns the exit status: 0, or 1 with the message on `err` when it
// could not be written all.
int WriteText(const std::string& text, std::FILE* out, std::FILE* err);

struct Conversion {
    enum Outcome {
        Fitted,
        DoesNotFit, // the number is too big for the width
        NotANumber, // a character that the value may not hold, or no digit at all
        TooLong     // longer than LongestValue
    } outcome = NotANumber;
    int field = 0;      // the field the value was read by
    uint64_t value = 0; // Fitted: the bit pattern at the width
};

// One value, as the field reads it when the value is pasted over its whole text: a sign, the
// prefix of the field's radix, and the field's digits with one space or underscore at most
// between two of them. Blanks around the value are no part of it. Each field's text of a value
// that fitted is FormatWide's at the width and filling chosen.
Conversion Convert(const ConvertOptions& options, const char* value, size_t length);

// The message of a value that did not convert, without the program's name or a newline: the
// value in quotes, at most its first 64 bytes, every byte outside printable ASCII, the quote and
// the backslash written as \xNN.
std::string Message(const ConvertOptions& options, const Conversion& conversion, const char* value,
                    size_t length);

// Where the conversions read and write: read(2) or write(2) on a descriptor in the program,
// memory in the tests. `transfer` moves at most `size` bytes and returns how many it moved (0
// at the end of an input), or -1 with errno set.
struct Channel {
    ssize_t (*transfer)(void* context, char* bytes, size_t size);
    void* context;
};
Channel InputFrom(int descriptor);
Channel OutputTo(int descriptor);

// Converts every value (a "-" reads the input, one value a line) onto `out`, messages onto
// `err`. The output is held back until the input would be read again, a message is written, or
// the run ends, so a program that writes a value and waits gets its answer at once. Returns the
// exit status: 0 when every value fitted, 1 otherwise. A write that fails ends the run at once,
// with its message and the status 1.
int RunConversions(const CommandLine& command, Channel in, Channel out, std::FILE* err);

} // namespace term
