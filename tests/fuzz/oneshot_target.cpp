// The one-shot mode's fuzz target: vantrel-term's command line and the lines of its standard
// input, any bytes, with an output that may fill up and an input that may fail to read. Checked
// for every input:
// - the outcome is the window, the help or the version text, a usage error (exit status 2) or
//   conversions that end with 0 or 1; 0 only when every value fitted and the output took it all;
// - every block on standard output reads back: its six lines are the six fields' texts of one
//   value, each parsed by its field's parser to that value and written by its formatter as shown;
// - with --field or --json every value has its line, of printable ASCII; a JSON line is one
//   object, and --field tells a value in error on standard error too;
// - every value has its block or its message, and a message is one line that starts with the
//   program's name and holds no control character (C0, DEL or C1, raw or in UTF-8) that a
//   terminal would act on; so does the message of a usage error;
// - a failed write or read is told, and the exit status is 1.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "front/term/oneshot.h"
#include "state/state.h"
#include "tests/fuzz/text.h"

namespace {

uint64_t inputsRun = 0;
uint64_t valuesRun = 0;

void Report() {
    std::fprintf(stderr, "oneshot fuzz: %llu inputs, %llu values\n",
                 static_cast<unsigned long long>(inputsRun),
                 static_cast<unsigned long long>(valuesRun));
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "\noneshot fuzz: %s\n", what.c_str());
    std::abort();
}

const char Program[] = "vantrel-term: ";
const char ReadFailed[] = "vantrel-term: could not read standard input: ";
const char WriteFailed[] = "vantrel-term: could not write the output: ";
const size_t LabelWidth = 14;

// A stream over memory: the input's bytes to read, with a read error after `failAt` of them;
// or an output that holds `room` bytes and fails every write from the one that would need more
// (a full disk).
struct Stream {
    std::string bytes;
    size_t at = 0;
    size_t failAt = SIZE_MAX;
    size_t room = SIZE_MAX;
    bool failed = false;
};

ssize_t ReadStream(void* cookie, char* buffer, size_t size) {
    Stream& s = *static_cast<Stream*>(cookie);
    if (s.at >= s.failAt) {
        s.failed = true;
        errno = EIO;
        return -1;
    }
    size_t n = s.bytes.size() - s.at;
    n = n < size ? n : size;
    n = s.failAt - s.at < n ? s.failAt - s.at : n;
    s.bytes.copy(buffer, n, s.at);
    s.at += n;
    return static_cast<ssize_t>(n);
}

ssize_t WriteStream(void* cookie, char* buffer, size_t size) {
    Stream& s = *static_cast<Stream*>(cookie);
    if (s.failed || s.bytes.size() + size > s.room) {
        s.failed = true;
        errno = ENOSPC;
        return -1;
    }
    s.bytes.append(buffer, size);
    return static_cast<ssize_t>(size);
}

term::Channel Open(Stream& stream, bool reading) {
    return term::Channel{reading ? ReadStream : WriteStream, &stream};
}

