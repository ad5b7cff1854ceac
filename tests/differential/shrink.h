// Shrinking a story that fails to a shorter one that still fails: the actions are taken out in
// blocks of half of them first, then of halves of that, down to one at a time, and two at a time
// last for a short story, always keeping the last action, where the failure shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace differential {

// Plays every candidate of a round (each a list of actions) and gives the index of the first one
// that still fails, or -1 when none does. A round is one run of the real program.
using Trial = std::function<int(const std::vector<std::vector<std::string>>& candidates)>;

struct Shrunk {
    std::vector<std::string> actions;
    int rounds = 0; // calls of the trial
    int tried = 0;  // candidates played in all
};

// Shrinks `actions`, which fail, in at most `mostRounds` rounds.
Shrunk ShrinkActions(const std::vector<std::string>& actions, const Trial& trial, int mostRounds);

} // namespace differential
