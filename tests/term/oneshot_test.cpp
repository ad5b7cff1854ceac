// One-shot conversion: every text it prints read back at every width, values as the window reads
// them pasted, what a value may hold, the command line, the three outputs and the exit statuses.
#include <gtest/gtest.h>

#include <standin.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "front/term/oneshot.h"
#include "res/resource.h"
#include "res/version.h"
#include "state/state.h"
#include "tests/scenario/program.h"

namespace {

// At 64 bits the first number that no longer fits is 2 to the 64th, which a uint64_t can't hold,
// so the tests past the end count in 128 bits. `__extension__` keeps GCC and Clang from warning
// about a type outside ISO C++ in a pedantic build.
__extension__ typedef unsigned __int128 Wide;

// Indexed by field number: 0 to 2 are the unsigned fields, 3 to 5 the signed ones, each in the
// order dec, hex, bin. The tests lean on that order: `f % 3` gives the radix and `f >= 3` means
// signed. The names must stay in step with it, or failure messages name the wrong field.
const char* const Names[FieldCount] = {"udec", "uhex", "ubin", "sdec", "shex", "sbin"};

// A `field` of -1 leaves the choice of field to the sign and prefix of the value. The value goes
// in as pointer and size, so a NUL inside it reaches the converter instead of ending the text.
term::Conversion Convert(int bits, bool zeroFill, int field, const std::string& value) {
    term::ConvertOptions options;
    options.bits = bits;
    options.zeroFill = zeroFill;
    options.field = field;
    return term::Convert(options, value.data(), value.size());
}

// The six texts of a value that fitted, at the width and filling it was read with.
std::vector<std::string> Texts(const term::Conversion& conversion, int bits, bool zeroFill) {
    // Callers check that the conversion fitted before they come here, since the texts are built
    // from `conversion.value` without a look at the outcome.
    std::vector<std::string> texts;
    for (int f = 0; f < FieldCount; ++f) {
        char text[WideTextSize];
        // The string below is built up to the NUL in `text`, while `length` is what FormatWide
        // returned. Comparing the two checks both the terminator and the returned count.
        const int length = FormatWide(f, conversion.value, bits, zeroFill ? 1 : 0, text);
        texts.emplace_back(text);
        EXPECT_EQ(static_cast<size_t>(length), texts.back().size()) << "the length of field " << f;
    }
    return texts;
}

// The texts of `value` at `bits`, read independently of the program's formatters.
std::vector<std::string> Expected(uint64_t value, int bits, bool zeroFill) {
    // `bits` must be from 1 to 64, so the shift is at most 63 and stays defined.
    const uint64_t signBit = uint64_t{1} << (bits - 1);
    const bool negative = (value & signBit) != 0;
    // The mask of all `bits` ones is put together from the sign bit and the bits below it, because
    // `1 << bits` would be undefined at 64. At 8 bits it is 0x80 | 0x7F = 0xFF.
    const uint64_t mask = signBit | (signBit - 1);
    // Two's complement negation in unsigned arithmetic: the subtraction wraps at 64 bits and the
    // mask cuts it to the width. At 8 bits 251 gives 0 - 251, whose low byte is 5, so the signed
    // texts read -5. The lowest number keeps its own pattern: 0x80 gives the magnitude 128.
    const uint64_t magnitude = negative ? (0 - value) & mask : value;
    auto inRadix = [&](uint64_t n, int radix) {
        std::string digits;
        // The body runs once before the test, so that zero gives the digit "0" and not an empty
        // text. Digits come out lowest first, hence the insertion at the front.
        do {
            digits.insert(digits.begin(), "0123456789ABCDEF"[n % static_cast<uint64_t>(radix)]);
            n /= static_cast<uint64_t>(radix);
        } while (n != 0);
        // Zero filling pads hex to the digits the width needs, rounded up, and binary to one digit
        // a bit; decimal is not padded. At 12 bits that is 3 hex digits, and at 9 bits also 3,
        // since (9 + 3) / 4 is 3.
        const size_t fill = !zeroFill     ? 0
                            : radix == 16 ? static_cast<size_t>((bits + 3) / 4)
                            : radix == 2  ? static_cast<size_t>(bits)
                                          : 0;
        return digits.size() < fill ? std::string(fill - digits.size(), '0') + digits : digits;
    };
    // The sign is put in front of the digits after they are padded, so it doesn't count towards
    // the fill: -5 filled at 8 bits is "-05" in hex, with two digits after the sign.
    const std::string sign = negative ? "-" : "";
    // The order must be that of the field numbers, because the caller compares this list as a
    // whole with the one from Texts.
    return {inRadix(value, 10),
            inRadix(value, 16),
            inRadix(value, 2),
            sign + inRadix(magnitude, 10),
            sign + inRadix(magnitude, 16),
            sign + inRadix(magnitude, 2)};
}

TEST(OneShotTest, EveryTextItPrintsReadsBackToItsValueAtEveryWidth) {
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20261226);
    for (int bits = term::FewestBits; bits <= term::MostBits; ++bits) {
        const uint64_t signBit = uint64_t{1} << (bits - 1);
        // Built like the mask in Expected, to stay clear of a shift by 64 at the greatest width.
        const uint64_t max = signBit | (signBit - 1);
        // The edges where a sign or a carry changes, and the two alternating bit patterns. At
        // small widths some of them coincide or lie out of range (at 1 bit `signBit + 1` is 2);
        // the masking further down brings them back in.
        std::vector<uint64_t> values = {0,
                                        1,
                                        2,
                                        max,
                                        max - 1,
                                        signBit,
                                        signBit - 1,
                                        signBit + 1,
                                        max & 0x5555555555555555u,
                                        max & 0xAAAAAAAAAAAAAAAAu};
        // Up to 10 bits every value is tried, 1024 at most. The limit also keeps the loop finite:
        // with `max` at the top of uint64_t, `v <= max` would hold for ever.
        if (bits <= 10) {
            for (uint64_t v = 0; v <= max; ++v) {
                values.push_back(v);
            }
        }
        for (int i = 0; i < 300; ++i) {
            values.push_back(random());
        }
        // The random numbers have 64 bits and some fixed ones exceed the narrowest widths. Cut to
        // the width, each is a value that must fit, which the assertion on the outcome relies on.
        for (uint64_t& v : values) {
            v &= max;
        }
        for (const bool zeroFill : {false, true}) {
            for (const uint64_t value : values) {
                const std::string what = std::to_string(value) + " at " + std::to_string(bits) +
                                         " bits" + (zeroFill ? " filled" : "");
                // The value enters as plain decimal digits through field 0, a form that doesn't
                // depend on the formatters under test.
                const term::Conversion conversion =
                    Convert(bits, zeroFill, 0, std::to_string(value));
                // An assertion and not an expectation: a value that didn't fit has no texts worth
                // comparing, and the test stops at the first such case instead of repeating the
                // failure for thousands of values.
                ASSERT_EQ(term::Conversion::Fitted, conversion.outcome) << what;
                EXPECT_EQ(value, conversion.value) << what;
                const std::vector<std::string> texts = Texts(conversion, bits, zeroFill);
                // This ties the printed texts to the independent ones. The reading back below
                // could not do that alone, as a formatter and a reader with the same mistake would
                // agree with each other.
                ASSERT_EQ(Expected(value, bits, zeroFill), texts) << what;
                for (int f = 0; f < FieldCount; ++f) {
                    // Each text goes back through the field that printed it, so a filled or signed
                    // text needs no prefix: "-0101" in field 5 is read as binary because the field
                    // says so.
                    const term::Conversion back = Convert(bits, zeroFill, f, texts[f]);
                    ASSERT_EQ(term::Conversion::Fitted, back.outcome) << what << ", " << texts[f];
                    EXPECT_EQ(value, back.value) << what << ", " << texts[f] << " read back";
                    // Without --from, each text with the prefix of its radix finds its field.
                    const bool negative = texts[f][0] == '-';
                    // Fields 1 and 4 are hex, 2 and 5 binary; decimal has no prefix.
                    const std::string prefix = f % 3 == 1 ? "0x" : f % 3 == 2 ? "0b" : "";
                    // The sign comes before the prefix: "-101" from the signed bin field is
                    // written "-0b101". `substr(1)` drops the minus sign of the text so that it
                    // isn't written twice.
                    const std::string written =
                        negative ? "-" + prefix + texts[f].substr(1) : prefix + texts[f];
                    // A signed field showing a number without a minus sign prints a text that
                    // looks unsigned: "5" from field 3 would be found as field 0. So signed fields
                    // take part here just for negative values.
                    if (f < 3 || negative) {
                        const term::Conversion found = Convert(bits, zeroFill, -1, written);
                        EXPECT_EQ(f, found.field) << what << ", " << written;
                        EXPECT_EQ(value, found.value) << what << ", " << written;
                    }
                }
            }
        }
    }
}

