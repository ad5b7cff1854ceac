// The terminal as the program leaves it: a child takes a pseudo-terminal as vantrel-term takes
// its terminal, then ends in one of the ways a program ends without closing its window; the
// terminal's modes and what the child wrote are read back from the parent's side.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "front/term/terminal.h"

namespace {

// What the child does once it has the terminal.
enum class Ending { Abort, Fault, Quit, User1, Exit, MemoryError, Overflow };

volatile int* nowhere = nullptr;

[[noreturn]] void End(Ending ending) {
    switch (ending) {
        case Ending::Abort:
            std::abort();
        case Ending::Fault:
            *nowhere = 1;
            break;
        case Ending::Quit:
            kill(getpid(), SIGQUIT);
            break;
        case Ending::User1:
            kill(getpid(), SIGUSR1);
            break;
        case Ending::Exit:
            std::exit(3);
        case Ending::MemoryError: {
            char* bytes = new char[4];
            volatile int past = 4;
            bytes[past] = 1;
            delete[] bytes;
            break;
        }
        case Ending::Overflow: {
            volatile int most = INT_MAX;
            volatile int more = most + 1;
            (void)more;
            break;
        }
    }
    _exit(99); // not ended
}

struct Outcome {
    std::string output; // all that the child wrote to the terminal
    int status = 0;
    bool same = false; // the terminal's modes are those from before
};

bool SameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

Outcome RunTaken(Ending ending) {
    Outcome outcome;
    int master = -1;
    int slave = -1;
    struct winsize size = {24, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return outcome;
    }
    termios before;
    tcgetattr(slave, &before);
    const pid_t child = fork();
    if (child == 0) {
        const struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        close(master);
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        term::Terminal terminal;
        if (!terminal.Open()) {
            _exit(98);
        }
        terminal.Write("taken\n");
        End(ending);
    }
    // The slave stays open here, so that its modes can be read after the child is gone; the
    // child's output is read as it comes, so that it never waits for room in the terminal.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    bool gone = false;
    for (;;) {
        char buffer[4096];
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got > 0) {
            outcome.output.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (gone) {
            break;
        }
        if (waitpid(child, &outcome.status, WNOHANG) == child) {
            gone = true;
            continue;
        }
        struct pollfd fd = {master, POLLIN, 0};
        poll(&fd, 1, 100);
    }
    termios after;
    tcgetattr(slave, &after);
    outcome.same = SameModes(before, after);
    close(slave);
    close(master);
    return outcome;
}

TEST(TerminalTest, WhateverEndsTheProgramPutsTheTerminalBackFirst) {
    const std::string enter = "\x1b[?1049h";
    const std::string leave = "\x1b[?1049l";
    const struct {
        const char* what;
        Ending ending;
        const char* report; // the text of a sanitizer's report, written after the terminal is back
    } cases[] = {
        {"an abort", Ending::Abort, nullptr},
        {"a fault", Ending::Fault, nullptr},
        {"SIGQUIT", Ending::Quit, nullptr},
        {"SIGUSR1", Ending::User1, nullptr},
        {"exit", Ending::Exit, nullptr},
#ifdef VANTREL_SANITIZED
        {"a memory error", Ending::MemoryError, "ERROR: AddressSanitizer"},
        {"an overflow", Ending::Overflow, "runtime error"},
#endif
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunTaken(c.ending);
        const size_t taken = outcome.output.find(enter);
        const size_t back = outcome.output.find(leave, taken == std::string::npos ? 0 : taken);
        ASSERT_NE(std::string::npos, taken) << c.what;
        EXPECT_NE(std::string::npos, outcome.output.find("taken", taken)) << c.what;
        EXPECT_NE(std::string::npos, back) << c.what << ": the alternate screen was not left";
        EXPECT_TRUE(outcome.same) << c.what << ": the modes were not put back";
        EXPECT_FALSE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) >= 98)
            << c.what << ": the child did not end as meant";
        if (c.report) {
            const size_t report = outcome.output.find(c.report);
            EXPECT_NE(std::string::npos, report) << c.what << "\n" << outcome.output;
            EXPECT_LT(back, report) << c.what << ": the report went to the alternate screen";
        }
    }
}

// The child takes the terminal (as its controlling terminal when `controlling`), tells that it
// has, and reports what one wait for input gave as its exit status: 10 for the bytes `expected`,
// 20 + the event for anything else. The parent then `gives` the terminal something to do.
enum class Giving { CtrlC, Hangup };

int WaitedFor(Giving giving, bool controlling, const std::string& expected) {
    int master = -1;
    int slave = -1;
    struct winsize size = {24, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        if (controlling) {
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
        }
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        close(slave);
        term::Terminal terminal;
        if (!terminal.Open()) {
            _exit(98);
        }
        terminal.Write("taken\n");
        std::string bytes;
        // Long enough for any machine; a wait that ends only here has missed what was given.
        const term::Terminal::Event event = terminal.Wait(60000, &bytes);
        terminal.Close();
        _exit(event == term::Terminal::Bytes && bytes == expected ? 10 : 20 + int(event));
    }
    close(slave);
    std::string output;
    while (output.find("taken") == std::string::npos) {
        char buffer[4096];
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<size_t>(got));
    }
    if (giving == Giving::CtrlC) {
        EXPECT_EQ(1, write(master, "\x03", 1));
    } else {
        close(master);
        master = -1;
    }
    int status = 0;
    // Reads what the child writes on its way out, so that it never waits for room.
    fcntl(master, F_SETFL, O_NONBLOCK);
    while (waitpid(child, &status, WNOHANG) != child) {
        char buffer[4096];
        if (master < 0 || read(master, buffer, sizeof buffer) <= 0) {
            struct pollfd fd = {master, POLLIN, 0};
            poll(&fd, master < 0 ? 0 : 1, 100);
        }
    }
    if (master >= 0) {
        close(master);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TerminalTest, CtrlCIsAKeyOfTheWindowNotASignal) {
    EXPECT_EQ(10, WaitedFor(Giving::CtrlC, true, "\x03"));
}

TEST(TerminalTest, ATerminalThatIsGoneEndsTheInput) {
    // Not the controlling terminal, so no hangup signal comes: the input itself must end.
    EXPECT_EQ(20 + int(term::Terminal::End), WaitedFor(Giving::Hangup, false, ""));
}

} // namespace
