// The one difference the differential run lets pass: records that differ only where the word
// breaks of the stand-in (at spaces) and of Wine (line breaking) put the selection.
#include <gtest/gtest.h>

#include <string>

#include "tests/differential/words.h"

namespace {

const char* const Fields[] = {"udec", "uhex", "ubin", "sdec", "shex", "sbin"};

// A record as the runners write it: `field` holds `text` with the selection (start, end) and has
// the focus; every other field is empty.
struct Window {
    // Must be one of the names in Fields; with another name the record would show every field
    // empty.
    const char* field;
    const char* text;
    int start;
    // Exclusive: in "-E16" a selection from 1 to 4 covers "E16".
    int end;
    // Written without quotes, which Record adds. In the host and real records it has to follow
    // from the selection: "-E16" selected from 1 to 4 gives 4 - 1 - 1 = 2 and 4 - 4 = 0, so "2 <-
    // 0"; "-" is accepted for any selection.
    const char* weight;
    // A row that stops at the weight takes this default and the two below; to set a later one, a
    // row must also spell out those before it.
    const char* mode = "INS";
    const char* caption = "Vantrel 1.02";
    const char* focus = nullptr; // the field itself unless named
};

// ExplainWordBreak compares two records line by line at the same index, so the number and order of
// the lines must not depend on the window's contents.
std::string Record(const Window& w) {
    std::string out;
    for (const char* name : Fields) {
        // Made a std::string so that the characters are compared; two equal literals need not have
        // the same address.
        const bool held = std::string(name) == w.field;
        out += std::string(name) + ": \"" + (held ? w.text : "") + "\" " +
               std::to_string(held ? w.start : 0) + " " + std::to_string(held ? w.end : 0) + "\n";
    }
    out += std::string("focus: ") + (w.focus != nullptr ? w.focus : w.field) + "\n";
    out += std::string("caption: ") + w.caption + "\n";
    out += std::string("mode: ") + w.mode + "\n";
    out += std::string("weight: \"") + w.weight + "\"\n";
    out += "width: 32 bit\nzero-filling: no\ntopmost box: no\ntopmost: no\n";
    return out;
}

struct Row {
    const char* what;
    Window before;
    // The one step followed by its "record" line, which ExplainWordBreak drops before it checks
    // that exactly one step is left.
    const char* action;
    Window host;
    Window real;
    bool explained;
    // Empty in the unexplained rows. An explained word move can have an empty one too, when both
    // ends of the old selection fit, so this is checked apart from the flag.
    const char* replacement;
};

const Row Rows[] = {
    // Explained: each selection is its platform's word start or word, and the readouts follow.
    {"Ctrl+Right over a hyphen",
     {"shex", "-FF", 0, 0, "-"},
     "press Ctrl+Right\nrecord\n",
     {"shex", "-FF", 3, 3, "-"},
     {"shex", "-FF", 1, 1, "1"},
     true,
     "press Right"},
    {"Ctrl+Left over a hyphen",
     {"shex", "-FF", 3, 3, "-"},
     "press Ctrl+Left\nrecord\n",
     {"shex", "-FF", 0, 0, "-"},
     {"shex", "-FF", 1, 1, "1"},
     true,
     "press Left Left"},
    {"double click on a letter after a hyphen",
     {"shex", "-E16", 0, 0, "-"},
     "doubleclick shex at 1\nrecord\n",
     {"shex", "-E16", 0, 4, "-"},
     {"shex", "-E16", 1, 4, "2 <- 0"},
     true,
     "drag shex from 1 to 4"},
    {"double click whose first press put the caret on the word start before the letter",
     {"shex", "-E16", 0, 0, "-"},
     "doubleclick shex at 1\nrecord\n",
     {"shex", "-E16", 0, 4, "-"},
     {"shex", "-E16", 0, 1, "-"},
     true,
     "drag shex from 0 to 1"},
    {"Ctrl+Right from a selection, whose active end only one of its ends can be",
     {"ubin", "ab -cd", 1, 3, "4 <- 3"},
     "press Ctrl+Right\nrecord\n",
     {"ubin", "ab -cd", 6, 6, "-"},
     {"ubin", "ab -cd", 4, 4, "1"},
     true,
     "press Right"},
    {"Ctrl+Right where a space comes before a full stop",
     {"ubin", "1 .2 3", 0, 0, "5"},
     "press Ctrl+Right\nrecord\n",
     {"ubin", "1 .2 3", 2, 2, "3"},
     {"ubin", "1 .2 3", 5, 5, "0"},
     true,
     "press Right Right Right Right Right"},

    // Not explained: something else differs too.
    {"a readout that does not follow from the selection",
     {"shex", "-FF", 0, 0, "-"},
     "press Ctrl+Right\nrecord\n",
     {"shex", "-FF", 3, 3, "-"},
     {"shex", "-FF", 1, 1, "2"},
     false,
     ""},
    {"the caption",
     {"shex", "-FF", 0, 0, "-"},
     "press Ctrl+Right\nrecord\n",
     {"shex", "-FF", 3, 3, "-"},
     {"shex", "-FF", 1, 1, "1", "INS", "Vantrel 1.02 - <Overflow>"},
     false,
     ""},
    {"the text",
     {"shex", "-FF", 0, 0, "-"},
     "press Ctrl+Right\nrecord\n",
     {"shex", "-FF", 3, 3, "-"},
     {"shex", "-F", 1, 1, "0"},
     false,
     ""},
    {"the mode",
     {"shex", "-FF", 0, 0, "-"},
     "press Ctrl+Right\nrecord\n",
     {"shex", "-FF", 3, 3, "-"},
     {"shex", "-FF", 1, 1, "1", "OVR"},
     false,
     ""},

    // Not explained: a selection that neither rule gives.
    {"the stand-in's word start off by one",
     {"shex", "-FF", 0, 0, "-"},
     "press Ctrl+Right\nrecord\n",
     {"shex", "-FF", 2, 2, "0"},
     {"shex", "-FF", 1, 1, "1"},
     false,
     ""},
    {"the real program's word start off by one",
     {"shex", "-FF", 0, 0, "-"},
     "press Ctrl+Right\nrecord\n",
     {"shex", "-FF", 3, 3, "-"},
     {"shex", "-FF", 2, 2, "0"},
     false,
     ""},
    {"a double click that selects part of a word",
     {"shex", "-E16", 0, 0, "-"},
     "doubleclick shex at 1\nrecord\n",
     {"shex", "-E16", 0, 4, "-"},
     {"shex", "-E16", 1, 3, "2 <- 1"},
     false,
     ""},
    {"a word move that leaves a selection",
     {"shex", "-FF", 0, 0, "-"},
     "press Ctrl+Right\nrecord\n",
     {"shex", "-FF", 3, 3, "-"},
     {"shex", "-FF", 0, 1, "-"},
     false,
     ""},

    // Not explained: no word move, or none that reaches the field.
    {"a plain arrow",
     {"shex", "-FF", 0, 0, "-"},
     "press Right\nrecord\n",
     {"shex", "-FF", 3, 3, "-"},
     {"shex", "-FF", 1, 1, "1"},
     false,
     ""},
    {"Ctrl+Right in overwrite mode, where the program moves the block",
     {"shex", "-FF", 0, 1, "-", "OVR"},
     "press Ctrl+Right\nrecord\n",
     {"shex", "-FF", 3, 3, "-", "OVR"},
     {"shex", "-FF", 1, 1, "1", "OVR"},
     false,
     ""},
    {"Ctrl+Right that moved the focus",
     {"shex", "-FF", 0, 0, "-", "INS", "Vantrel 1.02", "sdec"},
     "press Ctrl+Right\nrecord\n",
     {"shex", "-FF", 3, 3, "-"},
     {"shex", "-FF", 1, 1, "1"},
     false,
     ""},
    {"a character whose line breaking is not known here",
     {"ubin", "1,2 3", 0, 0, "4"},
     "press Ctrl+Right\nrecord\n",
     {"ubin", "1,2 3", 4, 4, "0"},
     {"ubin", "1,2 3", 2, 2, "2"},
     false,
     ""},
};

TEST(WordBreaks, OnlyTheSelectionThatEachPlatformsWordBreaksGiveIsExplained) {
    for (const Row& row : Rows) {
        const differential::WordBreak w = differential::ExplainWordBreak(
            Record(row.before), row.action, Record(row.host), Record(row.real));
        // On a failure `w.what` tells which check turned the row down, or what the two runs did if
        // it was explained.
        EXPECT_EQ(row.explained, w.explained) << row.what << ": " << w.what;
        EXPECT_EQ(row.replacement, w.replacement) << row.what;
    }
}

} // namespace