// One past the largest number of each field at each width, and past the lowest: none fits.
TEST(OneShotTest, OnePastTheEndOfEveryWidthDoesNotFit) {
    for (int bits = term::FewestBits; bits <= term::MostBits; ++bits) {
        // 2 to the power of `bits`, the count of values at this width and the smallest unsigned
        // number too big for it. The cast has to come before the shift, or 64 bits would overflow.
        const Wide top = static_cast<Wide>(1) << bits;
        // The standard library has no `std::to_string` for 128 bits, so the digits are made by
        // hand, lowest first.
        auto decimal = [](Wide n) {
            std::string digits;
            do {
                digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
                n /= 10;
            } while (n != 0);
            return digits;
        };
        // The magnitude of the lowest signed number, which is one more than the largest: at 8 bits
        // 128, so "-128" fits and "128" does not. At 1 bit it is 1, and the signed range is -1 to
        // 0.
        const std::string half = decimal(top / 2);
        const std::string halfMinusOne = decimal(top / 2 - 1);
        // Each limit comes with the number next to it, so a limit off by one in either direction
        // fails a row. For 8 bits the unsigned dec rows are 255 and 256, the signed dec rows 127,
        // 128, -128 and -129. The hex row fills the digits the width needs with F, which fits just
        // where the width is a multiple of 4: FFF is 4095 and fits 12 bits, but at 9 bits the
        // largest is 511.
        const struct {
            int field;
            std::string value;
            bool fits;
        } cases[] = {
            {0, decimal(top - 1), true},
            {0, decimal(top), false},
            {1, std::string((bits + 3) / 4, 'F'), bits % 4 == 0},
            {2, std::string(bits, '1'), true},
            {2, "1" + std::string(bits, '0'), false},
            {3, halfMinusOne, true},
            {3, half, false},
            {3, "-" + half, true},
            {3, "-" + decimal(top / 2 + 1), false},
            {5, "-1" + std::string(bits - 1, '0'), true},
            {5, "-1" + std::string(bits - 1, '0') + "1", false},
        };
        for (const auto& c : cases) {
            const term::Conversion got = Convert(bits, false, c.field, c.value);
            // A number too big must be told apart from a text that is no number, so the exact
            // outcome is compared and not merely whether the value was accepted.
            EXPECT_EQ(c.fits ? term::Conversion::Fitted : term::Conversion::DoesNotFit, got.outcome)
                << c.value << " in " << Names[c.field] << " at " << bits << " bits";
        }
    }
}

// The six fields of the window after `text` was pasted over the whole text of `field`, with the
// width and filling set; empty when the window shows the overflow.
std::vector<std::string> PasteIntoWindow(int field, int format, bool zeroFill,
                                         const std::string& text) {
    // The window keeps its state in the global `State`, so it is reset before the run and again
    // after it; otherwise the format or filling of one case would carry over into the next.
    program::Reset();
    std::vector<std::string> fields;
    // The steps are only collected here and run later, inside Play. Each one looks up
    // `State.dialog` when it runs, which matters because a global isn't captured by a lambda: the
    // handle is the one of the running window.
    std::vector<std::function<void()>> steps;
    // Width and filling are set before the paste, so the text is read at the same width as in the
    // one-shot conversion it is compared with.
    steps.push_back(
        [=] { standin::ChooseComboItem(standin::Control(State.dialog, IDC_FORMAT), format); });
    if (zeroFill) {
        steps.push_back([] {
            HWND box = standin::Control(State.dialog, IDC_ZERO_FILL);
            standin::Click(box, standin::Centre(box));
        });
    }
    // The six field controls have consecutive identifiers from IDC_FIELD_FIRST on, in the order of
    // the field numbers.
    steps.push_back(
        [=] { standin::ClickEdit(standin::Control(State.dialog, IDC_FIELD_FIRST + field), 0); });
    // Home and then Shift+End select the whole text, so the paste replaces what the field held.
    // Without the selection the new text would be inserted into the old one.
    steps.push_back([] { standin::PressKey(VK_HOME); });
    steps.push_back([] { standin::PressKey(VK_END, standin::WithShift); });
    // The clipboard is filled in the same step that pastes, and Shift+Insert is the key for
    // pasting.
    steps.push_back([=] {
        standin::SetClipboardText(text);
        standin::PressKey(VK_INSERT, standin::WithShift);
    });
    // `fields` is captured by reference and filled while Play runs, before this function returns.
    // A caption other than the plain title is taken as the overflow and leaves the list empty,
    // which is how the caller tells the two results apart.
    steps.push_back([&] {
        if (standin::Text(State.dialog) != VANTREL_TITLE) {
            return;
        }
        for (int f = 0; f < FieldCount; ++f) {
            fields.push_back(standin::Text(standin::Control(State.dialog, IDC_FIELD_FIRST + f)));
        }
    });
    program::Play(steps);
    program::Reset();
    return fields;
}

