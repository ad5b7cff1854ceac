// Start-up and typing figures of the real program under Wine, measured from outside it.
//
//   bench_startup.exe startup RUNS PROGRAM FLOOR...
//     The time from CreateProcess until the program's window is visible and the program waits
//     for input, its first pass done (the fields written), for PROGRAM and for each floor
//     program in turn, over RUNS runs each after one unmeasured run of each, and PROGRAM's
//     ratio to each floor.
//   bench_startup.exe typing HOOK COUNT PROGRAM FLOOR... EDIT-FLOOR
//     The time from one typed digit's SendInput until all six fields show the new value (for the
//     last floor, until its one edit control shows the typed digits), by two clocks: until the
//     last field answers WM_GETTEXT with it, and until the fields have painted it (paint_clock.h);
//     over COUNT digits by each clock, typed into the unsigned decimal field of each program in
//     turn, and PROGRAM's ratio to each floor by each clock. HOOK is bench_hook.dll, which holds
//     the paint clock and tells when a program has handled its input.
//   bench_startup.exe paint-check HOOK WITNESS PROGRAM
//     Checks the paint clock: in WITNESS (paint_witness.exe), whose fields note the return of
//     their own paints, the clock stops after every field's last paint for the key has returned
//     and no field paints after the stop; in PROGRAM, every field has painted the new value by
//     the stop. Exits with 1 when it does not.
//   bench_startup.exe paste PROGRAM HOOK LIMIT-SECONDS
//     The time from Shift+Insert of 1,000, 10,000 and 100,000 zeros into the unsigned decimal
//     field until the program has handled it, a fresh program for each; a paste still being
//     worked on after LIMIT-SECONDS is reported as such and its program ended.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/startup/paint_clock.h"
#include "convert/convert.h"
#include "state/state.h"
#include "tests/e2e/input.h"
#include "tests/e2e/program.h"