// The text holds no character that a terminal acts on; it may end in one newline.
void CheckShown(const std::string& text, const std::string& what) {
    for (size_t i = 0; i < text.size();) {
        uint32_t code = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        if (code >= 0x80 && !fuzz::DecodeUtf8(text, i, &code, &length)) {
            // Not UTF-8: a byte of an 8-bit character set, where 0x80 to 0x9F are C1.
            length = 1;
        }
        if (fuzz::IsControl(code) && !(code == '\n' && i + 1 == text.size())) {
            Fail(what + " " + fuzz::Quoted(text) + " holds the control character at byte " +
                 std::to_string(i));
        }
        i += length;
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            Fail("the output " + fuzz::Quoted(text) + " does not end in a newline");
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Every block of six lines reads back as one value; returns how many blocks there were.
size_t CheckBlocks(const std::string& out, const term::ConvertOptions& options) {
    const std::vector<std::string> lines = Lines(out);
    const size_t blockLines = FieldCount + 1; // the blank line after it included
    if (!lines.empty() && lines.size() % blockLines != FieldCount) {
        Fail("standard output holds " + std::to_string(lines.size()) +
             " lines, not blocks of six parted by blank lines");
    }
    for (size_t at = 0; at < lines.size(); at += blockLines) {
        if (at + FieldCount < lines.size() && !lines[at + FieldCount].empty()) {
            Fail("two blocks are not parted by a blank line");
        }
        uint64_t value = 0;
        for (int f = 0; f < FieldCount; ++f) {
            const std::string& line = lines[at + static_cast<size_t>(f)];
            if (line.size() <= LabelWidth || line[LabelWidth - 1] != ' ' ||
                line[LabelWidth] == ' ') {
                Fail("the line " + fuzz::Quoted(line) + " is no label and text");
            }
            const std::string text = line.substr(LabelWidth);
            State.parseError = 0;
            const uint64_t read = ParseWide(f, text.data(), text.size(), options.bits);
            if (State.parseError != 0 || (f > 0 && read != value)) {
                Fail("the line " + fuzz::Quoted(line) + " does not read back as the block's value");
            }
            value = read;
            char formatted[WideTextSize];
            FormatWide(f, value, options.bits, options.zeroFill ? 1 : 0, formatted);
            if (text != formatted) {
                Fail("the line " + fuzz::Quoted(line) + " is not what the field shows");
            }
        }
    }
    return (lines.size() + 1) / blockLines;
}

// The values that a conversion takes: the arguments, the first "-" standing for every line of
// standard input that holds more than blanks (the input has ended for any later one).
size_t ValueCount(const term::CommandLine& command, const std::string& input) {
    size_t count = 0;
    bool read = false;
    for (const std::string& value : command.values) {
        if (value != "-") {
            ++count;
            continue;
        }
        for (size_t at = 0; !read && at < input.size();) {
            size_t end = input.find('\n', at);
            end = end == std::string::npos ? input.size() : end;
            const std::string line = input.substr(at, end - at);
            count += line.find_first_not_of(" \t\r") != std::string::npos ? 1 : 0;
            at = end + 1;
        }
        read = true;
    }
    return count;
}

// A message about a value: it did not fit, it is no number for its field or it is too long.
bool AboutAValue(const std::string& line, int bits) {
    const std::string endings[] = {" field", " does not fit " + std::to_string(bits) + " bit",
                                   " is too long to be a number"};
    for (const std::string& e : endings) {
        if (line.size() >= e.size() && line.compare(line.size() - e.size(), e.size(), e) == 0) {
            return line.compare(sizeof Program - 1, 1, "\"") == 0;
        }
    }
    return false;
}

// The output of --field and --json: a line a value, each of printable ASCII; a JSON line one
// object, of a value that fitted or with its message. Returns how many values fitted.
size_t CheckLines(const std::string& out, const term::CommandLine& command, size_t* lines) {
    size_t fitted = 0;
    const std::vector<std::string> all = Lines(out);
    *lines = all.size();
    for (const std::string& line : all) {
        for (const char c : line) {
            if ((c < 0x20 || c > 0x7E) && c != '\t') {
                Fail("the line " + fuzz::Quoted(line) + " holds more than printable ASCII");
            }
        }
        if (command.output == term::CommandLine::Fields) {
            fitted += line.empty() ? 0 : 1;
            continue;
        }
        if (line.compare(0, 10, "{\"input\":\"") != 0 || line.back() != '}') {
            Fail("the line " + fuzz::Quoted(line) + " is no object of a value");
        }
        fitted += line.find(",\"fits\":true") != std::string::npos ? 1 : 0;
    }
    return fitted;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(Report);
    return 0;
}

// The input: a byte of flags (bit 0: standard input is a terminal; bit 1: the output is full
// after 16 bytes for each unit of the next byte; bit 2: reading fails after that many bytes of
// input), that byte, a byte for the number of arguments (up to 7), each argument ended by a NUL,
// then standard input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const uint8_t flags = size > 0 ? data[0] : 0;
    const size_t limit = size > 1 ? data[1] : 0;
    const size_t count = size > 2 ? data[2] % 8 : 0;
    size_t at = size < 3 ? size : 3;
    std::vector<std::string> arguments;
    while (arguments.size() < count && at < size) {
        size_t end = bytes.find('\0', at);
        end = end == std::string::npos ? size : end;
        arguments.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    Stream in;
    in.bytes = at < size ? bytes.substr(at) : std::string();
    if (flags & 4) {
        in.failAt = limit;
    }
    Stream out;
    if (flags & 2) {
        out.room = 16 * limit;
    }
    Stream err;

    const bool terminal = (flags & 1) != 0;
    const term::CommandLine command = term::ParseCommandLine(arguments, terminal);
    switch (command.action) {
        case term::CommandLine::Window:
            if (!terminal || !command.values.empty()) {
                Fail("the window is chosen without a terminal or with values");
            }
            break;
        case term::CommandLine::Help:
        case term::CommandLine::Version: {
            const std::string text =
                command.action == term::CommandLine::Help ? term::UsageText() : term::VersionText();
            if (text.empty() || text.back() != '\n') {
                Fail("the help or the version text does not end in a newline");
            }
            break;
        }
        case term::CommandLine::Usage:
            if (command.error.empty() || command.error.find('\n') != std::string::npos) {
                Fail("the usage error " + fuzz::Quoted(command.error) + " is not one line");
            }
            CheckShown(command.error, "the usage error");
            break;
        case term::CommandLine::Convert: {
            cookie_io_functions_t functions = {};
            functions.write = [](void* cookie, const char* buffer, size_t size) {
                static_cast<Stream*>(cookie)->bytes.append(buffer, size);
                return static_cast<ssize_t>(size);
            };
            std::FILE* errors = fopencookie(&err, "w", functions);
            if (!errors) {
                Fail("cannot make a stream");
            }
            const int status =
                term::RunConversions(command, Open(in, true), Open(out, false), errors);
            std::fclose(errors);
            if (status != 0 && status != 1) {
                Fail("the conversions ended with " + std::to_string(status));
            }
            size_t messages = 0;
            bool readTold = false;
            bool writeTold = false;
            for (const std::string& line : Lines(err.bytes)) {
                if (line.compare(0, sizeof Program - 1, Program) != 0) {
                    Fail("the message " + fuzz::Quoted(line) + " does not name the program");
                }
                CheckShown(line, "the message");
                if (AboutAValue(line, command.options.bits)) {
                    ++messages;
                } else if (line.compare(0, sizeof ReadFailed - 1, ReadFailed) == 0) {
                    readTold = true;
                } else if (line.compare(0, sizeof WriteFailed - 1, WriteFailed) == 0) {
                    writeTold = true;
                } else {
                    Fail("the message " + fuzz::Quoted(line) + " is about nothing known");
                }
            }
            // The run stops at the first failed write, so a read that would have failed after it
            // may never be made; every failure that happened is told.
            if (out.failed != writeTold || (readTold && !in.failed) ||
                (in.failed && !readTold && !out.failed)) {
                Fail(std::string("a read ") + (in.failed ? "failed" : "succeeded") +
                     " and a write " + (out.failed ? "failed" : "succeeded") + ", but " +
                     (readTold ? "" : "not ") + "the one and " + (writeTold ? "" : "not ") +
                     "the other was told");
            }
            const size_t values = ValueCount(command, in.bytes.substr(0, in.at));
            valuesRun += values;
            if (command.output == term::CommandLine::Blocks) {
                const size_t blocks = CheckBlocks(out.bytes, command.options);
                if (!in.failed && !out.failed && blocks + messages != values) {
                    Fail(std::to_string(values) + " values gave " + std::to_string(blocks) +
                         " blocks and " + std::to_string(messages) + " messages");
                }
            } else {
                size_t lines = 0;
                const size_t fitted = CheckLines(out.bytes, command, &lines);
                // --field tells each value in error on standard error too, --json in its object.
                const size_t told = command.output == term::CommandLine::Json ? 0 : lines - fitted;
                if (!out.failed && messages != told) {
                    Fail(std::to_string(lines - fitted) + " values in error gave " +
                         std::to_string(messages) + " messages");
                }
                messages = lines - fitted;
                if (!in.failed && !out.failed && lines != values) {
                    Fail(std::to_string(values) + " values gave " + std::to_string(lines) +
                         " lines");
                }
            }
            if ((status == 0) != (messages == 0 && !in.failed && !out.failed)) {
                Fail("the conversions ended with " + std::to_string(status) + " after " +
                     std::to_string(messages) + " values in error");
            }
            break;
        }
    }
    ++inputsRun;
    return 0;
}
