// One-shot conversion: every field, width and filling typed into the running program on the
// stand-in and compared with what the one-shot mode writes; the command line and exit statuses.
#include <gtest/gtest.h>

#include <standin.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "front/term/oneshot.h"
#include "res/resource.h"
#include "res/version.h"
#include "state/state.h"
#include "tests/scenario/program.h"

namespace {

// What the window shows after `text` was typed, character by character at the end of its text,
// into the field with the width and filling set.
struct Window {
    std::vector<std::string> fields;
    bool overflow = false;
    bool refused = false; // the field beeped at a character and did not take it
};

Window TypeIntoWindow(int field, int format, bool zeroFill, const std::string& text) {
    program::Reset();
    Window window;
    std::vector<std::function<void()>> steps;
    steps.push_back(
        [=] { standin::ChooseComboItem(standin::Control(State.dialog, IDC_FORMAT), format); });
    if (zeroFill) {
        steps.push_back([] {
            HWND box = standin::Control(State.dialog, IDC_ZERO_FILL);
            standin::Click(box, standin::Centre(box));
        });
    }
    steps.push_back(
        [=] { standin::ClickEdit(standin::Control(State.dialog, IDC_FIELD_FIRST + field), 0); });
    // A character is handled once the step that typed it has returned: the next step sees
    // whether it beeped without the caption turning to the overflow (which beeps too).
    size_t beeps = 0;
    bool overflow = false;
    auto lastRefused = [&] {
        return standin::Beeps().size() > beeps && overflow == (State.overflowShown != 0);
    };
    for (char c : text) {
        steps.push_back([&, c] {
            window.refused = window.refused || lastRefused();
            beeps = standin::Beeps().size();
            overflow = State.overflowShown != 0;
            // A number is typed at the end of the field's text. With zero filling a hexadecimal
            // or binary field holds the caret where it was while the digits shift in from the
            // right, so it must be put back at the end after the first digit of an empty field.
            standin::PressKey(VK_END);
            standin::TypeCharacter(static_cast<BYTE>(c));
        });
    }
    steps.push_back([&] {
        window.refused = window.refused || (!text.empty() && lastRefused());
        for (int f = 0; f < FieldCount; ++f) {
            window.fields.push_back(
                standin::Text(standin::Control(State.dialog, IDC_FIELD_FIRST + f)));
        }
        window.overflow = standin::Text(State.dialog) != VANTREL_TITLE;
    });
    program::Play(steps);
    program::Reset();
    return window;
}

const char* const Labels[FieldCount] = {"unsigned dec  ", "unsigned hex  ", "unsigned bin  ",
                                        "signed dec    ", "signed hex    ", "signed bin    "};

TEST(OneShotTest, EveryFieldWidthAndFillingShowsWhatTheWindowShows) {
    // Per radix: small and edge numbers of every width, leading zeros, numbers too big for one
    // width or for all, lower-case digits, and characters the field refuses.
    const std::vector<std::string> decimal = {
        "0",           "7",          "007",        "127",        "128",
        "255",         "256",        "32767",      "32768",      "65535",
        "65536",       "2147483647", "2147483648", "4294967295", "4294967296",
        "99999999999", "12a",        "1 2",        "+1",         ""};
    const std::vector<std::string> hex = {
        "0",        "7",         "0007",         "7F",   "80",    "fb",       "FF",
        "100",      "7FFF",      "8000",         "FFFF", "10000", "7fffffff", "80000000",
        "FFFFFFFF", "100000000", "0000000000FF", "1g",   "0x1",   ""};
    const std::vector<std::string> binary = {"0",
                                             "1",
                                             "0001",
                                             "1111111",
                                             "10000000",
                                             "11111111",
                                             "100000000",
                                             "0000000011111111",
                                             std::string(15, '1'),
                                             "1" + std::string(15, '0'),
                                             std::string(16, '1'),
                                             "1" + std::string(16, '0'),
                                             std::string(31, '1'),
                                             "1" + std::string(31, '0'),
                                             std::string(32, '1'),
                                             "1" + std::string(32, '0'),
                                             "12",
                                             "0b1",
                                             ""};
    const std::vector<std::string>* byRadix[FieldCount] = {&decimal, &hex, &binary,
                                                           &decimal, &hex, &binary};
    for (int field = 0; field < FieldCount; ++field) {
        std::vector<std::string> values = *byRadix[field];
        if (field >= 3) {
            // In a signed field the minus sign is taken first, and refused anywhere else.
            std::vector<std::string> negative;
            for (const std::string& v : values) {
                negative.push_back("-" + v);
            }
            values.insert(values.end(), negative.begin(), negative.end());
            values.push_back("1-");
            values.push_back("--1");
        } else {
            values.push_back("-1");
        }
        for (int format = 0; format < FormatCount; ++format) {
            for (bool zeroFill : {false, true}) {
                for (const std::string& value : values) {
                    const std::string what = value + " into field " + std::to_string(field) +
                                             " at format " + std::to_string(format) +
                                             (zeroFill ? " filled" : "");
                    term::ConvertOptions options;
                    options.field = field;
                    options.format = format;
                    options.zeroFill = zeroFill;
                    const term::Conversion got = term::ConvertValue(options, value);
                    // "0x" and "0b" before the digits of their own radix are dropped, so the
                    // window is given the digits alone.
                    const size_t at = field >= 3 && value[0] == '-' ? 1 : 0;
                    const std::string own = field % 3 == 1 ? "0x" : field % 3 == 2 ? "0b" : "";
                    const std::string typed = !own.empty() && value.compare(at, 2, own) == 0
                                                  ? value.substr(0, at) + value.substr(at + 2)
                                                  : value;
                    const Window window = TypeIntoWindow(field, format, zeroFill, typed);
                    const bool digits = typed.find_first_not_of('-') != std::string::npos;
                    if (window.refused || !digits) {
                        EXPECT_EQ(term::Conversion::NotANumber, got.outcome) << what;
                        EXPECT_NE(std::string::npos, got.text.find("is not a number for")) << what;
                        continue;
                    }
                    if (window.overflow) {
                        EXPECT_EQ(term::Conversion::DoesNotFit, got.outcome) << what;
                        EXPECT_EQ("vantrel-term: " + value + " does not fit " +
                                      FormatNames[format] + "\n",
                                  got.text)
                            << what;
                        continue;
                    }
                    std::string shown;
                    char formatted[OutputTextSize];
                    // The six fields are the formatters' texts of the number the active field
                    // shows.
                    const uint32_t number =
                        FieldParsers[field](window.fields[field].c_str(), format);
                    for (int f = 0; f < FieldCount; ++f) {
                        EXPECT_NE("", window.fields[f]) << what;
                        FieldFormatters[f](number, formatted, format, zeroFill);
                        EXPECT_EQ(formatted, window.fields[f]) << what << ", field " << f;
                        shown += Labels[f] + window.fields[f] + "\n";
                    }
                    EXPECT_EQ(term::Conversion::Fitted, got.outcome) << what;
                    EXPECT_EQ(shown, got.text) << what;
                }
            }
        }
    }
}

TEST(OneShotTest, TheFieldFollowsTheSignAndThePrefix) {
    struct Case {
        const char* value;
        int field;
        const char* typed;
    } cases[] = {
        {"251", 0, "251"},   {"0xfb", 1, "fb"}, {"0XFB", 1, "FB"}, {"0b101", 2, "101"},
        {"0B101", 2, "101"}, {"-5", 3, "-5"},   {"-0x5", 4, "-5"}, {"-0b101", 5, "-101"},
        {"0x", 1, ""},       {"-", 3, "-"},     {"0x-5", 1, "-5"}, {"00x5", 0, "00x5"},
        {"b101", 0, "b101"}, {"--5", 3, "--5"}, {"-0b", 5, "-"},   {"0b0x1", 2, "0x1"},
    };
    for (const Case& c : cases) {
        for (int format = 0; format < FormatCount; ++format) {
            term::ConvertOptions detected;
            detected.format = format;
            term::ConvertOptions named = detected;
            named.field = c.field;
            const term::Conversion got = term::ConvertValue(detected, c.value);
            const term::Conversion want = term::ConvertValue(named, c.typed);
            EXPECT_EQ(want.outcome, got.outcome) << c.value;
            if (want.outcome == term::Conversion::Fitted) {
                EXPECT_EQ(want.text, got.text) << c.value;
            }
        }
    }
}

TEST(OneShotTest, TheExampleOfTheUsage) {
    term::ConvertOptions options;
    options.format = 0;
    EXPECT_EQ("unsigned dec  251\n"
              "unsigned hex  FB\n"
              "unsigned bin  11111011\n"
              "signed dec    -5\n"
              "signed hex    -5\n"
              "signed bin    -101\n",
              term::ConvertValue(options, "-5").text);
    options.zeroFill = true;
    EXPECT_EQ("unsigned dec  251\n"
              "unsigned hex  FB\n"
              "unsigned bin  11111011\n"
              "signed dec    -5\n"
              "signed hex    -05\n"
              "signed bin    -00000101\n",
              term::ConvertValue(options, "-5").text);
}

TEST(OneShotTest, TheCommandLine) {
    using term::CommandLine;
    struct Case {
        std::vector<std::string> arguments;
        bool terminal;
        CommandLine::Action action;
        std::vector<std::string> values;
        int format;
        bool zeroFill;
        int field;
    } cases[] = {
        {{}, true, CommandLine::Window, {}, 2, false, -1},
        {{}, false, CommandLine::Convert, {"-"}, 2, false, -1},
        {{"--bits", "8", "--", "-5"}, true, CommandLine::Convert, {"-5"}, 0, false, -1},
        {{"--bits=16", "--zero", "7", "-", "9"},
         true,
         CommandLine::Convert,
         {"7", "-", "9"},
         1,
         true,
         -1},
        {{"--from", "shex", "-5"}, true, CommandLine::Convert, {"-5"}, 2, false, 4},
        {{"--from=ubin", "--bits", "32"}, false, CommandLine::Convert, {"-"}, 2, false, 2},
        {{"-0x5", "--zero"}, true, CommandLine::Convert, {"-0x5"}, 2, true, -1},
        {{"--", "--zero"}, true, CommandLine::Convert, {"--zero"}, 2, false, -1},
        {{"--help"}, true, CommandLine::Help, {}, 2, false, -1},
        {{"5", "-h"}, true, CommandLine::Help, {}, 2, false, -1},
        {{"--version"}, false, CommandLine::Version, {}, 2, false, -1},
        {{"--foo"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"-x", "5"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"--bits", "12", "5"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"--bits"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"--from", "hex", "5"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"--zero"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"--zeros", "5"}, true, CommandLine::Usage, {}, 2, false, -1},
        // A minus sign and a digit start a number, wherever it stands; anything else after a
        // minus sign is an option.
        {{"-5"}, true, CommandLine::Convert, {"-5"}, 2, false, -1},
        {{"--bits", "8", "-128"}, true, CommandLine::Convert, {"-128"}, 0, false, -1},
        {{"-0x1f", "-0b1", "-5z"},
         true,
         CommandLine::Convert,
         {"-0x1f", "-0b1", "-5z"},
         2,
         false,
         -1},
        {{"--from", "sdec", "-5", "--zero"}, true, CommandLine::Convert, {"-5"}, 2, true, 3},
        {{"-.5"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"-b"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"---"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"--bits", "-8", "5"}, true, CommandLine::Usage, {}, 2, false, -1},
        // After "--" everything is a value; "-" alone is standard input; an empty argument is a
        // value.
        {{"--", "--help"}, true, CommandLine::Convert, {"--help"}, 2, false, -1},
        {{"--", "-x", "--"}, true, CommandLine::Convert, {"-x", "--"}, 2, false, -1},
        {{"-"}, true, CommandLine::Convert, {"-"}, 2, false, -1},
        {{""}, true, CommandLine::Convert, {""}, 2, false, -1},
        // Options: the last of each counts; the forms with '=' take an empty value as given.
        {{"--bits=8", "--bits", "16", "1"}, true, CommandLine::Convert, {"1"}, 1, false, -1},
        {{"--from", "uhex", "--from=sbin", "1"}, true, CommandLine::Convert, {"1"}, 2, false, 5},
        {{"--bits="}, false, CommandLine::Usage, {}, 2, false, -1},
        {{"--from=", "5"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"--zero=1", "5"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"--Bits", "8", "5"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"--bits", "8"}, false, CommandLine::Convert, {"-"}, 0, false, -1},
        {{"--zero"}, false, CommandLine::Convert, {"-"}, 2, true, -1},
        // --help and --version win over what follows them, not over an error before them.
        {{"--help", "--foo"}, true, CommandLine::Help, {}, 2, false, -1},
        {{"--foo", "--help"}, true, CommandLine::Usage, {}, 2, false, -1},
        {{"-", "--version", "--bits"}, false, CommandLine::Version, {}, 2, false, -1},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.arguments) {
            what += a + " ";
        }
        const CommandLine got = term::ParseCommandLine(c.arguments, c.terminal);
        EXPECT_EQ(c.action, got.action) << what;
        if (c.action == CommandLine::Usage) {
            EXPECT_NE("", got.error) << what;
            continue;
        }
        if (c.action != CommandLine::Convert) {
            continue;
        }
        EXPECT_EQ(c.values, got.values) << what;
        EXPECT_EQ(c.format, got.options.format) << what;
        EXPECT_EQ(c.zeroFill, got.options.zeroFill) << what;
        EXPECT_EQ(c.field, got.options.field) << what;
    }
    // The message of a usage error, bytes a terminal would act on written as escapes.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } errors[] = {
        {{"--foo"}, "unknown option --foo"},
        {{"-x", "5"}, "unknown option -x"},
        {{"--bits", "12", "5"}, "--bits takes 8, 16 or 32, not 12"},
        {{"--bits"}, "--bits needs a value"},
        {{"5", "--from"}, "--from needs a value"},
        {{"--from", "hex", "5"}, "--from takes udec, uhex, ubin, sdec, shex or sbin, not hex"},
        {{"--zero"}, "no value to convert"},
        {{"-\x1b]2;X\a"}, "unknown option -\\x1b]2;X\\x07"},
        // The C1 controls, on their own and in UTF-8; other characters in UTF-8 are kept.
        {{"--bits=\x9b"
          "2J"},
         "--bits takes 8, 16 or 32, not \\x9b"
         "2J"},
        {{"--bits=\xc2\x9b"
          "2J"},
         "--bits takes 8, 16 or 32, not \\xc2\\x9b"
         "2J"},
        {{"--from=h\xc3\xa9x\xe9"},
         "--from takes udec, uhex, ubin, sdec, shex or sbin, not h\xc3\xa9x\\xe9"},
        {{"--bits", "8\x7f"}, "--bits takes 8, 16 or 32, not 8\\x7f"},
        {{"--bits=", "8"}, "--bits takes 8, 16 or 32, not "},
    };
    for (const auto& e : errors) {
        const CommandLine got = term::ParseCommandLine(e.arguments, true);
        EXPECT_EQ(CommandLine::Usage, got.action) << e.error;
        EXPECT_EQ(e.error, got.error);
    }
    // --version writes the caption that the window shows at its start.
    std::string caption;
    program::Reset();
    program::Play({[&] { caption = standin::Text(State.dialog); }});
    program::Reset();
    EXPECT_EQ(caption + "\n", term::VersionText());
    for (size_t at = 0, end; at < term::UsageText().size(); at = end + 1) {
        end = term::UsageText().find('\n', at);
        EXPECT_LE(end - at, 79u) << "a line of --help is wider than a terminal";
    }
}

