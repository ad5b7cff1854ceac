// One-shot conversion. A value is read as its field reads a text pasted over its whole text: the
// field's parser takes it at once. What a value may hold is checked first, with the rule of the
// input filter for the field's characters, so that a text the field would not read as meant is an
// error, never another number. Every field's formatter then writes what it shows.
#include "front/term/oneshot.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "front/term/screen.h"
#include "res/version.h"

namespace term {

namespace {

const char Program[] = "vantrel-term";

const char* const FieldNames[FieldCount] = {"udec", "uhex", "ubin", "sdec", "shex", "sbin"};
const char* const FieldLabels[FieldCount] = {"unsigned dec", "unsigned hex", "unsigned bin",
                                             "signed dec",   "signed hex",   "signed bin"};
// The labels of a block, each as wide as the widest and a space.
constexpr size_t LabelWidth = 14;
const char BlockLabels[FieldCount][LabelWidth + 1] = {"unsigned dec  ", "unsigned hex  ",
                                                      "unsigned bin  ", "signed dec    ",
                                                      "signed hex    ", "signed bin    "};

// Bytes of a value that a message shows; the rest of it is cut off with an ellipsis.
constexpr size_t ShownBytes = 64;

// A line of standard input longer than this is a value too long, whatever it holds.
constexpr size_t LongestLine = 2 * LongestValue;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// "0x" or "0X" at `at` for `letter` 'x', "0b" or "0B" for 'b'.
bool HasPrefix(const char* text, size_t length, size_t at, char letter) {
    return length >= at + 2 && text[at] == '0' && (text[at + 1] | 0x20) == letter;
}

// The field a value is read by when none is named: a leading '-' means a signed field, and the
// prefix after it the radix.
int FieldOfText(const char* value, size_t length) {
    const size_t at = length > 0 && value[0] == '-' ? 1 : 0;
    const int radix = HasPrefix(value, length, at, 'x')   ? 1
                      : HasPrefix(value, length, at, 'b') ? 2
                                                          : 0;
    return at != 0 ? radix + 3 : radix;
}

// What each byte is after the start of a value of a field: one of its digits, a separator, or
// neither. Made for a field when it first reads a value, from the input filter's rule for the
// field's characters.
enum ByteKind : uint8_t { Other, Digit, Separator };

const uint8_t* KindsOf(int field) {
    static uint8_t kinds[FieldCount][256];
    static bool made[FieldCount];
    if (!made[field]) {
        for (uint32_t c = 0; c < 256; ++c) {
            kinds[field][c] = FieldTakesCharacter(field, c, 1) ? Digit
                              : c == ' ' || c == '_'           ? Separator
                                                               : Other;
        }
        made[field] = true;
    }
    return kinds[field];
}

void Trim(const char** value, size_t* length) {
    while (*length > 0 && IsBlank(**value)) {
        ++*value;
        --*length;
    }
    while (*length > 0 && IsBlank((*value)[*length - 1])) {
        --*length;
    }
}

// An argument as a usage error shows it: bytes a terminal would act on (the C0 controls, DEL and
// the C1 controls, on their own or in UTF-8) and bytes that are no character in UTF-8 are
// written as escapes.
std::string Shown(const std::string& value) {
    static const char Hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if ((c >= 0x20 && c < 0x7F) || (length > 1 && IsPrintableGlyph(value.substr(i, length)))) {
            out.append(value, i, length);
            i += length;
            continue;
        }
        out += "\\x";
        out += Hex[c >> 4];
        out += Hex[c & 15];
        ++i;
    }
    return out;
}

// --bits: a number of bits as written, with no sign, blank or leading zero.
bool TakeBits(const std::string& text, int* bits) {
    if (text.empty() || text.size() > 2 || text[0] == '0') {
        return false;
    }
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        n = 10 * n + (c - '0');
    }
    if (n < FewestBits || n > MostBits) {
        return false;
    }
    *bits = n;
    return true;
}

// --field: one name or a comma list, added to `fields`; false at a name that is none.
bool TakeFields(const std::string& list, std::vector<int>* fields, std::string* wrong) {
    for (size_t at = 0;;) {
        const size_t comma = list.find(',', at);
        const std::string name = list.substr(at, comma == std::string::npos ? comma : comma - at);
        int field = -1;
        for (int f = 0; f < FieldCount; ++f) {
            if (name == FieldNames[f]) {
                field = f;
            }
        }
        if (field < 0) {
            *wrong = name;
            return false;
        }
        fields->push_back(field);
        if (comma == std::string::npos) {
            return true;
        }
        at = comma + 1;
    }
}

