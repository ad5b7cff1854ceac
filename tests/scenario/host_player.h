// Plays one scenario against the program on the stand-in, in-process: the program's own WinMain
// runs, and the stand-in's idle handler gives it each step's input when it waits for more.
#pragma once

#include <string>
#include <vector>

#include "tests/scenario/scenario.h"

namespace scenario {

struct HostOutcome {
    std::vector<std::string> failures; // "NAME.txt:LINE: what", one for each unmet expectation
    std::vector<std::string> records;  // what each `record` step saw, in order (Describe)
    // "NAME.txt:LINE: step: what of it", for each part of a step that this player cannot see
    std::vector<std::string> notChecked;
};

// Plays the story from a fresh program and closes the window at its end. With `details`, each
// record also holds the WindowDetails.
HostOutcome PlayOnHost(const Scenario& story, bool details = false);

// What the window shows now, read through the stand-in's observer.
WindowState ObserveHost();

} // namespace scenario