// Runs the conversions of a command line over `input` as standard input.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Converted(const std::vector<std::string>& arguments, const std::string& input) {
    const term::CommandLine command = term::ParseCommandLine(arguments, input.empty());
    EXPECT_EQ(term::CommandLine::Convert, command.action);
    std::string text = input.empty() ? std::string(1, '\0') : input;
    std::FILE* in = fmemopen(&text[0], input.size(), "r");
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    size_t outSize = 0;
    size_t errSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    Outcome outcome{term::RunConversions(command, in, out, err), "", ""};
    if (in) {
        std::fclose(in);
    }
    std::fclose(out);
    std::fclose(err);
    outcome.out.assign(outBuffer, outSize);
    outcome.err.assign(errBuffer, errSize);
    std::free(outBuffer);
    std::free(errBuffer);
    return outcome;
}

const char MinusFive8[] = "unsigned dec  251\nunsigned hex  FB\nunsigned bin  11111011\n"
                          "signed dec    -5\nsigned hex    -5\nsigned bin    -101\n";
const char MinusFive32[] = "unsigned dec  4294967291\nunsigned hex  FFFFFFFB\n"
                           "unsigned bin  11111111111111111111111111111011\n"
                           "signed dec    -5\nsigned hex    -5\nsigned bin    -101\n";