// An argument that starts with '-' and a digit is a negative number, not an option.
bool IsNegativeNumber(const std::string& argument) {
    return argument.size() >= 2 && argument[0] == '-' && argument[1] >= '0' && argument[1] <= '9';
}

CommandLine UsageError(const std::string& error) {
    CommandLine command;
    command.action = CommandLine::Usage;
    command.error = error;
    return command;
}

int WriteFailed(std::FILE* err, int error) {
    std::fprintf(err, "%s: could not write the output: %s\n", Program, std::strerror(error));
    return 1;
}

ssize_t ReadDescriptor(void* context, char* bytes, size_t size) {
    return read(static_cast<int>(reinterpret_cast<intptr_t>(context)), bytes, size);
}

ssize_t WriteDescriptor(void* context, char* bytes, size_t size) {
    return write(static_cast<int>(reinterpret_cast<intptr_t>(context)), bytes, size);
}

// The output of a run, held back in one buffer. Every record is at most RecordSize bytes and
// starts with the buffer flushed when less is free.
class Output {
  public:
    static constexpr size_t RecordSize = 8 * LongestValue;

    Output(Channel channel, char* buffer, size_t size)
        : channel_(channel), buffer_(buffer), size_(size) {}

    // False once a write has failed; `Error` is then its errno.
    bool Flush() {
        for (size_t at = 0; at < used_ && error_ == 0;) {
            const ssize_t n = channel_.transfer(channel_.context, buffer_ + at, used_ - at);
            if (n > 0) {
                at += static_cast<size_t>(n);
            } else if (n == 0 || errno != EINTR) {
                error_ = n == 0 ? EIO : errno;
            }
        }
        used_ = 0;
        return error_ == 0;
    }
    int Error() const { return error_; }

    bool StartRecord() { return used_ <= size_ - RecordSize || Flush(); }

    void Put(char c) { buffer_[used_++] = c; }
    void Put(const char* text, size_t length) {
        std::memcpy(buffer_ + used_, text, length);
        used_ += length;
    }
    template <size_t N>
    void Put(const char (&text)[N]) {
        Put(text, N - 1);
    }
    // The text of field `field`, written where it goes.
    void PutText(int field, uint64_t value, const ConvertOptions& options) {
        used_ += static_cast<size_t>(
            FormatWide(field, value, options.bits, options.zeroFill ? 1 : 0, buffer_ + used_));
    }
    // A JSON string of `length` bytes: printable ASCII as it is, every other byte as the
    // character of its value (\u00XX), so that the bytes can be had back.
    void PutJsonString(const char* text, size_t length) {
        static const char Hex[] = "0123456789abcdef";
        Put('"');
        for (size_t i = 0; i < length; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c == '"' || c == '\\') {
                Put('\\');
                Put(static_cast<char>(c));
            } else if (c >= 0x20 && c < 0x7F) {
                Put(static_cast<char>(c));
            } else {
                const char escaped[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 15]};
                Put(escaped, sizeof escaped);
            }
        }
        Put('"');
    }

  private:
    Channel channel_;
    char* const buffer_;
    const size_t size_;
    size_t used_ = 0;
    int error_ = 0;
};

// Runs one value into its record; the exit status so far is `status`.
class Run {
  public:
    Run(const CommandLine& command, Output& out, std::FILE* err)
        : command_(command), out_(out), err_(err) {
        if (command.fields.empty()) {
            for (int f = 0; f < FieldCount; ++f) {
                fields_[fieldCount_++] = f;
            }
        }
        for (const int f : command.fields) {
            if (fieldCount_ < MostFields) {
                fields_[fieldCount_++] = f;
            }
        }
    }