TEST(OneShotTest, AValueGivesWhatTheWindowShowsWithItPastedIntoItsField) {
    // Per radix: small and edge numbers of every width, leading zeros, prefixes, separators,
    // lower-case digits, numbers too big for one width or for all.
    const std::vector<std::string> decimal = {
        "0",          "7",          "007",   "127",   "128",        "255",
        "256",        "32767",      "32768", "65535", "65536",      "2147483647",
        "2147483648", "4294967295", "1 000", "1_024", "4294967296", "99999999999"};
    const std::vector<std::string> hex = {
        "0",    "7",    "0007",     "7F",    "80",        "fb",          "FF",
        "100",  "7FFF", "8000",     "FFFF",  "10000",     "7fffffff",    "80000000",
        "0x1f", "0XFF", "FFFFFFFF", "FF_FF", "100000000", "0000000000FF"};
    const std::vector<std::string> binary = {"0",
                                             "1",
                                             "0001",
                                             "0b101",
                                             "1111 0000",
                                             "10000000",
                                             "11111111",
                                             "100000000",
                                             std::string(15, '1'),
                                             "1" + std::string(15, '0'),
                                             std::string(16, '1'),
                                             "1" + std::string(16, '0'),
                                             std::string(31, '1'),
                                             "1" + std::string(31, '0'),
                                             std::string(32, '1'),
                                             "1" + std::string(32, '0')};
    // Indexed by `field % 3`, so a signed field gets the same numbers as the unsigned one of its
    // radix.
    const std::vector<std::string>* byRadix[3] = {&decimal, &hex, &binary};
    // The widths behind the entries of the format box, by position. The window is compared at
    // these three, while the round trip test covers the widths between them.
    const int formatBits[FormatCount] = {8, 16, 32};
    for (int field = 0; field < FieldCount; ++field) {
        // A copy, since the signed fields add to it and the shared lists must stay as they are.
        // The loop below walks the shared list for the same reason that it must not walk `values`:
        // push_back may move the elements under the iterator.
        std::vector<std::string> values = *byRadix[field % 3];
        if (field >= 3) {
            for (const std::string& v : *byRadix[field % 3]) {
                // The sign goes before a prefix as well, so "0x1f" is also tried as "-0x1f".
                values.push_back("-" + v);
            }
        }
        for (int format = 0; format < FormatCount; ++format) {
            for (const bool zeroFill : {false, true}) {
                for (const std::string& value : values) {
                    const std::string what = value + " into " + Names[field] + " at " +
                                             FormatNames[format] + (zeroFill ? " filled" : "");
                    const term::Conversion got =
                        Convert(formatBits[format], zeroFill, field, value);
                    const std::vector<std::string> window =
                        PasteIntoWindow(field, format, zeroFill, value);
                    // No texts means that the window reported an overflow. The one-shot conversion
                    // has to refuse the value too, with DoesNotFit and not as something that is no
                    // number.
                    if (window.empty()) {
                        EXPECT_EQ(term::Conversion::DoesNotFit, got.outcome) << what;
                        continue;
                    }
                    ASSERT_EQ(term::Conversion::Fitted, got.outcome) << what;
                    // All six texts are compared, so the pasted value must also reach the fields
                    // of the other radixes and the other signedness in the same form.
                    EXPECT_EQ(window, Texts(got, formatBits[format], zeroFill)) << what;
                }
            }
        }
    }
}

