// The fuzzer: for each input the program starts on a fresh stand-in, its own WinMain runs, and
// the idle handler plays the input's actions one by one while the loop hook checks the window
// after every message. A Restart action closes the window and starts the program again, on the
// desktop and with the failure that it names (a Restart at the very start sets up the first
// start). At exit it tells how many input sequences and messages ran.
#include <standin.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "state/state.h"
#include "tests/fuzz/actions.h"
#include "tests/fuzz/checks.h"
#include "tests/scenario/program.h"

namespace {

uint64_t inputsRun = 0;
uint64_t messagesRun = 0;

void Report() {
    std::fprintf(stderr, "vantrel fuzz: %llu input sequences, %llu messages\n",
                 static_cast<unsigned long long>(inputsRun),
                 static_cast<unsigned long long>(messagesRun));
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "\nvantrel fuzz: %s\n", what.c_str());
    std::abort();
}

bool AnyWindowLive() {
    for (HWND window : standin::TopLevelWindows()) {
        if (standin::IsLive(window)) {
            return true;
        }
    }
    return false;
}

// Runs the program once, from `start`, playing actions until the input ends or a Restart asks
// for another start, which it puts in `next`. Returns whether one was asked for.
bool RunOnce(fuzz::StartUp start, fuzz::Reader& input, fuzz::StartUp* next) {
    program::Reset();
    fuzz::Prepare(start);
    fuzz::Checker checker;
    bool closing = false;
    bool restart = false;
    standin::SetLoopHook([&checker] { checker.Check(); });
    // One action per call; at the end of the input the window is closed as its close button
    // would, so that every run ends through the program's own way out.
    const int exitCode = program::Run([&] {
        if (restart || closing) {
            return false;
        }
        // The queue is empty: where the platform paints what needs it.
        checker.Paint();
        if (!input.AtEnd()) {
            const fuzz::Played played = fuzz::PlayNext(input);
            if (played.dpiChanged) {
                checker.Placed(played.suggested);
            }
            if (played.restart) {
                restart = true;
                *next = played.start;
            }
            return true;
        }
        if (standin::IsLive(State.dialog)) {
            closing = true;
            standin::CloseWindow(State.dialog);
            return true;
        }
        return false;
    });
    messagesRun += checker.Messages();
    if (start.failure != fuzz::StartUp::None) {
        // The platform failed the start-up: no window, no loop, and an exit code that says so.
        if (checker.Started() || AnyWindowLive()) {
            Fail("a start-up that the platform failed left a window or ran the loop");
        }
        if (exitCode == 0) {
            Fail("a start-up that the platform failed ended with 0");
        }
        *next = fuzz::StartUp();
        return true;
    }
    if (exitCode != 0) {
        Fail("the program ended with " + std::to_string(exitCode));
    }
    if (!checker.Started()) {
        Fail("the program did not start");
    }
    if (standin::RanDry() || AnyWindowLive()) {
        Fail("the program's loop did not end through its window");
    }
    return restart;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(Report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Reader input(data, size);
    fuzz::StartUp start;
    if (input.Peek() % static_cast<uint8_t>(fuzz::Op::Count) ==
        static_cast<uint8_t>(fuzz::Op::Restart)) {
        input.Next();
        start = fuzz::StartUpFrom(input);
    }
    while (RunOnce(start, input, &start)) {
    }
    ++inputsRun;
    program::Reset();
    return 0;
}
