// Start-up and typing figures of the real program under Wine, measured from outside it.
//
//   bench_startup.exe startup PROGRAM FLOOR RUNS
//     The time from CreateProcess until the program's window is visible and the program waits
//     for input, its first pass done (the fields written), for PROGRAM and for the floor
//     program, alternately, over RUNS runs each after one unmeasured run of each.
//   bench_startup.exe typing PROGRAM HOOK COUNT
//     The time from one typed digit's SendInput until all six fields show the new value, over
//     COUNT digits typed into the unsigned decimal field; HOOK is the end-to-end runner's
//     e2e_hook.dll, which tells when the program has handled its input.
//   bench_startup.exe paste PROGRAM HOOK LIMIT-SECONDS
//     The time from Shift+Insert of 1,000, 10,000 and 100,000 zeros into the unsigned decimal
//     field until the program has handled it, a fresh program for each; a paste still being
//     worked on after LIMIT-SECONDS is reported as such and its program ended.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/state.h"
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

std::string FullPath(const char* path) {
    char full[MAX_PATH];
    GetFullPathNameA(path, MAX_PATH, full, nullptr);
    return full;
}

int StartUp(const std::string& program, const std::string& floor, int runs) {
    StartUpMs(program);
    StartUpMs(floor);
    std::vector<double> programTimes;
    std::vector<double> floorTimes;
    for (int run = 0; run < runs; ++run) {
        // Alternating the order spreads any drift of the machine over both.
        const bool programFirst = run % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isProgram = (turn == 0) == programFirst;
            const double ms = StartUpMs(isProgram ? program : floor);
            if (ms < 0) {
                std::printf("%s did not come up\n", isProgram ? program.c_str() : floor.c_str());
                return 1;
            }
            (isProgram ? programTimes : floorTimes).push_back(ms);
        }
    }
    Describe("vantrel", programTimes);
    Describe("floor", floorTimes);
    std::printf("start-up ratio (median vantrel / median floor): %.3f\n",
                Median(programTimes) / Median(floorTimes));
    return 0;
}

std::string Formatted(int field, uint32_t value) {
    char text[64];
    FieldFormatters[field](value, text, 2, 0);
    return text;
}

int Typing(const std::string& exe, const std::string& hook, int count) {
    Program program;
    std::string error;
    if (!program.Start(exe, hook, error) || !program.BringToFront() ||
        !program.Settle(TimeoutMs, error)) {
        std::printf("the program does not take input: %s\n", error.c_str());
        return 1;
    }
    HWND fields[6];
    for (int i = 0; i < 6; ++i) {
        fields[i] = program.Control(5001 + i);
    }
    std::vector<double> times;
    uint32_t value = 0;
    int digits = 0;
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        if (digits == 9) {
            scenario::Key backspace;
            backspace.virtualKey = VK_BACK;
            for (; digits > 0; --digits) {
                input::Press(backspace);
            }
            value = 0;
            if (!program.Settle(TimeoutMs, error)) {
                std::printf("%s\n", error.c_str());
                return 1;
            }
        }
        const char digit = static_cast<char>('1' + i % 9);
        value = value * 10 + static_cast<uint32_t>(digit - '0');
        ++digits;
        const std::string last = Formatted(5, value);
        const double start = Now();
        input::TypeText(std::string(1, digit));
        // The fields are written in order, the signed binary one last.
        while (program.Text(fields[5]) != last) {
            if (Now() - start > TimeoutMs) {
                std::printf("the fields did not change after digit %d\n", i);
                return 1;
            }
        }
        times.push_back(Now() - start);
        for (int f = 0; f < 5; ++f) {
            wrong += program.Text(fields[f]) != Formatted(f, value) ? 1 : 0;
        }
        if (!program.Settle(TimeoutMs, error)) {
            std::printf("%s\n", error.c_str());
            return 1;
        }
    }
    Describe("keystroke", times);
    if (wrong != 0) {
        std::printf("%d fields did not show the typed value\n", wrong);
        return 1;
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
    if (argc == 5 && std::string(argv[1]) == "startup") {
        return StartUp(FullPath(argv[2]), FullPath(argv[3]), std::atoi(argv[4]));
    }
    if (argc == 5 && std::string(argv[1]) == "typing") {
        return Typing(FullPath(argv[2]), FullPath(argv[3]), std::atoi(argv[4]));
    }
    if (argc == 5 && std::string(argv[1]) == "paste") {
        return Paste(FullPath(argv[2]), FullPath(argv[3]), std::atoi(argv[4]));
    }
    std::fprintf(stderr,
                 "usage: %s startup PROGRAM FLOOR RUNS | typing PROGRAM HOOK COUNT | paste "
                 "PROGRAM HOOK LIMIT-SECONDS\n",
                 argv[0]);
    return 2;
}