TEST(OneShotTest, WhatAValueMayHold) {
    // `from` is what the caller asks for and `field` what the conversion reports. The report
    // counts for errors too, as the message names the field: "0x" holds no digits but is still an
    // attempt at field 1. A prefix counts at the very start or right after the sign, so "00x5" is
    // a decimal text with a wrong character in it. In a hex field "0b1" is three hex digits, 0xB1,
    // as B is a digit there.
    const struct {
        const char* value;
        int from; // -1: the field the value names
        int field;
        term::Conversion::Outcome outcome;
        // Negative numbers are held as their two's complement at the width: -5 is 0xFFFFFFFB, and
        // -0D7B03FE is 0x100000000 - 0x0D7B03FE = 0xF284FC02.
        uint64_t number; // at 32 bits
    } cases[] = {
        // A signed zero-filled text that the tool prints, read back through its field.
        {"-0D7B03FE", 4, 4, term::Conversion::Fitted, 0xF284FC02u},
        {"-0000000000000101", 5, 5, term::Conversion::Fitted, 0xFFFFFFFBu},
        {"-0", 3, 3, term::Conversion::Fitted, 0},
        // The field from the sign and the prefix.
        {"251", -1, 0, term::Conversion::Fitted, 251},
        {"0xfb", -1, 1, term::Conversion::Fitted, 0xFB},
        {"0XFB", -1, 1, term::Conversion::Fitted, 0xFB},
        {"0b101", -1, 2, term::Conversion::Fitted, 5},
        {"0B101", -1, 2, term::Conversion::Fitted, 5},
        {"-5", -1, 3, term::Conversion::Fitted, 0xFFFFFFFBu},
        {"-0x5", -1, 4, term::Conversion::Fitted, 0xFFFFFFFBu},
        {"-0b101", -1, 5, term::Conversion::Fitted, 0xFFFFFFFBu},
        {"0b2", -1, 2, term::Conversion::NotANumber, 0},
        {"0x", -1, 1, term::Conversion::NotANumber, 0},
        {"-0b", -1, 5, term::Conversion::NotANumber, 0},
        {"00x5", -1, 0, term::Conversion::NotANumber, 0},
        {"0x-5", -1, 1, term::Conversion::NotANumber, 0},
        {"0b0x1", -1, 2, term::Conversion::NotANumber, 0},
        // A named field takes the prefix of its own radix only.
        {"0x5", 0, 0, term::Conversion::NotANumber, 0},
        {"0x5", 4, 4, term::Conversion::Fitted, 5},
        {"0b1", 1, 1, term::Conversion::Fitted, 0xB1},
        {"0b1", 5, 5, term::Conversion::Fitted, 1},
        {"0x1", 2, 2, term::Conversion::NotANumber, 0},
        // The sign: first, in a signed field, once.
        {"-5", 0, 0, term::Conversion::NotANumber, 0},
        {"-", 3, 3, term::Conversion::NotANumber, 0},
        {"--5", 3, 3, term::Conversion::NotANumber, 0},
        {"5-", 3, 3, term::Conversion::NotANumber, 0},
        {"+5", 3, 3, term::Conversion::NotANumber, 0},
        {"-x5", 4, 4, term::Conversion::NotANumber, 0},
        // One space or underscore between two digits; blanks around the value.
        {"1 000", 0, 0, term::Conversion::Fitted, 1000},
        {"1_0_0", 0, 0, term::Conversion::Fitted, 100},
        {"FF FF", 1, 1, term::Conversion::Fitted, 0xFFFF},
        {"-1_0", 3, 3, term::Conversion::Fitted, 0xFFFFFFF6u},
        {"1__0", 0, 0, term::Conversion::NotANumber, 0},
        {"1 _0", 0, 0, term::Conversion::NotANumber, 0},
        {"_10", 0, 0, term::Conversion::NotANumber, 0},
        {"10_", 0, 0, term::Conversion::NotANumber, 0},
        {"0x_5", -1, 1, term::Conversion::NotANumber, 0},
        {"-_5", 3, 3, term::Conversion::NotANumber, 0},
        {"1\t0", 0, 0, term::Conversion::NotANumber, 0},
        {" \t5\r ", 0, 0, term::Conversion::Fitted, 5},
        {"", 0, 0, term::Conversion::NotANumber, 0},
        {"  ", 0, 0, term::Conversion::NotANumber, 0},
        // Characters of no field, and digits of another radix.
        {"12a", 0, 0, term::Conversion::NotANumber, 0},
        {"12", 2, 2, term::Conversion::NotANumber, 0},
        {"1g", 1, 1, term::Conversion::NotANumber, 0},
        {"5\xe9", 0, 0, term::Conversion::NotANumber, 0},
        {"1.5", 0, 0, term::Conversion::NotANumber, 0},
        {"4294967296", 0, 0, term::Conversion::DoesNotFit, 0},
    };
    for (const auto& c : cases) {
        const term::Conversion got = Convert(32, false, c.from, c.value);
        EXPECT_EQ(c.outcome, got.outcome) << c.value;
        EXPECT_EQ(c.field, got.field) << c.value;
        // The number is compared just for values that fitted; in the other rows the 0 is a filler.
        if (c.outcome == term::Conversion::Fitted) {
            EXPECT_EQ(c.number, got.value) << c.value;
        }
    }
    // A NUL is no digit; the longest value is read, one byte more is too long.
    EXPECT_EQ(term::Conversion::NotANumber, Convert(32, false, 0, std::string("5\0", 2)).outcome);
    // Exactly LongestValue bytes, all zeros but the last. The limit is on the length of the text
    // and not on the number: one more leading zero still means 7, yet it is refused as TooLong.
    const std::string longest = std::string(term::LongestValue - 1, '0') + "7";
    EXPECT_EQ(7u, Convert(32, false, 0, longest).value);
    EXPECT_EQ(term::Conversion::TooLong, Convert(32, false, 0, "0" + longest).outcome);
}

// The same options go to the conversion and to the message: the message takes the width from them,
// as in "does not fit 8 bit", while the field it names may be one that the value itself chose.
std::string MessageOf(int bits, int from, const std::string& value) {
    term::ConvertOptions options;
    options.bits = bits;
    options.field = from;
    const term::Conversion conversion = term::Convert(options, value.data(), value.size());
    return term::Message(options, conversion, value.data(), value.size());
}

TEST(OneShotTest, AMessageQuotesTheValueAsText) {
    // With `from` at -1 the field in the message is the one found from the sign and prefix:
    // "-0b12" is reported for signed bin. Blanks around the value are left out of the quote. Where
    // a hex escape in a literal is followed by a digit, the literal is split, because the compiler
    // would read the digit as part of the escape.
    const struct {
        int bits;
        int from;
        std::string value;
        std::string message;
    } cases[] = {
        {32, -1, "5z", "\"5z\" is not a number for the unsigned dec field"},
        {32, 1, "-1", "\"-1\" is not a number for the unsigned hex field"},
        {32, -1, "-0b12", "\"-0b12\" is not a number for the signed bin field"},
        {8, -1, "256", "\"256\" does not fit 8 bit"},
        {12, -1, "0x1000", "\"0x1000\" does not fit 12 bit"},
        {64, -1, "18446744073709551616", "\"18446744073709551616\" does not fit 64 bit"},
        {32, -1, "", "\"\" is not a number for the unsigned dec field"},
        {32, -1, "  7x ", "\"7x\" is not a number for the unsigned dec field"},
        // Bytes outside printable ASCII, the quote and the backslash, as escapes.
        {32, -1, "\x1b[2J", "\"\\x1b[2J\" is not a number for the unsigned dec field"},
        {32, -1,
         "\xc2\x9b"
         "2J",
         "\"\\xc2\\x9b2J\" is not a number for the unsigned dec field"},
        {32, -1, "caf\xc3\xa9", "\"caf\\xc3\\xa9\" is not a number for the unsigned dec field"},
        {32, -1, "1\"2\\3\x7f",
         "\"1\\x222\\x5c3\\x7f\" is not a number for the unsigned dec field"},
        {32, -1, std::string("5\0", 2), "\"5\\x00\" is not a number for the unsigned dec field"},
        // The first 64 bytes, then an ellipsis.
        {32, -1, std::string(64, 'x'),
         "\"" + std::string(64, 'x') + "\" is not a number for the unsigned dec field"},
        {32, -1, std::string(65, 'x'),
         "\"" + std::string(64, 'x') + "...\" is not a number for the unsigned dec field"},
        {32, -1, std::string(1 << 20, '\xe9'),
         [] {
             // The limit of 64 counts bytes of the value and not characters of the message: 64
             // bytes of 0xE9 become 64 escapes of four characters each, 256 in all, before the
             // ellipsis.
             std::string shown = "\"";
             for (int i = 0; i < 64; ++i) {
                 shown += "\\xe9";
             }
             return shown + "...\" is too long to be a number";
         }()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message, MessageOf(c.bits, c.from, c.value)) << c.message;
    }
}

