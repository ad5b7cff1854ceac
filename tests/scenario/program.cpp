// The program on the stand-in, in-process, for tests.
#include "tests/scenario/program.h"

#include <standin.h>

#include <cstdlib>
#include <cstring>

#include "state/state.h"

namespace program {

const char ModulePath[] = "C:\\Program Files\\Vantrel\\vantrel.exe";

// The state record is a process-wide global that start-up expects to find zeroed.
void Reset() {
    std::free(State.fillText);
    std::free(State.inputText);
    std::free(State.outputText);
    std::memset(&State, 0, sizeof State);
    standin::Reset();
    standin::SetModulePath(ModulePath);
}

int Run(const std::function<bool()>& idle) {
    standin::SetIdleHandler(idle);
    char commandLine[] = "";
    return WinMain(standin::ModuleInstance(), nullptr, commandLine, SW_SHOWNORMAL);
}

int Play(const std::vector<std::function<void()>>& steps) {
    size_t next = 0;
    bool closed = false;
    return Run([&] {
        if (next < steps.size()) {
            steps[next++]();
            return true;
        }
        if (!closed) {
            closed = true;
            standin::CloseWindow(State.dialog);
            return true;
        }
        return false;
    });
}

} // namespace program