const char FiveFilled8[] = "unsigned dec  5\nunsigned hex  05\nunsigned bin  00000101\n"
                           "signed dec    5\nsigned hex    05\nsigned bin    00000101\n";

TEST(OneShotTest, BlocksMessagesAndExitStatuses) {
    const std::string five = "unsigned dec  5\nunsigned hex  5\nunsigned bin  101\n"
                             "signed dec    5\nsigned hex    5\nsigned bin    101\n";
    const std::string seven = "unsigned dec  7\nunsigned hex  7\nunsigned bin  111\n"
                              "signed dec    7\nsigned hex    7\nsigned bin    111\n";
    const std::string sixteen =
        "unsigned dec  65535\nunsigned hex  FFFF\nunsigned bin  1111111111111111\n"
        "signed dec    -1\nsigned hex    -1\nsigned bin    -1\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"5"}, "", 0, five, ""},
        {{"5", "0b111"}, "", 0, five + "\n" + seven, ""},
        {{"--bits", "8", "256"}, "", 1, "", "vantrel-term: 256 does not fit 8 bit\n"},
        {{"--bits", "16", "5", "65535"}, "", 0, five + "\n" + sixteen, ""},
        {{"--bits", "8", "5", "256", "0x7"},
         "",
         1,
         five + "\n" + seven,
         "vantrel-term: 256 does not fit 8 bit\n"},
        {{"5z"}, "", 1, "", "vantrel-term: 5z is not a number for the unsigned dec field\n"},
        {{"--from", "uhex", "-1"},
         "",
         1,
         "",
         "vantrel-term: -1 is not a number for the unsigned hex field\n"},
        {{"\x1b[2J"},
         "",
         1,
         "",
         "vantrel-term: \\x1b[2J is not a number for the unsigned dec field\n"},
        // Standard input: one value a line, blank lines and spaces around a value skipped.
        {{}, "5\n\n  0x7 \r\n", 0, five + "\n" + seven, ""},
        {{}, "5\n0x7", 0, five + "\n" + seven, ""},
        {{"--bits", "16"}, "5\n65536\n", 1, five, "vantrel-term: 65536 does not fit 16 bit\n"},
        {{"5", "-"}, "0b111\n", 0, five + "\n" + seven, ""},
        {{}, "\n\n", 0, "", ""},
        // A negative number is a value, with or without "--" before it.
        {{"--bits", "8", "-5"}, "", 0, MinusFive8, ""},
        {{"--bits", "8", "--", "-5"}, "", 0, MinusFive8, ""},
        {{"--from", "sbin", "-101"}, "", 0, MinusFive32, ""},
        {{"--bits", "8", "--from", "uhex", "0xfb"}, "", 0, MinusFive8, ""},
        {{"--zero", "--bits", "8", "0x5"}, "", 0, FiveFilled8, ""},
        // What is no number: each its message on standard error, the other values still shown.
        {{""}, "", 1, "", "vantrel-term:  is not a number for the unsigned dec field\n"},
        {{"5", "x", "7"},
         "",
         1,
         five + "\n" + seven,
         "vantrel-term: x is not a number for the unsigned dec field\n"},
        {{"--", "--help"},
         "",
         1,
         "",
         "vantrel-term: --help is not a number for the signed dec field\n"},
        {{"1-"}, "", 1, "", "vantrel-term: 1- is not a number for the unsigned dec field\n"},
        {{"-5\x1b[0m"},
         "",
         1,
         "",
         "vantrel-term: -5\\x1b[0m is not a number for the signed dec field\n"},
        // Lines of standard input: tabs and a lone carriage return are blanks; the options are
        // not read there, and a line of "-" is a value.
        {{}, "\t5\t\n\r\n", 0, five, ""},
        {{}, "-\n", 1, "", "vantrel-term: - is not a number for the signed dec field\n"},
        {{"--bits", "8"},
         "--bits 16\n",
         1,
         "",
         "vantrel-term: --bits 16 is not a number for the signed dec field\n"},
        {{},
         std::string("5\0\n", 3),
         1,
         "",
         "vantrel-term: 5\\x00 is not a number for the unsigned dec field\n"},
        {{},
         "5\nx\n7",
         1,
         five + "\n" + seven,
         "vantrel-term: x is not a number for the unsigned dec field\n"},
        {{"--bits", "8"}, "-5\n", 0, MinusFive8, ""},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.arguments) {
            what += a + " ";
        }
        const Outcome got = Converted(c.arguments, c.input);
        EXPECT_EQ(c.status, got.status) << what << "< " << c.input;
        EXPECT_EQ(c.out, got.out) << what << "< " << c.input;
        EXPECT_EQ(c.err, got.err) << what << "< " << c.input;
    }
}