TEST(OneShotTest, TheCommandLine) {
    using term::CommandLine;
    // `terminal` is the second argument of ParseCommandLine and decides what a missing value
    // means. With it false the values become {"-"}, standard input. With it true, an empty command
    // line asks for the window, and options without a value are an error.
    struct Case {
        std::vector<std::string> arguments;
        bool terminal;
        CommandLine::Action action;
        std::vector<std::string> values;
        int bits;
        bool zeroFill;
        // The field given with --from, or -1 when the value is to choose its own.
        int field;
        CommandLine::Output output;
        // Field numbers in the order asked for, which is also the order of printing. They are kept
        // when --json takes over the output, as they still limit which texts the object holds.
        std::vector<int> fields;
    } cases[] = {
        {{}, true, CommandLine::Window, {}, 32, false, -1, CommandLine::Blocks, {}},
        {{}, false, CommandLine::Convert, {"-"}, 32, false, -1, CommandLine::Blocks, {}},
        {{"--bits", "8", "--", "-5"},
         true,
         CommandLine::Convert,
         {"-5"},
         8,
         false,
         -1,
         CommandLine::Blocks,
         {}},
        {{"--bits=16", "--zero", "7", "-", "9"},
         true,
         CommandLine::Convert,
         {"7", "-", "9"},
         16,
         true,
         -1,
         CommandLine::Blocks,
         {}},
        {{"--bits", "1", "1"},
         true,
         CommandLine::Convert,
         {"1"},
         1,
         false,
         -1,
         CommandLine::Blocks,
         {}},
        {{"--bits=12", "1"},
         true,
         CommandLine::Convert,
         {"1"},
         12,
         false,
         -1,
         CommandLine::Blocks,
         {}},
        {{"--bits", "64", "1"},
         true,
         CommandLine::Convert,
         {"1"},
         64,
         false,
         -1,
         CommandLine::Blocks,
         {}},
        {{"--from", "shex", "-5"},
         true,
         CommandLine::Convert,
         {"-5"},
         32,
         false,
         4,
         CommandLine::Blocks,
         {}},
        {{"--from=ubin", "--bits", "32"},
         false,
         CommandLine::Convert,
         {"-"},
         32,
         false,
         2,
         CommandLine::Blocks,
         {}},
        {{"-0x5", "--zero"},
         true,
         CommandLine::Convert,
         {"-0x5"},
         32,
         true,
         -1,
         CommandLine::Blocks,
         {}},
        {{"--", "--zero"},
         true,
         CommandLine::Convert,
         {"--zero"},
         32,
         false,
         -1,
         CommandLine::Blocks,
         {}},
        // --field: names in the order given, repeated or in a comma list; --json wins.
        {{"--field", "uhex", "255"},
         true,
         CommandLine::Convert,
         {"255"},
         32,
         false,
         -1,
         CommandLine::Fields,
         {1}},
        {{"--field=sbin,udec", "--field", "uhex", "1"},
         true,
         CommandLine::Convert,
         {"1"},
         32,
         false,
         -1,
         CommandLine::Fields,
         {5, 0, 1}},
        {{"--json", "1"}, true, CommandLine::Convert, {"1"}, 32, false, -1, CommandLine::Json, {}},
        {{"--field", "sdec", "--json"},
         false,
         CommandLine::Convert,
         {"-"},
         32,
         false,
         -1,
         CommandLine::Json,
         {3}},
        {{"--help"}, true, CommandLine::Help, {}, 32, false, -1, CommandLine::Blocks, {}},
        {{"5", "-h"}, true, CommandLine::Help, {}, 32, false, -1, CommandLine::Blocks, {}},
        {{"--version"}, false, CommandLine::Version, {}, 32, false, -1, CommandLine::Blocks, {}},
        // A minus sign and a digit start a number, wherever it stands; anything else after a
        // minus sign is an option.
        {{"-5"}, true, CommandLine::Convert, {"-5"}, 32, false, -1, CommandLine::Blocks, {}},
        {{"--bits", "8", "-128"},
         true,
         CommandLine::Convert,
         {"-128"},
         8,
         false,
         -1,
         CommandLine::Blocks,
         {}},
        {{"--from", "sdec", "-5", "--zero"},
         true,
         CommandLine::Convert,
         {"-5"},
         32,
         true,
         3,
         CommandLine::Blocks,
         {}},
        // After "--" everything is a value; "-" alone is standard input; an empty argument is a
        // value.
        {{"--", "--help"},
         true,
         CommandLine::Convert,
         {"--help"},
         32,
         false,
         -1,
         CommandLine::Blocks,
         {}},
        {{"-"}, true, CommandLine::Convert, {"-"}, 32, false, -1, CommandLine::Blocks, {}},
        {{""}, true, CommandLine::Convert, {""}, 32, false, -1, CommandLine::Blocks, {}},
        // The last of each option counts.
        {{"--bits=8", "--bits", "16", "1"},
         true,
         CommandLine::Convert,
         {"1"},
         16,
         false,
         -1,
         CommandLine::Blocks,
         {}},
        {{"--from", "uhex", "--from=sbin", "1"},
         true,
         CommandLine::Convert,
         {"1"},
         32,
         false,
         5,
         CommandLine::Blocks,
         {}},
        {{"--zero"}, false, CommandLine::Convert, {"-"}, 32, true, -1, CommandLine::Blocks, {}},
        // --help and --version win over what follows them, not over an error before them.
        {{"--help", "--foo"}, true, CommandLine::Help, {}, 32, false, -1, CommandLine::Blocks, {}},
        {{"-", "--version", "--bits"},
         false,
         CommandLine::Version,
         {},
         32,
         false,
         -1,
         CommandLine::Blocks,
         {}},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.arguments) {
            what += a + " ";
        }
        // The arguments don't include the name of the program: an empty list stands for a bare
        // command.
        const CommandLine got = term::ParseCommandLine(c.arguments, c.terminal);
        EXPECT_EQ(c.action, got.action) << what << got.error;
        // For the window, the help and the version the other columns are fillers, so only the
        // action is compared.
        if (c.action != CommandLine::Convert) {
            continue;
        }
        EXPECT_EQ(c.values, got.values) << what;
        EXPECT_EQ(c.bits, got.options.bits) << what;
        EXPECT_EQ(c.zeroFill, got.options.zeroFill) << what;
        EXPECT_EQ(c.field, got.options.field) << what;
        EXPECT_EQ(c.output, got.output) << what;
        EXPECT_EQ(c.fields, got.fields) << what;
    }
    // Usage errors, bytes a terminal would act on written as escapes.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } errors[] = {
        {{"--foo"}, "unknown option --foo"},
        {{"-x", "5"}, "unknown option -x"},
        {{"-.5"}, "unknown option -.5"},
        {{"--Bits", "8", "5"}, "unknown option --Bits"},
        {{"--zero=1", "5"}, "unknown option --zero=1"},
        {{"--json=1", "5"}, "unknown option --json=1"},
        {{"--bits", "0", "5"}, "--bits takes a number from 1 to 64, not 0"},
        {{"--bits", "65", "5"}, "--bits takes a number from 1 to 64, not 65"},
        {{"--bits", "08", "5"}, "--bits takes a number from 1 to 64, not 08"},
        {{"--bits", "-8", "5"}, "--bits takes a number from 1 to 64, not -8"},
        {{"--bits", "+8", "5"}, "--bits takes a number from 1 to 64, not +8"},
        {{"--bits", "100", "5"}, "--bits takes a number from 1 to 64, not 100"},
        {{"--bits=", "8"}, "--bits takes a number from 1 to 64, not "},
        {{"--bits"}, "--bits needs a value"},
        {{"5", "--from"}, "--from needs a value"},
        {{"5", "--field"}, "--field needs a value"},
        {{"--from", "hex", "5"}, "--from takes udec, uhex, ubin, sdec, shex or sbin, not hex"},
        {{"--from=", "5"}, "--from takes udec, uhex, ubin, sdec, shex or sbin, not "},
        {{"--field", "uhex,hex", "5"},
         "--field takes udec, uhex, ubin, sdec, shex or sbin, not hex"},
        {{"--field", "uhex,", "5"}, "--field takes udec, uhex, ubin, sdec, shex or sbin, not "},
        {{"--zero"}, "no value to convert"},
        {{"--json"}, "no value to convert"},
        {{"--foo", "--help"}, "unknown option --foo"},
        {{"-\x1b]2;X\a"}, "unknown option -\\x1b]2;X\\x07"},
        // The C1 controls, on their own and in UTF-8; other characters in UTF-8 are kept.
        {{"--bits=\x9b"
          "2J"},
         "--bits takes a number from 1 to 64, not \\x9b"
         "2J"},
        {{"--bits=\xc2\x9b"
          "2J"},
         "--bits takes a number from 1 to 64, not \\xc2\\x9b"
         "2J"},
        {{"--from=h\xc3\xa9x\xe9"},
         "--from takes udec, uhex, ubin, sdec, shex or sbin, not h\xc3\xa9x\\xe9"},
    };
    for (const auto& e : errors) {
        // Parsed as on a terminal, since "--zero" or "--json" alone would otherwise read standard
        // input and be no error.
        const CommandLine got = term::ParseCommandLine(e.arguments, true);
        EXPECT_EQ(CommandLine::Usage, got.action) << e.error;
        EXPECT_EQ(e.error, got.error);
    }
    // --version writes the caption that the window shows at its start.
    std::string caption;
    program::Reset();
    // The caption is read while the program runs, inside its one step, and copied out through the
    // reference so that it can be compared after the reset.
    program::Play({[&] { caption = standin::Text(State.dialog); }});
    program::Reset();
    EXPECT_EQ(caption + "\n", term::VersionText());
    // Each turn takes one line, from `at` to the newline at `end`, and goes on one byte past it,
    // so the text has to end with a newline. At most 79 characters leave the last column of an 80
    // column terminal free.
    for (size_t at = 0, end; at < term::UsageText().size(); at = end + 1) {
        end = term::UsageText().find('\n', at);
        EXPECT_LE(end - at, 79u) << "a line of --help is wider than a terminal";
    }
}

