// The fuzzer: for each input the program starts on a fresh stand-in, its own WinMain runs, and
// the idle handler plays the input's actions one by one while the loop hook checks the window
// after every message. At exit it tells how many input sequences and messages ran.
#include <standin.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(Report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    program::Reset();
    fuzz::Checker checker;
    fuzz::Reader input(data, size);
    bool closing = false;
    standin::SetLoopHook([&checker] { checker.Check(); });
    // One action per call; at the end of the input the window is closed as its close button
    // would, so that every run ends through the program's own way out.
    program::Run([&] {
        if (!input.AtEnd()) {
            fuzz::PlayNext(input);
            return true;
        }
        if (!closing && standin::IsLive(State.dialog)) {
            closing = true;
            standin::CloseWindow(State.dialog);
            return true;
        }
        return false;
    });
    ++inputsRun;
    messagesRun += checker.Messages();
    program::Reset();
    return 0;
}
