// One-shot conversion. A text is taken as the field would take it typed key by key: a character
// the field refuses makes it no number for that field. The field's parser reads what it took,
// and every field's formatter writes what it then shows.
#include "front/term/oneshot.h"

#include <cerrno>
#include <cstring>

#include "convert/convert.h"
#include "front/term/screen.h"
#include "res/version.h"
#include "state/state.h"

namespace term {

namespace {

const char Program[] = "vantrel-term";

const char* const FieldNames[FieldCount] = {"udec", "uhex", "ubin", "sdec", "shex", "sbin"};
const char* const FieldLabels[FieldCount] = {"unsigned dec", "unsigned hex", "unsigned bin",
                                             "signed dec",   "signed hex",   "signed bin"};
const int LabelWidth = 14;

bool IsSigned(int field) {
    return field >= 3;
}

// "0x" before a hexadecimal and "0b" before a binary number, either case.
bool HasPrefix(const std::string& text, size_t at, char letter) {
    return text.size() >= at + 2 && text[at] == '0' &&
           (text[at + 1] == letter || text[at + 1] == letter - 'a' + 'A');
}

// The field a text goes into when none is named, and the text without its prefix.
int FieldOfText(const std::string& value, std::string* typed) {
    const bool negative = !value.empty() && value[0] == '-';
    const size_t at = negative ? 1 : 0;
    int field = 0;
    if (HasPrefix(value, at, 'x')) {
        field = 1;
    } else if (HasPrefix(value, at, 'b')) {
        field = 2;
    }
    *typed = field == 0 ? value : value.substr(0, at) + value.substr(at + 2);
    return negative ? field + 3 : field;
}

// A named field takes the prefix of its own radix too: neither 'x' nor 'b' can be a digit there.
std::string WithoutOwnPrefix(const std::string& value, int field) {
    const size_t at = IsSigned(field) && !value.empty() && value[0] == '-' ? 1 : 0;
    if ((FieldRadix[field] == 16 && HasPrefix(value, at, 'x')) ||
        (FieldRadix[field] == 2 && HasPrefix(value, at, 'b'))) {
        return value.substr(0, at) + value.substr(at + 2);
    }
    return value;
}

// The value as a message shows it: bytes a terminal would act on (the C0 controls, DEL and the
// C1 controls, on their own or in UTF-8) and bytes that are no character in UTF-8 are written
// as escapes.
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

bool TakeNumber(const std::string& text, int* out) {
    if (text == "8" || text == "16" || text == "32") {
        *out = text == "8" ? 0 : text == "16" ? 1 : 2;
        return true;
    }
    return false;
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

bool WriteBlock(const Conversion& conversion, bool* first, std::FILE* out) {
    if (!*first) {
        std::fputc('\n', out);
    }
    *first = false;
    std::fwrite(conversion.text.data(), 1, conversion.text.size(), out);
    return std::fflush(out) == 0 && !std::ferror(out);
}

int WriteFailed(std::FILE* err) {
    std::fprintf(err, "%s: could not write the output: %s\n", Program, std::strerror(errno));
    return 1;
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
        // --bits and --from take the next argument, or the text after '='.
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (name != "--bits" && name != "--from") {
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
            if (!TakeNumber(parameter, &command.options.format)) {
                return UsageError("--bits takes 8, 16 or 32, not " + Shown(parameter));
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
           "  --bits 8|16|32  the width (default 32)\n"
           "  --zero          zero filling: hexadecimal and binary at the full width\n"
           "  --from FIELD    the field the value is typed into: udec, uhex, ubin, sdec,\n"
           "                  shex or sbin. Without it, a leading - means a signed field;\n"
           "                  0x or 0X after it (or at the start) the hexadecimal field,\n"
           "                  0b or 0B the binary field, otherwise the decimal field.\n"
           "  --help          show this text\n"
           "  --version       show the version\n"
           "\n"
           "A value starting with - and a digit is a number, not an option.\n"
           "Exit status: 0 when every value fitted, 1 when one did not fit or was not a\n"
           "number for its field, 2 for a usage error.\n"
           "\n"
           "In the window: Ctrl+Q closes it, Alt+P shows the help, Ctrl+Z suspends it.\n";
}

std::string VersionText() {
    return VANTREL_TITLE "\n";
}

Conversion ConvertValue(const ConvertOptions& options, const std::string& value) {
    Conversion conversion;
    std::string typed;
    const int field = options.field >= 0 ? options.field : FieldOfText(value, &typed);
    if (options.field >= 0) {
        typed = WithoutOwnPrefix(value, field);
    }
    // Key by key, as the window takes them: the input filter passes the digits of the field's
    // radix, and a minus sign only at the start of a signed field. After each character the
    // field's text is parsed and, when it fits, written again by the field's formatter, so a
    // later character follows the text as the field shows it: "-0" shows as "0", and "-07" ends
    // as 7. A text that does not fit stays as typed.
    std::string shown;
    uint32_t number = 0;
    bool fits = true;
    char formatted[OutputTextSize];
    for (const char c : typed) {
        if (!FieldTakesCharacter(field, static_cast<unsigned char>(c),
                                 static_cast<uint32_t>(shown.size()))) {
            shown.clear();
            break;
        }
        shown += c;
        number = FieldParsers[field](shown.c_str(), static_cast<uint32_t>(options.format));
        fits = State.parseError == 0;
        State.parseError = 0;
        if (fits && shown != "-") {
            FieldFormatters[field](number, formatted, options.format, options.zeroFill ? 1 : 0);
            shown = formatted;
        }
    }
    if (shown.empty() || shown == "-") {
        conversion.outcome = Conversion::NotANumber;
        conversion.text = std::string(Program) + ": " + Shown(value) + " is not a number for the " +
                          FieldLabels[field] + " field\n";
        return conversion;
    }
    if (!fits) {
        conversion.outcome = Conversion::DoesNotFit;
        conversion.text = std::string(Program) + ": " + Shown(value) + " does not fit " +
                          FormatNames[options.format] + "\n";
        return conversion;
    }
    conversion.outcome = Conversion::Fitted;
    for (int f = 0; f < FieldCount; ++f) {
        FieldFormatters[f](number, formatted, options.format, options.zeroFill ? 1 : 0);
        std::string label = FieldLabels[f];
        label.resize(LabelWidth, ' ');
        conversion.text += label + formatted + "\n";
    }
    return conversion;
}

int WriteText(const std::string& text, std::FILE* out, std::FILE* err) {
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fflush(out) == 0 && !std::ferror(out) ? 0 : WriteFailed(err);
}

int RunConversions(const CommandLine& command, std::FILE* in, std::FILE* out, std::FILE* err) {
    int status = 0;
    bool first = true;
    // False once a block could not be written.
    auto convert = [&](const std::string& value) {
        const Conversion conversion = ConvertValue(command.options, value);
        if (conversion.outcome == Conversion::Fitted) {
            return WriteBlock(conversion, &first, out);
        }
        std::fputs(conversion.text.c_str(), err);
        status = 1;
        return true;
    };
    for (const std::string& value : command.values) {
        if (value != "-") {
            if (!convert(value)) {
                return WriteFailed(err);
            }
            continue;
        }
        // One value a line; blank lines are skipped, and so are the spaces and the carriage
        // return around a value.
        std::string line;
        for (int c; (c = std::fgetc(in)) != EOF || !line.empty();) {
            if (c != '\n' && c != EOF) {
                line += static_cast<char>(c);
                continue;
            }
            const size_t begin = line.find_first_not_of(" \t\r");
            if (begin != std::string::npos &&
                !convert(line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1))) {
                return WriteFailed(err);
            }
            line.clear();
            if (c == EOF) {
                break;
            }
        }
        if (std::ferror(in)) {
            std::fprintf(err, "%s: could not read standard input: %s\n", Program,
                         std::strerror(errno));
            status = 1;
        }
    }
    return status;
}

} // namespace term