// A channel over memory. An input gives at most `chunk` bytes a read and fails with `failure`
// once `failAt` bytes are read; an output takes `room` bytes and fails every write after that
// with ENOSPC. Each read notes how much had been written to `output` by then.
struct Memory {
    std::string bytes;
    // How many bytes have been read so far. It doesn't pass the size of `bytes`, which keeps the
    // subtraction in Read from wrapping.
    size_t at = 0;
    size_t chunk = SIZE_MAX;
    // The defaults of SIZE_MAX switch the limits off, so a test sets just the one it is about.
    size_t failAt = SIZE_MAX;
    int failure = EIO;
    size_t room = SIZE_MAX;
    // Counts the calls, including those that fail.
    size_t writes = 0;
    const Memory* output = nullptr;
    std::vector<size_t> writtenAtRead;

    // Behaves like the POSIX read: the number of bytes, 0 at the end of the input, or -1 with the
    // reason in errno. `context` is the Memory that In put into the channel.
    static ssize_t Read(void* context, char* buffer, size_t size) {
        Memory& m = *static_cast<Memory*>(context);
        // Noted before anything else, so a read that fails or finds the end is recorded as well.
        if (m.output != nullptr) {
            m.writtenAtRead.push_back(m.output->bytes.size());
        }
        if (m.at >= m.failAt) {
            errno = m.failure;
            return -1;
        }
        // The smallest of four limits: the buffer, the chunk, what is left and the distance to the
        // failure. The last can't wrap, as the check above has returned once `at` reached
        // `failAt`. When nothing is left this is 0, which stands for the end of the input.
        const size_t n = std::min({size, m.chunk, m.bytes.size() - m.at, m.failAt - m.at});
        m.bytes.copy(buffer, n, m.at);
        m.at += n;
        return static_cast<ssize_t>(n);
    }
    static ssize_t Write(void* context, char* buffer, size_t size) {
        Memory& m = *static_cast<Memory*>(context);
        ++m.writes;
        // A block that would go past `room` is refused whole and none of it is stored; there are
        // no partial writes.
        if (m.bytes.size() + size > m.room) {
            errno = ENOSPC;
            return -1;
        }
        m.bytes.append(buffer, size);
        return static_cast<ssize_t>(size);
    }
    // The channel holds a pointer to this object, so the Memory must stay in place until the run
    // is over.
    term::Channel In() { return term::Channel{Read, this}; }
    term::Channel Out() { return term::Channel{Write, this}; }
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Converted(const std::vector<std::string>& arguments, Memory& in, Memory& out) {
    // Parsed as without a terminal, so that a case without values reads `in`. An error in the
    // arguments of a case shows up in the check below.
    const term::CommandLine command = term::ParseCommandLine(arguments, false);
    EXPECT_EQ(term::CommandLine::Convert, command.action);
    char* errBuffer = nullptr;
    size_t errSize = 0;
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    Outcome outcome{term::RunConversions(command, in.In(), out.Out(), err), "", ""};
    // The buffer and size of open_memstream are sure to be up to date only after a flush or close,
    // so the stream is closed before they are read. The buffer then belongs to the caller, hence
    // the free.
    std::fclose(err);
    outcome.out = out.bytes;
    outcome.err.assign(errBuffer, errSize);
    std::free(errBuffer);
    return outcome;
}

// For cases that need neither a limit nor a look at the channels afterwards.
Outcome Converted(const std::vector<std::string>& arguments, const std::string& input) {
    Memory in;
    in.bytes = input;
    Memory out;
    return Converted(arguments, in, out);
}

// Without zero filling the texts of a small positive number are the same at 8 and at 32 bits, so
// this block serves cases of both widths.
const char Five[] = "unsigned dec  5\nunsigned hex  5\nunsigned bin  101\n"
                    "signed dec    5\nsigned hex    5\nsigned bin    101\n";
const char Seven[] = "unsigned dec  7\nunsigned hex  7\nunsigned bin  111\n"
                     "signed dec    7\nsigned hex    7\nsigned bin    111\n";
// -5 at 8 bits is 256 - 5 = 251, or FB, so the unsigned and signed lines show one bit pattern in
// two readings.
const char MinusFive8[] = "unsigned dec  251\nunsigned hex  FB\nunsigned bin  11111011\n"
                          "signed dec    -5\nsigned hex    -5\nsigned bin    -101\n";
// Filling changes just the signed hex and bin lines here: the unsigned ones already use every
// digit of the width, and decimal isn't padded.
const char MinusFiveFilled8[] = "unsigned dec  251\nunsigned hex  FB\nunsigned bin  11111011\n"
                                "signed dec    -5\nsigned hex    -05\nsigned bin    -00000101\n";
// -1 at 12 bits has all twelve bits set: 4095, FFF and twelve ones.
const char Twelve[] = "unsigned dec  4095\nunsigned hex  FFF\nunsigned bin  111111111111\n"
                      "signed dec    -1\nsigned hex    -1\nsigned bin    -1\n";

TEST(OneShotTest, BlocksFieldsAndJsonWithTheirMessagesAndExitStatuses) {
    const std::string five = Five;
    const std::string seven = Seven;
    // An empty line stands between two blocks, not before the first or after the last, and a value
    // in error adds none: 5, 256 and 0x7 at 8 bits print two blocks with one empty line. One value
    // in error makes the status 1 although the others are printed. A second "-" finds the input
    // used up and adds nothing. A line holding just "-" is a value with a sign and no digits, and
    // does not mean standard input again. With --json the message goes into the object, so the
    // error stream stays empty while the status is still 1.
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"5"}, "", 0, five, ""},
        {{"5", "0b111"}, "", 0, five + "\n" + seven, ""},
        {{"--bits", "8", "-5"}, "", 0, MinusFive8, ""},
        {{"--bits", "8", "--zero", "-5"}, "", 0, MinusFiveFilled8, ""},
        {{"--bits", "12", "--", "-1"}, "", 0, Twelve, ""},
        {{"--bits", "8", "256"}, "", 1, "", "vantrel-term: \"256\" does not fit 8 bit\n"},
        {{"--bits", "8", "5", "256", "0x7"},
         "",
         1,
         five + "\n" + seven,
         "vantrel-term: \"256\" does not fit 8 bit\n"},
        {{"5z"}, "", 1, "", "vantrel-term: \"5z\" is not a number for the unsigned dec field\n"},
        // Standard input: one value a line, blank lines and blanks around a value skipped; no
        // value at all prints nothing and succeeds.
        {{}, "5\n\n  0x7 \r\n", 0, five + "\n" + seven, ""},
        {{}, "5\n0x7", 0, five + "\n" + seven, ""},
        {{"5", "-"}, "0b111\n", 0, five + "\n" + seven, ""},
        {{"-", "-"}, "5\n", 0, five, ""},
        {{}, "", 0, "", ""},
        {{}, "\n \n\t\n", 0, "", ""},
        {{"--zero"}, "", 0, "", ""},
        {{}, "-\n", 1, "", "vantrel-term: \"-\" is not a number for the signed dec field\n"},
        {{},
         "5\nx\n7",
         1,
         five + "\n" + seven,
         "vantrel-term: \"x\" is not a number for the unsigned dec field\n"},
        // --field: the texts parted by tabs, a line a value; an empty line for a value in error.
        {{"--field", "uhex", "255"}, "", 0, "FF\n", ""},
        {{"--field", "sdec,uhex", "--bits", "8"},
         "255\nx\n0x80\n",
         1,
         "-1\tFF\n\n-128\t80\n",
         "vantrel-term: \"x\" is not a number for the unsigned dec field\n"},
        // --json: a line a value, the message of a value in error in its object.
        {{"--json", "--bits", "8", "255"},
         "",
         0,
         "{\"input\":\"255\",\"field\":\"udec\",\"bits\":8,\"zero\":false,\"fits\":true,"
         "\"udec\":\"255\",\"uhex\":\"FF\",\"ubin\":\"11111111\",\"sdec\":\"-1\","
         "\"shex\":\"-1\",\"sbin\":\"-1\"}\n",
         ""},
        {{"--json", "--zero", "--field", "shex", "--bits", "12"},
         " -0x1 \n256x\n0x1000\n\"\x1b\xe9\n",
         1,
         "{\"input\":\"-0x1\",\"field\":\"shex\",\"bits\":12,\"zero\":true,\"fits\":true,"
         "\"shex\":\"-001\"}\n"
         "{\"input\":\"256x\",\"field\":\"udec\",\"bits\":12,\"zero\":true,\"fits\":false,"
         "\"error\":\"\\\"256x\\\" is not a number for the unsigned dec field\"}\n"
         "{\"input\":\"0x1000\",\"field\":\"uhex\",\"bits\":12,\"zero\":true,\"fits\":false,"
         "\"error\":\"\\\"0x1000\\\" does not fit 12 bit\"}\n"
         "{\"input\":\"\\\"\\u001b\\u00e9\",\"field\":\"udec\",\"bits\":12,\"zero\":true,"
         "\"fits\":false,"
         "\"error\":\"\\\"\\\\x22\\\\x1b\\\\xe9\\\" is not a number for the unsigned dec "
         "field\"}\n",
         ""},
    };
    for (const auto& c : cases) {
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

// A line longer than any value, in pieces of every size: one message, and the lines after it
// are read as ever.
TEST(OneShotTest, ALineTooLongIsOneValueInError) {
    // Three times the limit, so that skipping the rest of the line has to go on well after the
    // value is known to be too long.
    const std::string line(3 * term::LongestValue, '1');
    // Large pieces bring several lines in one read, while pieces of 7 bytes cut the long line and
    // its neighbours at many places. The result must not depend on where a cut falls.
    for (const size_t chunk : {size_t{1} << 20, size_t{4096}, size_t{7}}) {
        Memory in;
        // The last line has exactly the longest length allowed and must still be read as 5, which
        // shows that nothing of the line in error was left in the buffer.
        in.bytes = "5\n" + line + "\n7\n" + std::string(term::LongestValue - 1, '0') + "5\n";
        in.chunk = chunk;
        Memory out;
        const Outcome got = Converted({"--field", "udec"}, in, out);
        EXPECT_EQ(1, got.status);
        // The empty line is the place of the value in error, so the lines of output still match
        // the lines of input by position.
        EXPECT_EQ("5\n\n7\n5\n", got.out);
        EXPECT_EQ("vantrel-term: \"" + std::string(64, '1') + "...\" is too long to be a number\n",
                  got.err);
    }
}

// A program that writes a value and waits for its answer gets it before the next read.
TEST(OneShotTest, EachAnswerIsWrittenBeforeTheInputIsReadAgain) {
    Memory out;
    Memory in;
    in.bytes = "1\n2\n3\n";
    // One digit and its newline, so each read brings exactly one value.
    in.chunk = 2;
    in.output = &out;
    const Outcome got = Converted({"--field", "uhex"}, in, out);
    EXPECT_EQ(0, got.status);
    EXPECT_EQ("1\n2\n3\n", got.out);
    // Four reads: one for each of the three values and one that finds the end. Every answer, such
    // as "1\n", is 2 bytes, so the output must hold 0, 2, 4 and then 6 bytes when they begin. An
    // answer held back would show as a smaller number.
    EXPECT_EQ((std::vector<size_t>{0, 2, 4, 6}), in.writtenAtRead);
    // Read in one piece, the answers go out in one write.
    Memory all;
    Memory whole;
    whole.bytes = "1\n2\n3\n";
    Converted({"--field", "uhex"}, whole, all);
    EXPECT_EQ(1u, all.writes);
}

// An output that takes nothing more (a full disk): one message and the status 1, and the input
// is read no further.
TEST(OneShotTest, TheFirstFailedWriteEndsTheRun) {
    std::string lines;
    for (int i = 0; i < 100000; ++i) {
        lines += "5\n";
    }
    // A `room` of 0 fails the first write, while 1000 lets output through until a block would pass
    // that size. The cases cover values from the arguments and from the input, and both blocks and
    // the forms with a line a value.
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        size_t room;
    } cases[] = {
        {{"5", "x", "7"}, "", 0},
        {{"-"}, "5\nx\n7\n", 0},
        {{"--json"}, lines, 0},
        {{"--field", "udec"}, lines, 1000},
    };
    for (const auto& c : cases) {
        Memory in;
        in.bytes = c.input;
        in.chunk = 4096;
        Memory out;
        out.room = c.room;
        const Outcome got = Converted(c.arguments, in, out);
        EXPECT_EQ(1, got.status);
        // Searched for and not compared as a whole, because the message about "x" may stand before
        // it.
        EXPECT_NE(
            std::string::npos,
            got.err.find("vantrel-term: could not write the output: No space left on device\n"));
        // What is left from the start of the message must be exactly as long as the message, so it
        // is the last thing written and was written once from there on.
        EXPECT_EQ(got.err.size() - got.err.find("vantrel-term: could not write"),
                  std::string("vantrel-term: could not write the output: No space left on device\n")
                      .size())
            << "a message after the failed write";
        EXPECT_LT(in.at, 300000u) << "the input read after the failed write";
    }
}