    // False once the output has failed.
    bool Value(const char* value, size_t length) {
        if (!out_.StartRecord()) {
            return false;
        }
        const Conversion conversion = Convert(command_.options, value, length);
        if (conversion.outcome != Conversion::Fitted) {
            status_ = 1;
        }
        switch (command_.output) {
            case CommandLine::Blocks:
                if (conversion.outcome != Conversion::Fitted) {
                    return Tell(conversion, value, length);
                }
                if (!first_) {
                    out_.Put('\n');
                }
                for (int f = 0; f < FieldCount; ++f) {
                    out_.Put(BlockLabels[f]);
                    out_.PutText(f, conversion.value, command_.options);
                    out_.Put('\n');
                }
                break;
            case CommandLine::Fields:
                if (conversion.outcome != Conversion::Fitted) {
                    out_.Put('\n');
                    return Tell(conversion, value, length);
                }
                for (int i = 0; i < fieldCount_; ++i) {
                    if (i > 0) {
                        out_.Put('\t');
                    }
                    out_.PutText(fields_[i], conversion.value, command_.options);
                }
                out_.Put('\n');
                break;
            case CommandLine::Json:
                PutJson(conversion, value, length);
                break;
        }
        first_ = false;
        return true;
    }

    // Before the input is read again: what is held back goes out.
    bool Flush() { return out_.Flush(); }

    void ReadFailed(int error) {
        if (out_.Flush()) {
            std::fprintf(err_, "%s: could not read standard input: %s\n", Program,
                         std::strerror(error));
        }
        status_ = 1;
    }

    int Status() const { return status_; }

  private:
    static constexpr int MostFields = 64;

    // A value's message on standard error, after the output so far.
    bool Tell(const Conversion& conversion, const char* value, size_t length) {
        if (!out_.Flush()) {
            return false;
        }
        const std::string message = Message(command_.options, conversion, value, length);
        std::fprintf(err_, "%s: %s\n", Program, message.c_str());
        return true;
    }

    void PutJson(const Conversion& conversion, const char* value, size_t length) {
        Trim(&value, &length);
        const ConvertOptions& options = command_.options;
        out_.Put("{\"input\":");
        out_.PutJsonString(value, length < LongestValue + 1 ? length : LongestValue + 1);
        out_.Put(",\"field\":\"");
        out_.Put(FieldNames[conversion.field], 4);
        out_.Put("\",\"bits\":");
        char bits[2] = {static_cast<char>('0' + options.bits / 10),
                        static_cast<char>('0' + options.bits % 10)};
        out_.Put(bits + (options.bits < 10 ? 1 : 0), options.bits < 10 ? 1 : 2);
        if (options.zeroFill) {
            out_.Put(",\"zero\":true");
        } else {
            out_.Put(",\"zero\":false");
        }
        if (conversion.outcome != Conversion::Fitted) {
            out_.Put(",\"fits\":false,\"error\":");
            const std::string message = Message(options, conversion, value, length);
            out_.PutJsonString(message.data(), message.size());
            out_.Put("}\n");
            return;
        }
        out_.Put(",\"fits\":true");
        for (int i = 0; i < fieldCount_; ++i) {
            const int f = fields_[i];
            out_.Put(",\"");
            out_.Put(FieldNames[f], 4);
            out_.Put("\":\"");
            out_.PutText(f, conversion.value, options);
            out_.Put('"');
        }
        out_.Put("}\n");
    }

    const CommandLine& command_;
    Output& out_;
    std::FILE* err_;
    int fields_[MostFields] = {};
    int fieldCount_ = 0;
    bool first_ = true;
    int status_ = 0;
};

// A line of standard input: the value it holds, or nothing when it is blank.
bool Line(const char* line, size_t length, Run& run) {
    Trim(&line, &length);
    return length == 0 || run.Value(line, length);
}

