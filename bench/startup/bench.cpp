// Start-up and typing figures of the real program under Wine, measured from outside it.
//
//   bench_startup.exe startup RUNS PROGRAM FLOOR...
//     The time from CreateProcess until the program's window is visible and the program waits
//     for input, its first pass done (the fields written), for PROGRAM and for each floor
//     program in turn, over RUNS runs each after one unmeasured run of each, and PROGRAM's
//     ratio to each floor.
//   bench_startup.exe typing HOOK COUNT PROGRAM FLOOR... EDIT-FLOOR
//     The time from one typed digit's SendInput until all six fields show the new value (for the
//     last floor, until its one edit control shows the typed digits), over COUNT digits typed
//     into the unsigned decimal field of each program in turn, and PROGRAM's ratio to each
//     floor; HOOK is the end-to-end runner's e2e_hook.dll, which tells when a program has
//     handled its input.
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

#include "convert/convert.h"
#include "state/state.h"
#include "tests/e2e/input.h"
#include "tests/e2e/program.h"

namespace {

const DWORD TimeoutMs = 30000;

double Now() {
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) {
        QueryPerformanceFrequency(&frequency);
    }
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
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

// One program being typed into: nine digits 1 to 9, then Backspace back to empty, and again.
struct Typist {
    std::string exe;
    bool oneEdit = false; // only the first field is there to watch
    std::unique_ptr<Program> running;
    HWND fields[6] = {};
    uint32_t value = 0;
    std::string typed;
    std::vector<double> times;
    int wrong = 0;

    // A fresh process, in front of the others; the one before, if any, is ended.
    bool Start(const std::string& hook, std::string& error) {
        running.reset();
        running = std::make_unique<Program>();
        value = 0;
        typed.clear();
        if (!running->Start(exe, hook, error) || !running->BringToFront() ||
            !running->Settle(TimeoutMs, error)) {
            return false;
        }
        for (int i = 0; i < 6; ++i) {
            fields[i] = running->Control(5001 + i);
        }
        return true;
    }

    // Types the next digit and measures until the last field that the program writes shows it.
    bool TypeDigit(int i, std::string& error) {
        Program& program = *running;
        if (typed.size() == 9) {
            scenario::Key backspace;
            backspace.virtualKey = VK_BACK;
            for (; !typed.empty(); typed.pop_back()) {
                input::Press(backspace);
            }
            value = 0;
            if (!program.Settle(TimeoutMs, error)) {
                return false;
            }
        }
        const char digit = static_cast<char>('1' + i % 9);
        value = value * 10 + static_cast<uint32_t>(digit - '0');
        typed += digit;
        const HWND last = oneEdit ? fields[0] : fields[5];
        const std::string expected = oneEdit ? typed : Formatted(5, value);
        const double start = Now();
        input::TypeText(std::string(1, digit));
        while (program.Text(last) != expected) {
            if (Now() - start > TimeoutMs) {
                error = exe + ": the field did not change after digit " + std::to_string(i);
                return false;
            }
        }
        times.push_back(Now() - start);
        for (int f = 0; f < 5 && !oneEdit; ++f) {
            wrong += program.Text(fields[f]) != Formatted(f, value) ? 1 : 0;
        }
        return program.Settle(TimeoutMs, error);
    }
};

// The first program is vantrel; the others are the floors, the last one with one edit control.
// Keys reach only the program in front, which a program started last is, so the digits are typed
// in blocks: a fresh process of each program in turn takes the next block of digits, the order
// turning from block to block.
int Typing(const std::string& hook, int count, const std::vector<std::string>& exes) {
    const int block = 25;
    std::vector<Typist> typists(exes.size());
    for (size_t i = 0; i < exes.size(); ++i) {
        typists[i].exe = exes[i];
        typists[i].oneEdit = i + 1 == exes.size() && exes.size() > 2;
    }
    const size_t n = typists.size();
    std::string error;
    for (int first = 0, round = 0; first < count; first += block, ++round) {
        for (size_t turn = 0; turn < n; ++turn) {
            Typist& typist = typists[(turn + static_cast<size_t>(round)) % n];
            if (!typist.Start(hook, error)) {
                std::printf("%s does not take input: %s\n", typist.exe.c_str(), error.c_str());
                return 1;
            }
            for (int i = first; i < first + block && i < count; ++i) {
                if (!typist.TypeDigit(i, error)) {
                    std::printf("%s\n", error.c_str());
                    return 1;
                }
            }
            typist.running.reset();
        }
    }
    for (const Typist& typist : typists) {
        Describe(Name(typist.exe).c_str(), typist.times);
    }
    for (size_t i = 1; i < n; ++i) {
        std::printf("typing ratio, median %s / median %s: %.3f\n", Name(exes[0]).c_str(),
                    Name(exes[i]).c_str(), Median(typists[0].times) / Median(typists[i].times));
    }
    for (const Typist& typist : typists) {
        if (typist.wrong != 0) {
            std::printf("%s: %d fields did not show the typed value\n", typist.exe.c_str(),
                        typist.wrong);
            return 1;
        }
    }
    return 0;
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
    if (mode == "paste" && argc == 5) {
        return Paste(FullPath(argv[2]), FullPath(argv[3]), std::atoi(argv[4]));
    }
    std::fprintf(stderr,
                 "usage: %s startup RUNS PROGRAM FLOOR... | typing HOOK COUNT PROGRAM FLOOR... | "
                 "paste PROGRAM HOOK LIMIT-SECONDS\n",
                 argv[0]);
    return 2;
}
