// The real platform's own differences, as the list names them.
#include "tests/differential/known.h"

#include <regex>

namespace differential {

// Turns the lines of the list into pattern and reason pairs, kept in their order, and finds for an
// action the first pair whose pattern matches one of its lines in full. A pattern stays plain text
// until the search, so a malformed one throws there and not on reading.
std::vector<KnownDifference> ReadKnownDifferences(const std::string& text) {
    std::vector<KnownDifference> known;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::string head = "story /";
        // The first slash followed by a space ends the pattern, which therefore cannot hold that
        // pair itself.
        const size_t close = line.find("/ ", head.size());
        if (line.compare(0, head.size(), head) != 0 || close == std::string::npos) {
            continue;
        }
        known.push_back(
            KnownDifference{line.substr(head.size(), close - head.size()), line.substr(close + 2)});
    }
    return known;
}

const KnownDifference* KnownFor(const std::vector<KnownDifference>& known,
                                const std::string& action) {
    for (const KnownDifference& entry : known) {
        const std::regex pattern(entry.pattern);
        size_t at = 0;
        while (at < action.size()) {
            size_t end = action.find('\n', at);
            end = end == std::string::npos ? action.size() : end;
            if (std::regex_match(action.substr(at, end - at), pattern)) {
                // Points into `known`, so it lasts only while that vector is unchanged.
                return &entry;
            }
            at = end + 1;
        }
    }
    return nullptr;
}

} // namespace differential