// Standard input, one value a line: reads in blocks, and gives each line that holds more than
// blanks to `run`. False once the output has failed.
bool ReadLines(Channel in, Run& run) {
    static char buffer[8 * LongestLine];
    size_t begin = 0;      // the line's first byte
    size_t scanned = 0;    // no newline before this
    size_t end = 0;        // the bytes read
    bool skipping = false; // in a line too long, already told
    for (bool ended = false;;) {
        const char* newline =
            static_cast<const char*>(std::memchr(buffer + scanned, '\n', end - scanned));
        if (newline != nullptr) {
            const size_t next = static_cast<size_t>(newline - buffer) + 1;
            if (!skipping && !Line(buffer + begin, next - 1 - begin, run)) {
                return false;
            }
            skipping = false;
            begin = scanned = next;
            continue;
        }
        if (!skipping && end - begin > LongestLine) {
            if (!Line(buffer + begin, end - begin, run)) {
                return false;
            }
            skipping = true;
        }
        if (skipping) {
            begin = end;
        }
        scanned = end;
        if (ended) {
            return skipping || begin == end || Line(buffer + begin, end - begin, run);
        }
        std::memmove(buffer, buffer + begin, end - begin);
        scanned -= begin;
        end -= begin;
        begin = 0;
        if (!run.Flush()) {
            return false;
        }
        const ssize_t n = in.transfer(in.context, buffer + end, sizeof buffer - end);
        if (n > 0) {
            end += static_cast<size_t>(n);
        } else if (n == 0) {
            ended = true;
        } else if (errno != EINTR) {
            run.ReadFailed(errno);
            return true;
        }
    }
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool inputIsTerminal) {
    CommandLine command;
    bool optionSeen = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-' ||
            IsNegativeNumber(argument)) {
            command.values.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            command.action = CommandLine::Help;
            return command;
        }
        if (argument == "--version") {
            command.action = CommandLine::Version;
            return command;
        }
        optionSeen = true;
        if (argument == "--zero") {
            command.options.zeroFill = true;
            continue;
        }
        if (argument == "--json") {
            command.output = CommandLine::Json;
            continue;
        }
        // --bits, --from and --field take the next argument, or the text after '='.
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (name != "--bits" && name != "--from" && name != "--field") {
            return UsageError("unknown option " + Shown(argument));
        }
        std::string parameter;
        if (equals != std::string::npos) {
            parameter = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            parameter = arguments[++i];
        } else {
            return UsageError(name + " needs a value");
        }
        if (name == "--bits") {
            if (!TakeBits(parameter, &command.options.bits)) {
                return UsageError("--bits takes a number from 1 to 64, not " + Shown(parameter));
            }
            continue;
        }
        if (name == "--field") {
            std::string wrong;
            if (!TakeFields(parameter, &command.fields, &wrong)) {
                return UsageError("--field takes udec, uhex, ubin, sdec, shex or sbin, not " +
                                  Shown(wrong));
            }
            continue;
        }
        command.options.field = -1;
        for (int f = 0; f < FieldCount; ++f) {
            if (parameter == FieldNames[f]) {
                command.options.field = f;
            }
        }
        if (command.options.field < 0) {
            return UsageError("--from takes udec, uhex, ubin, sdec, shex or sbin, not " +
                              Shown(parameter));
        }
    }
    if (command.output != CommandLine::Json && !command.fields.empty()) {
        command.output = CommandLine::Fields;
    }
    if (command.values.empty()) {
        if (inputIsTerminal) {
            if (optionSeen) {
                return UsageError("no value to convert");
            }
            return command;
        }
        command.values.push_back("-");
    }
    command.action = CommandLine::Convert;
    return command;
}

std::string UsageText() {
    return "Usage: vantrel-term                    the converter window in this terminal\n"
           "       vantrel-term [OPTION]... [--] VALUE...\n"
           "       vantrel-term [OPTION]... [-]    values from standard input, one a line\n"
           "\n"
           "Shows each VALUE as the converter's six fields show it: unsigned and signed,\n"
           "decimal, hexadecimal and binary. Without a VALUE, and with standard input not\n"
           "a terminal, the values are read from standard input; so they are for a VALUE -.\n"
           "\n"
           "  --bits N        the width, 1 to 64 bits (default 32)\n"
           "  --zero          zero filling: hexadecimal and binary at the full width\n"
           "  --from FIELD    the field that reads the value: udec, uhex, ubin, sdec,\n"
           "                  shex or sbin. Without it, a leading - means a signed field;\n"
           "                  0x or 0X after it (or at the start) the hexadecimal field,\n"
           "                  0b or 0B the binary field, otherwise the decimal field.\n"
           "  --field FIELD   print only this field's text; again, or FIELD,FIELD, for\n"
           "                  more, parted by tabs on one line a value\n"
           "  --json          print each value as one line of JSON\n"
           "  --help          show this text\n"
           "  --version       show the version\n"
           "\n"
           "A value holds the digits of its field, with - first in a signed field, the\n"
           "field's 0x or 0b after it, and one space or _ at most between two digits.\n"
           "A value starting with - and a digit is a number, not an option.\n"
           "Exit status: 0 when every value fitted (and when there was none), 1 when one\n"
           "did not fit or was not a number for its field, or the output failed, 2 for a\n"
           "usage error.\n"
           "\n"
           "In the window: Ctrl+Q closes it, Alt+P shows the help, Ctrl+Z suspends it.\n";
}