namespace {

const DWORD TimeoutMs = 30000;

// A reading of the performance counter in milliseconds; the counter is the same in every process.
double Ms(LARGE_INTEGER counter) {
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) {
        QueryPerformanceFrequency(&frequency);
    }
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return Ms(now);
}

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM lParam) {
    Search* search = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// One start of a program; a negative result when it did not come up.
double StartUpMs(const std::string& exe) {
    std::vector<char> commandLine(exe.begin(), exe.end());
    commandLine.push_back(0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const double start = Now();
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return -1;
    }
    WaitForInputIdle(process.hProcess, TimeoutMs);
    Search search = {process.dwProcessId, nullptr};
    while (search.found == nullptr && Now() - start < TimeoutMs) {
        EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    }
    const double took = Now() - start;
    if (search.found != nullptr) {
        PostMessageA(search.found, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    if (WaitForSingleObject(process.hProcess, TimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return search.found != nullptr ? took : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Describe(const char* what, const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%-10s median %8.2f ms  min %8.2f  max %8.2f  (%zu runs)\n", what, Median(values),
                sorted.front(), sorted.back(), values.size());
}

// The file name without its folder and extension.
std::string Name(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return name.substr(0, name.find_last_of('.'));
}

std::string FullPath(const char* path) {
    char full[MAX_PATH];
    GetFullPathNameA(path, MAX_PATH, full, nullptr);
    return full;
}

// The first program is vantrel, the others the floors; their order turns from run to run, which
// spreads any drift of the machine over all of them.
int StartUp(const std::vector<std::string>& programs, int runs) {
    for (const std::string& program : programs) {
        StartUpMs(program);
    }
    const size_t n = programs.size();
    std::vector<std::vector<double>> times(n);
    for (int run = 0; run < runs; ++run) {
        for (size_t turn = 0; turn < n; ++turn) {
            const size_t which = (turn + static_cast<size_t>(run)) % n;
            const double ms = StartUpMs(programs[which]);
            if (ms < 0) {
                std::printf("%s did not come up\n", programs[which].c_str());
                return 1;
            }
            times[which].push_back(ms);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Describe(Name(programs[i]).c_str(), times[i]);
    }
    for (size_t i = 1; i < n; ++i) {
        std::printf("start-up ratio, median %s / median %s: %.3f\n", Name(programs[0]).c_str(),
                    Name(programs[i]).c_str(), Median(times[0]) / Median(times[i]));
    }
    return 0;
}

std::string Formatted(int field, uint32_t value) {
    char text[64];
    FieldFormatters[field](value, text, 2, 0);
    return text;
}

// The paint clock's block and event (paint_clock.h), made before any program starts so that the
// hook finds them at its first message.
PaintClock* paintClock = nullptr;
HANDLE clockStopped = nullptr;

bool MakePaintClock() {
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(PaintClock), PaintClockName);
    paintClock = mapping != nullptr ? static_cast<PaintClock*>(MapViewOfFile(
                                          mapping, FILE_MAP_WRITE, 0, 0, sizeof(PaintClock)))
                                    : nullptr;
    clockStopped = CreateEventA(nullptr, TRUE, FALSE, PaintStoppedEventName);
    return paintClock != nullptr && clockStopped != nullptr;
}

BOOL CALLBACK NoteLeftToPaint(HWND window, LPARAM lParam) {
    if (GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

// Waits until no window of the program's dialog has anything left to paint and a paint that has
// begun has returned, so that a key's paints are its own.
bool PaintsDone(const Program& program, std::string& error) {
    const double start = Now();
    for (;;) {
        bool left = GetUpdateRect(program.Dialog(), nullptr, FALSE) != 0;
        if (!left) {
            EnumChildWindows(program.Dialog(), NoteLeftToPaint, reinterpret_cast<LPARAM>(&left));
        }
        if (!left) {
            break;
        }
        if (Now() - start > TimeoutMs) {
            error = "the program's window was not painted in time";
            return false;
        }
        Sleep(1);
    }
    // A paint that has begun has no region left; the sent message is handled after it returns.
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(program.Dialog(), WM_NULL, 0, 0, SMTO_NORMAL, TimeoutMs, &result)) {
        error = "the program does not answer";
        return false;
    }
    return true;
}

// The two clocks of a typed digit: until the last field that the program writes answers
// WM_GETTEXT with it (read from here, while the program works), and until the last watched
// field's WM_PAINT after the key has returned (the hook in the program, nothing read meanwhile).
enum class Clock { Text, Paint };

// One program being typed into: nine digits 1 to 9, then Backspace back to empty, and again.
struct Typist {
    std::string exe;
    bool oneEdit = false; // only the first field is there to watch
    std::unique_ptr<Program> running;
    HWND fields[6] = {};
    uint32_t value = 0;
    std::string typed;
    std::vector<double> textTimes;
    std::vector<double> paintTimes;
    int wrong = 0;
    int unpainted = 0;

    int FieldCount() const { return oneEdit ? 1 : 6; }

    // A fresh process, in front of the others; the one before, if any, is ended.
    bool Start(const std::string& hook, std::string& error) {
        running.reset();
        running = std::make_unique<Program>();
        value = 0;
        typed.clear();
        InterlockedExchange(&paintClock->state, PaintClockIdle);
        if (!running->Start(exe, hook, error, "PaintClockHook") || !running->BringToFront() ||
            !running->Settle(TimeoutMs, error)) {
            return false;
        }
        for (int i = 0; i < 6; ++i) {
            fields[i] = running->Control(5001 + i);
        }
        paintClock->fieldCount = FieldCount();
        for (int i = 0; i < MaxWatchedFields; ++i) {
            paintClock->fields[i] = i < FieldCount() ? fields[i] : nullptr;
        }
        return true;
    }

    bool Shows(int field) const {
        const std::string expected = oneEdit ? typed : Formatted(field, value);
        return running->Text(fields[field]) == expected;
    }

    // After nine digits, Backspace back to empty; then waits until the program has handled all
    // input and painted it.
    bool Prepare(std::string& error) {
        if (typed.size() == 9) {
            scenario::Key backspace;
            backspace.virtualKey = VK_BACK;
            for (; !typed.empty(); typed.pop_back()) {
                input::Press(backspace);
            }
            value = 0;
        }
        return running->Settle(TimeoutMs, error) && PaintsDone(*running, error);
    }

    // Types the next digit, once prepared, and gives the time from its SendInput by the chosen
    // clock; negative when the program did not get there.
    double TypeDigit(int i, Clock by, std::string& error) {
        const char digit = static_cast<char>('1' + i % 9);
        value = value * 10 + static_cast<uint32_t>(digit - '0');
        typed += digit;
        const int last = FieldCount() - 1;
        double took = 0;
        if (by == Clock::Text) {
            const double start = Now();
            input::TypeText(std::string(1, digit));
            while (!Shows(last)) {
                if (Now() - start > TimeoutMs) {
                    error = exe + ": the field did not change after digit " + std::to_string(i);
                    return -1;
                }
            }
            took = Now() - start;
        } else {
            ResetEvent(clockStopped);
            InterlockedExchange(&paintClock->state, PaintClockArmed);
            const double start = Now();
            input::TypeText(std::string(1, digit));
            if (WaitForSingleObject(clockStopped, TimeoutMs) != WAIT_OBJECT_0 ||
                paintClock->state != PaintClockStopped) {
                error = exe + ": the fields were not painted after digit " + std::to_string(i);
                return -1;
            }
            took = Ms(paintClock->stopCounter) - start;
            InterlockedExchange(&paintClock->state, PaintClockIdle);
            unpainted += paintClock->paintedFields != (1 << FieldCount()) - 1 ? 1 : 0;
        }
        for (int f = 0; f < FieldCount(); ++f) {
            wrong += Shows(f) ? 0 : 1;
        }
        return took;
    }
};

void Ratios(const char* what, const std::vector<Typist>& typists,
            std::vector<double> Typist::*times) {
    for (const Typist& typist : typists) {
        Describe(Name(typist.exe).c_str(), typist.*times);
    }
    for (size_t i = 1; i < typists.size(); ++i) {
        std::printf("%s ratio, median %s / median %s: %.3f\n", what, Name(typists[0].exe).c_str(),
                    Name(typists[i].exe).c_str(),
                    Median(typists[0].*times) / Median(typists[i].*times));
    }
}

// The first program is vantrel; the others are the floors, the last one with one edit control.
// Keys reach only the program in front, which a program started last is, so the digits are typed
// in blocks: a fresh process of each program in turn takes the next block of digits, the order
// turning from block to block. Within a block the digits take the two clocks in turns, so that
// each clock has `count` digits and the paint clock's digits are not read while they are worked
// on.
int Typing(const std::string& hook, int count, const std::vector<std::string>& exes) {
    if (!MakePaintClock()) {
        std::printf("cannot make the paint clock's shared block and event\n");
        return 1;
    }
    const int block = 50;
    std::vector<Typist> typists(exes.size());
    for (size_t i = 0; i < exes.size(); ++i) {
        typists[i].exe = exes[i];
        typists[i].oneEdit = i + 1 == exes.size() && exes.size() > 2;
    }
    const size_t n = typists.size();
    std::string error;
    for (int first = 0, round = 0; first < 2 * count; first += block, ++round) {
        for (size_t turn = 0; turn < n; ++turn) {
            Typist& typist = typists[(turn + static_cast<size_t>(round)) % n];
            if (!typist.Start(hook, error)) {
                std::printf("%s does not take input: %s\n", typist.exe.c_str(), error.c_str());
                return 1;
            }
            for (int i = first; i < first + block && i < 2 * count; ++i) {
                const Clock by = i % 2 == 0 ? Clock::Text : Clock::Paint;
                const double ms = typist.Prepare(error) ? typist.TypeDigit(i, by, error) : -1;
                if (ms < 0) {
                    std::printf("%s\n", error.c_str());
                    return 1;
                }
                (by == Clock::Text ? typist.textTimes : typist.paintTimes).push_back(ms);
            }
            typist.running.reset();
        }
    }
    std::printf("until the last field answers WM_GETTEXT with the new text:\n");
    Ratios("typing", typists, &Typist::textTimes);
    std::printf("until the last field's WM_PAINT after the key has returned:\n");
    Ratios("painted", typists, &Typist::paintTimes);
    int faults = 0;
    for (const Typist& typist : typists) {
        if (typist.wrong != 0) {
            std::printf("%s: %d fields did not show the typed value\n", typist.exe.c_str(),
                        typist.wrong);
        }
        if (typist.unpainted != 0) {
            std::printf("%s: %d digits did not paint every field\n", typist.exe.c_str(),
                        typist.unpainted);
        }
        faults += typist.wrong + typist.unpainted;
    }
    return faults == 0 ? 0 : 1;
}

// The paint clock against a witness: in the paint witness floor, whose fields note the return
// of each of their paints, every field has painted after the key, each paint had returned by the
// clock's stop, and none paints after it; and in the program, every field has painted by the
// stop, with the typed value.
int PaintCheck(const std::string& hook, const std::string& witnessExe,
               const std::string& programExe) {
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(PaintWitness), PaintWitnessName);
    const PaintWitness* witness =
        mapping != nullptr ? static_cast<const PaintWitness*>(
                                 MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(PaintWitness)))
                           : nullptr;
    if (witness == nullptr || !MakePaintClock()) {
        std::printf("cannot make the shared blocks of the clock and the witness\n");
        return 1;
    }
    int failures = 0;
    std::string error;
    for (const std::string& exe : {witnessExe, programExe}) {
        const bool witnessed = exe == witnessExe;
        Typist typist;
        typist.exe = exe;
        if (!typist.Start(hook, error)) {
            std::printf("%s does not take input: %s\n", exe.c_str(), error.c_str());
            return 1;
        }
        // Nine digits, Backspace back to empty, and three more.
        for (int i = 0; i < 12; ++i) {
            if (!typist.Prepare(error)) {
                std::printf("%s\n", error.c_str());
                return 1;
            }
            LONG before[MaxWatchedFields];
            for (int f = 0; f < MaxWatchedFields; ++f) {
                before[f] = witness->paints[f];
            }
            LARGE_INTEGER typedAt;
            QueryPerformanceCounter(&typedAt);
            if (typist.TypeDigit(i, Clock::Paint, error) < 0) {
                std::printf("%s\n", error.c_str());
                return 1;
            }
            const LARGE_INTEGER stop = paintClock->stopCounter;
            LONG atStop[MaxWatchedFields];
            for (int f = 0; f < MaxWatchedFields; ++f) {
                atStop[f] = witness->paints[f];
            }
            if (!typist.running->Settle(TimeoutMs, error) || !PaintsDone(*typist.running, error)) {
                std::printf("%s\n", error.c_str());
                return 1;
            }
            for (int f = 0; f < MaxWatchedFields && witnessed; ++f) {
                const LARGE_INTEGER returned = witness->lastReturn[f];
                if (atStop[f] == before[f] || returned.QuadPart < typedAt.QuadPart ||
                    returned.QuadPart > stop.QuadPart) {
                    std::printf("digit %d: field %d's last paint did not return between the key "
                                "and the clock's stop\n",
                                i, f);
                    ++failures;
                }
                if (witness->paints[f] != atStop[f]) {
                    std::printf("digit %d: field %d painted after the clock's stop\n", i, f);
                    ++failures;
                }
            }
        }
        std::printf("%s: %d digits, %d with a field not painted by the stop, %d fields wrong\n",
                    Name(exe).c_str(), 12, typist.unpainted, typist.wrong);
        failures += typist.unpainted + typist.wrong;
        typist.running.reset();
    }
    std::printf(failures == 0 ? "the paint clock stops when the fields have painted\n"
                              : "the paint clock is wrong\n");
    return failures == 0 ? 0 : 1;
}

int Paste(const std::string& exe, const std::string& hook, int limitSeconds) {
    const int sizes[] = {1000, 10000, 100000};
    for (int size : sizes) {
        Program program;
        std::string error;
        if (!program.Start(exe, hook, error) || !program.BringToFront() ||
            !program.Settle(TimeoutMs, error)) {
            std::printf("the program does not take input: %s\n", error.c_str());
            return 1;
        }
        if (!input::SetClipboardText(std::string(static_cast<size_t>(size), '0'))) {
            std::printf("cannot put the text on the clipboard\n");
            return 1;
        }
        scenario::Key shiftInsert;
        shiftInsert.virtualKey = VK_INSERT;
        shiftInsert.shift = true;
        const double start = Now();
        input::Press(shiftInsert);
        if (program.Settle(static_cast<DWORD>(limitSeconds) * 1000, error)) {
            std::printf("paste of %6d characters: %10.1f ms\n", size, Now() - start);
        } else {
            std::printf("paste of %6d characters: not done after %d s\n", size, limitSeconds);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string mode = argc > 1 ? argv[1] : "";
    std::vector<std::string> programs;
    if (mode == "startup" && argc >= 5) {
        for (int i = 3; i < argc; ++i) {
            programs.push_back(FullPath(argv[i]));
        }
        return StartUp(programs, std::atoi(argv[2]));
    }
    if (mode == "typing" && argc >= 5) {
        for (int i = 4; i < argc; ++i) {
            programs.push_back(FullPath(argv[i]));
        }
        return Typing(FullPath(argv[2]), std::atoi(argv[3]), programs);
    }
    if (mode == "paint-check" && argc == 5) {
        return PaintCheck(FullPath(argv[2]), FullPath(argv[3]), FullPath(argv[4]));
    }
    if (mode == "paste" && argc == 5) {
        return Paste(FullPath(argv[2]), FullPath(argv[3]), std::atoi(argv[4]));
    }
    std::fprintf(stderr,
                 "usage: %s startup RUNS PROGRAM FLOOR... | typing HOOK COUNT PROGRAM FLOOR... | "
                 "paint-check HOOK WITNESS PROGRAM | paste PROGRAM HOOK LIMIT-SECONDS\n",
                 argv[0]);
    return 2;
}