// An output that takes nothing (a full disk): the first block that cannot be written ends the
// run with one message and the status 1; the values and lines after it are not read.
TEST(OneShotTest, TheFirstFailedWriteEndsTheRun) {
    const struct {
        std::vector<std::string> arguments;
        std::string input;
    } cases[] = {
        {{"5", "x", "7"}, ""},
        {{"-"}, "5\nx\n7\n"},
        {{"--bits", "8"},
         [] {
             std::string lines;
             for (int i = 0; i < 10000; ++i) {
                 lines += "5\n";
             }
             return lines;
         }()},
    };
    for (const auto& c : cases) {
        const term::CommandLine command = term::ParseCommandLine(c.arguments, c.input.empty());
        std::string input = c.input.empty() ? std::string(1, '\n') : c.input;
        std::FILE* in = fmemopen(&input[0], input.size(), "r");
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(nullptr, full);
        char* errBuffer = nullptr;
        size_t errSize = 0;
        std::FILE* err = open_memstream(&errBuffer, &errSize);
        EXPECT_EQ(1, term::RunConversions(command, in, full, err));
        const long read = std::ftell(in);
        std::fclose(in);
        std::fclose(full);
        std::fclose(err);
        EXPECT_EQ("vantrel-term: could not write the output: No space left on device\n",
                  std::string(errBuffer, errSize));
        std::free(errBuffer);
        if (!c.input.empty()) {
            EXPECT_EQ(2, read) << "lines read after the failed write";
        }
    }
}

TEST(OneShotTest, TheUsageAndTheVersionOnAnOutputThatTakesNothing) {
    for (const std::string& text : {term::UsageText(), term::VersionText()}) {
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(nullptr, full);
        char* errBuffer = nullptr;
        size_t errSize = 0;
        std::FILE* err = open_memstream(&errBuffer, &errSize);
        EXPECT_EQ(1, term::WriteText(text, full, err));
        std::fclose(full);
        std::fclose(err);
        EXPECT_EQ("vantrel-term: could not write the output: No space left on device\n",
                  std::string(errBuffer, errSize));
        std::free(errBuffer);
    }
    char* outBuffer = nullptr;
    size_t outSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    EXPECT_EQ(0, term::WriteText(term::VersionText(), out, stderr));
    std::fclose(out);
    EXPECT_EQ(std::string(VANTREL_TITLE) + "\n", std::string(outBuffer, outSize));
    std::free(outBuffer);
}

} // namespace