std::string VersionText() {
    return VANTREL_TITLE "\n";
}

int WriteText(const std::string& text, std::FILE* out, std::FILE* err) {
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fflush(out) == 0 && !std::ferror(out) ? 0 : WriteFailed(err, errno);
}

Conversion Convert(const ConvertOptions& options, const char* value, size_t length) {
    Trim(&value, &length);
    Conversion conversion;
    const int field = options.field >= 0 ? options.field : FieldOfText(value, length);
    conversion.field = field;
    if (length > LongestValue) {
        conversion.outcome = Conversion::TooLong;
        return conversion;
    }
    // What the parser is given: the sign and the digits.
    char digits[LongestValue + 1];
    size_t kept = 0;
    size_t at = 0;
    if (length > 0 && value[0] == '-') {
        if (!FieldTakesCharacter(field, '-', 0)) {
            return conversion;
        }
        digits[kept++] = '-';
        at = 1;
    }
    const uint32_t radix = FieldRadix[field];
    if ((radix == 16 && HasPrefix(value, length, at, 'x')) ||
        (radix == 2 && HasPrefix(value, length, at, 'b'))) {
        at += 2;
    }
    // A separator stands between two digits.
    const uint8_t* const kind = KindsOf(field);
    bool afterDigit = false;
    for (; at < length; ++at) {
        const char c = value[at];
        const uint8_t k = kind[static_cast<unsigned char>(c)];
        if (k == Digit) {
            digits[kept++] = c;
            afterDigit = true;
            continue;
        }
        if (k != Separator || !afterDigit) {
            return conversion;
        }
        afterDigit = false;
    }
    if (!afterDigit) {
        return conversion;
    }
    digits[kept] = 0;
    conversion.value = ParseWide(field, digits, kept, options.bits);
    const bool fits = State.parseError == 0;
    State.parseError = 0;
    if (!fits) {
        conversion.outcome = Conversion::DoesNotFit;
        return conversion;
    }
    conversion.outcome = Conversion::Fitted;
    return conversion;
}

std::string Message(const ConvertOptions& options, const Conversion& conversion, const char* value,
                    size_t length) {
    static const char Hex[] = "0123456789abcdef";
    Trim(&value, &length);
    std::string message = "\"";
    for (size_t i = 0; i < length && i < ShownBytes; ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            message += static_cast<char>(c);
        } else {
            message += "\\x";
            message += Hex[c >> 4];
            message += Hex[c & 15];
        }
    }
    if (length > ShownBytes) {
        message += "...";
    }
    message += '"';
    switch (conversion.outcome) {
        case Conversion::DoesNotFit:
            return message + " does not fit " + std::to_string(options.bits) + " bit";
        case Conversion::TooLong:
            return message + " is too long to be a number";
        case Conversion::NotANumber:
        case Conversion::Fitted:
            break;
    }
    return message + " is not a number for the " + FieldLabels[conversion.field] + " field";
}

Channel InputFrom(int descriptor) {
    return Channel{ReadDescriptor, reinterpret_cast<void*>(static_cast<intptr_t>(descriptor))};
}

Channel OutputTo(int descriptor) {
    return Channel{WriteDescriptor, reinterpret_cast<void*>(static_cast<intptr_t>(descriptor))};
}

int RunConversions(const CommandLine& command, Channel in, Channel out, std::FILE* err) {
    static char buffer[4 * Output::RecordSize];
    Output output(out, buffer, sizeof buffer);
    Run run(command, output, err);
    bool reading = false; // standard input has been read to its end
    for (const std::string& value : command.values) {
        const bool fine = value != "-" ? run.Value(value.data(), value.size())
                          : reading    ? true
                                       : ReadLines(in, run);
        reading = reading || value == "-";
        if (!fine) {
            return WriteFailed(err, output.Error());
        }
    }
    if (!output.Flush()) {
        return WriteFailed(err, output.Error());
    }
    return run.Status();
}

} // namespace term
