// One-shot conversion: the command line of vantrel-term, and numbers shown as the six fields
// would show them, with the program's own parsers and formatters and without a window.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace term {

struct ConvertOptions {
    int format = 2;        // index of the width: 0 8 bit, 1 16 bit, 2 32 bit
    bool zeroFill = false; // the zero-filling box ticked
    int field = -1;        // the field typed into, 0 to 5 in field order; -1 from the text
};

struct CommandLine {
    enum Action {
        Window,  // the converter window in this terminal
        Convert, // one-shot conversion of `values` (a "-" among them: standard input)
        Help,
        Version,
        Usage // a usage error, described in `error`
    } action = Window;
    ConvertOptions options;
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
        DoesNotFit, // the field shows the overflow: the number is too big for the width
        NotANumber  // the field would refuse a character of it, or there is no digit at all
    } outcome = NotANumber;
    // Fitted: the six lines of the fields; otherwise the message for standard error. Each line
    // ends in a newline.
    std::string text;
};

// One value, as if typed into its field of the window with the width and filling chosen.
Conversion ConvertValue(const ConvertOptions& options, const std::string& value);

// Converts every value (a "-" reads standard input, one value a line) onto `out`, messages onto
// `err`. Returns the exit status: 0 when every value fitted, 1 otherwise. A block that cannot be
// written ends the run at once, with its message and the status 1.
int RunConversions(const CommandLine& command, std::FILE* in, std::FILE* out, std::FILE* err);

} // namespace term