TEST(OneShotTest, AFailedReadIsToldAndTheOtherValuesStillConverted) {
    Memory in;
    in.bytes = "5\n7\n";
    // The first read gives "5\n" and the next one fails with EIO, the default of `failure`. The
    // "7" in the input isn't reached: the second block expected below comes from the argument
    // after "-". A third block would mean that the input was read past the failure.
    in.failAt = 2;
    Memory out;
    const Outcome got = Converted({"-", "7"}, in, out);
    EXPECT_EQ(1, got.status);
    EXPECT_EQ(std::string(Five) + "\n" + Seven, got.out);
    EXPECT_EQ("vantrel-term: could not read standard input: Input/output error\n", got.err);
}

TEST(OneShotTest, TheUsageAndTheVersionOnAnOutputThatTakesNothing) {
    for (const std::string& text : {term::UsageText(), term::VersionText()}) {
        // /dev/full is a Linux device that opens normally and refuses each write with ENOSPC.
        // Output through a FILE is buffered, so a short text meets the error when it is flushed;
        // WriteText has to flush before it can return the status 1.
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(nullptr, full);
        char* errBuffer = nullptr;
        size_t errSize = 0;
        std::FILE* err = open_memstream(&errBuffer, &errSize);
        EXPECT_EQ(1, term::WriteText(text, full, err));
        std::fclose(full);
        // Closed before the comparison, so that `errBuffer` and `errSize` hold the whole message.
        std::fclose(err);
        EXPECT_EQ("vantrel-term: could not write the output: No space left on device\n",
                  std::string(errBuffer, errSize));
        std::free(errBuffer);
    }
}

} // namespace
