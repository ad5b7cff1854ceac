// The list of the real platform's own differences: which actions an entry stands for.
#include <gtest/gtest.h>

#include "tests/differential/known.h"

namespace {

// Reads a small list and looks up each action of the table in it, expecting the reason of one
// entry or none at all.
const char List[] = "# A comment.\n"
                    "long-paste.txt:12 a scenario's entry, for the end-to-end runner\n"
                    "story /press Ctrl\\+Backspace/ Backspace under Ctrl\n"
                    "story /paste \".*\\\\r.*\"( from menu)?/ a carriage return\n";

struct Row {
    const char* action;
    const char* reason; // null: no entry
};

// The paste rows hold a backslash and a letter, as a scenario spells them, not the control
// characters; the list's pattern looks for that spelling.
const Row Rows[] = {
    {"press Ctrl+Backspace\nrecord\n", "Backspace under Ctrl"},
    {"press Backspace\nrecord\n", nullptr},
    {"press Ctrl+Backspace Left\nrecord\n", nullptr}, // the whole line must match
    {"press Alt+f\nrecord\npress Ctrl+Backspace\nrecord\n", "Backspace under Ctrl"},
    {"paste \"12\\r\\n3\"\nrecord\n", "a carriage return"},
    {"paste \"12\\r3\" from menu\nrecord\n", "a carriage return"},
    {"paste \"12\\n3\"\nrecord\n", nullptr},
    {"type 1\nrecord\n", nullptr},
};

TEST(KnownDifferences, NameTheActionsOfTheirForm) {
    const std::vector<differential::KnownDifference> known =
        differential::ReadKnownDifferences(List);
    // Four lines give two entries, as the comment and the runner's line are skipped. It must hold
    // before the rows mean anything.
    ASSERT_EQ(2u, known.size());
    for (const Row& row : Rows) {
        const differential::KnownDifference* entry = differential::KnownFor(known, row.action);
        if (row.reason == nullptr) {
            EXPECT_EQ(nullptr, entry) << row.action;
        } else {
            ASSERT_NE(nullptr, entry) << row.action;
            EXPECT_EQ(row.reason, entry->reason) << row.action;
        }
    }
}

} // namespace
