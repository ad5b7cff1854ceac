// The one difference between the stand-in and the real program that the differential run lets
// pass: where a word starts, for Ctrl+Left, Ctrl+Right and the word a double click selects.
//
// Windows documents its default word-break function as breaking at spaces, and the stand-in keeps
// to that: a word is a run of characters other than spaces with the spaces after it. Wine's edit
// control finds words where Unicode line breaking allows a line break (platform/probe/FINDINGS.md,
// s and u): after spaces and tabs, but never before a full stop; after a hyphen before a letter;
// nowhere else in the texts a field can hold (digits, letters, '-', '.' and spaces). A double
// click selects, on the stand-in, the word of the character under the pointer; under Wine, from
// the word start before the caret that its first press set to the first word start at or after
// it. The two agree on texts of letters, digits and spaces.
#pragma once

#include <string>

namespace differential {

// How two records differ after one action.
struct WordBreak {
    bool explained = false;
    // A one-line reason why the difference is not explained, or what the two runs did.
    std::string what;
    // An action that gives both runs the real program's selection without moving by words, so
    // that the rest of the story can still be compared: keys ("press Right Right") or a drag;
    // empty when the selection's active end is not known.
    std::string replacement;
};

// Whether the records of the stand-in (`host`) and of the real program (`real`) after `action`
// (one step and its `record` line), both played from the record `before` on which the two
// agreed, differ only in the focused field's selection, in the weight readout that follows from
// it and in where the caret stands, and each selection is the one its platform's word breaks give.
WordBreak ExplainWordBreak(const std::string& before, const std::string& action,
                           const std::string& host, const std::string& real);

} // namespace differential
