// Shrinking a failing story by blocks of actions, halves first.
#include "tests/differential/shrink.h"

namespace differential {

namespace {

// The actions without those from `from` up to `to`, and without `also` when it is given.
std::vector<std::string> Without(const std::vector<std::string>& actions, size_t from, size_t to,
                                 size_t also = static_cast<size_t>(-1)) {
    std::vector<std::string> fewer;
    for (size_t i = 0; i < actions.size(); ++i) {
        if ((i < from || i >= to) && i != also) {
            fewer.push_back(actions[i]);
        }
    }
    return fewer;
}

// Pairs are tried only for a story of at most this many actions: their count grows with the
// square of the length.
const size_t MostForPairs = 12;

} // namespace

Shrunk ShrinkActions(const std::vector<std::string>& actions, const Trial& trial, int mostRounds) {
    Shrunk s;
    s.actions = actions;
    size_t block = s.actions.size() / 2;
    bool pairs = false;
    while (s.rounds < mostRounds && s.actions.size() > 1) {
        // The last action always stays.
        const size_t removable = s.actions.size() - 1;
        block = block < removable ? block : removable;
        std::vector<std::vector<std::string>> candidates;
        if (!pairs) {
            for (size_t from = 0; from < removable; from += block) {
                const size_t to = from + block < removable ? from + block : removable;
                candidates.push_back(Without(s.actions, from, to));
            }
        } else {
            for (size_t a = 0; a < removable; ++a) {
                for (size_t b = a + 2; b < removable; ++b) {
                    candidates.push_back(Without(s.actions, a, a + 1, b));
                }
            }
        }
        if (candidates.empty()) {
            break;
        }
        ++s.rounds;
        s.tried += static_cast<int>(candidates.size());
        const int failing = trial(candidates);
        if (failing >= 0) {
            s.actions = candidates[static_cast<size_t>(failing)];
            pairs = false;
            block = block > 1 ? block : 1;
        } else if (pairs) {
            break;
        } else if (block > 1) {
            block /= 2;
        } else if (s.actions.size() <= MostForPairs) {
            pairs = true;
        } else {
            break;
        }
    }
    return s;
}

} // namespace differential
