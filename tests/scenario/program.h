// The program on the stand-in, in-process, for tests: a fresh start, and a run of its own
// WinMain driven by an idle handler that gives it input whenever it waits for more.
#pragma once

#include <functional>
#include <vector>

namespace program {

// Where the stand-in says the running program lives; the help file is looked for beside it.
extern const char ModulePath[];

// Back to program start: the state record zeroed (its buffers freed), the stand-in reset.
void Reset();

// Runs WinMain until the loop ends; `idle` is called whenever the message queue is empty, and
// returns false when it has nothing more to give. Returns WinMain's exit code.
int Run(const std::function<bool()>& idle);

// Runs WinMain and gives it the steps, one each time it waits for input, then closes the window.
// Returns WinMain's exit code.
int Play(const std::vector<std::function<void()>>& steps);

} // namespace program
