// The differences between the stand-in and the real program that are the real platform's own,
// listed in tests/e2e/known-differences.txt with their evidence: a story whose first difference
// shows right after an action of a listed form stops there and counts as agreeing.
#pragma once

#include <string>
#include <vector>

namespace differential {

// A line "story /PATTERN/ reason": PATTERN (an ECMAScript regular expression) matches a whole
// line of the action after which the records first differ. Other lines of the file are the
// end-to-end runner's and are left alone.
struct KnownDifference {
    std::string pattern;
    std::string reason;
};

std::vector<KnownDifference> ReadKnownDifferences(const std::string& text);

// The entry for a first difference right after `action` (its lines, `record` included), or
// null.
const KnownDifference* KnownFor(const std::vector<KnownDifference>& known,
                                const std::string& action);

} // namespace differential
