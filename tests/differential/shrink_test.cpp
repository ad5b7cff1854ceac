// The shrinker finds the few actions that a failure needs, in a bounded number of rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/differential/shrink.h"

namespace {

struct Case {
    const char* what;
    int length;
    std::vector<int> needed; // the actions the failure needs; the last one is always among them
    int mostRounds;          // the rounds it may take
};

const Case Cases[] = {
    {"three of forty, spread out", 40, {3, 21, 39}, 24},
    {"three of forty, side by side", 40, {17, 18, 39}, 24},
    {"the last alone", 40, {39}, 8},
    {"two apart in a short story", 10, {2, 6, 9}, 12},
    {"every one of five", 5, {0, 1, 2, 3, 4}, 8},
};

TEST(Shrink, FindsTheActionsAFailureNeeds) {
    for (const Case& c : Cases) {
        std::vector<std::string> actions;
        for (int i = 0; i < c.length; ++i) {
            actions.push_back("action " + std::to_string(i));
        }
        // A candidate fails while it still holds every needed action.
        const auto fails = [&](const std::vector<std::string>& candidate) {
            return std::all_of(c.needed.begin(), c.needed.end(), [&](int n) {
                return std::find(candidate.begin(), candidate.end(),
                                 "action " + std::to_string(n)) != candidate.end();
            });
        };
        const differential::Trial trial =
            [&](const std::vector<std::vector<std::string>>& candidates) {
                for (size_t i = 0; i < candidates.size(); ++i) {
                    if (fails(candidates[i])) {
                        return static_cast<int>(i);
                    }
                }
                return -1;
            };
        const differential::Shrunk s = differential::ShrinkActions(actions, trial, 100);
        std::vector<std::string> expected;
        for (int n : c.needed) {
            expected.push_back("action " + std::to_string(n));
        }
        EXPECT_EQ(expected, s.actions) << c.what;
        EXPECT_LE(s.rounds, c.mostRounds) << c.what;
        // Stopped after a fixed number of rounds, it gives what it has found so far, which
        // still fails.
        const differential::Shrunk cut = differential::ShrinkActions(actions, trial, 2);
        EXPECT_TRUE(fails(cut.actions)) << c.what;
        EXPECT_LE(cut.rounds, 2) << c.what;
    }
}

} // namespace
