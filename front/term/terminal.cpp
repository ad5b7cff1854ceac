// Terminal modes through termios and xterm control sequences; signals reach the wait through a
// pipe, so that the window closes in the program's own loop. Whatever ends the program otherwise
// (a fatal signal, an abort, a sanitizer's report, exit) puts the terminal back first, through
// the one Restore.
#include "front/term/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// The sanitizers' hooks: AddressSanitizer calls __asan_on_error and UndefinedBehaviorSanitizer
// __ubsan_on_report as each finds an error, before the report is written, so that the report
// lands on the normal screen of a terminal in its own modes; the death callback runs as a
// sanitizer ends the program for any other reason. Without the sanitizers they are never called,
// and the death callback's setter is absent.
extern "C" {
void __asan_on_error();
void __ubsan_on_report();
void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));
}

namespace term {

namespace {

// Alternate screen, title saved, mouse buttons and drags in SGR form, bracketed paste.
const char EnterSequence[] = "\x1b[22;0t\x1b[?1049h\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h"
                             "\x1b[?25l\x1b[2J";
const char LeaveSequence[] = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[?25h"
                             "\x1b[?1049l\x1b[23;0t";

struct termios saved;
volatile sig_atomic_t taken = 0;
volatile sig_atomic_t stopSignal = 0;
int wakePipe[2] = {-1, -1};

void WriteAll(const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, count);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        bytes += n;
        count -= static_cast<size_t>(n);
    }
}

// Only async-signal-safe calls: this also runs in the handlers of fatal signals.
void Restore() {
    if (!taken) {
        return;
    }
    taken = 0;
    WriteAll(LeaveSequence, sizeof LeaveSequence - 1);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
}

void OnStop(int signal) {
    const int saveErrno = errno;
    stopSignal = signal;
    const char byte = 's';
    if (::write(wakePipe[1], &byte, 1) < 0) {
        // The pipe is full: a wake-up is already waiting.
    }
    errno = saveErrno;
}

void OnResize(int) {
    const int saveErrno = errno;
    const char byte = 'r';
    if (::write(wakePipe[1], &byte, 1) < 0) {
        // As above.
    }
    errno = saveErrno;
}

void OnJobControl(int signal) {
    const int saveErrno = errno;
    const char byte = signal == SIGTSTP ? 'z' : 'c';
    if (::write(wakePipe[1], &byte, 1) < 0) {
        // As above.
    }
    errno = saveErrno;
}

// The signals whose default action ends the program, less those that the loop hears of (SIGINT,
// SIGTERM, SIGHUP), the ignored SIGPIPE, and SIGPROF, which belongs to a profiler.
const int FatalSignals[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGQUIT, SIGTRAP,
                            SIGSYS,  SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM};
const size_t FatalCount = sizeof FatalSignals / sizeof FatalSignals[0];
struct sigaction previousFatal[FatalCount];

void OnFatal(int signal, siginfo_t* info, void*) {
    Restore();
    for (size_t i = 0; i < FatalCount; ++i) {
        if (FatalSignals[i] == signal) {
            sigaction(signal, &previousFatal[i], nullptr);
        }
    }
    // A fault comes again when the handler returns, and meets the handling it had before (the
    // core dump, or a sanitizer's report with the place of the fault); any other signal is
    // raised again, to be delivered as the handler returns.
    const bool fault =
        signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
    if (!fault || info == nullptr || info->si_code <= 0) {
        std::raise(signal);
    }
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void HandleFatal() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = OnFatal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < FatalCount; ++i) {
        sigaction(FatalSignals[i], &action, &previousFatal[i]);
    }
}

void TakeModes() {
    struct termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    taken = 1;
    WriteAll(EnterSequence, sizeof EnterSequence - 1);
}

// The program a pager command names, found on PATH (or given with a slash).
bool CommandExists(const std::string& command) {
    const std::string name = command.substr(0, command.find(' '));
    if (name.empty()) {
        return false;
    }
    if (name.find('/') != std::string::npos) {
        return access(name.c_str(), X_OK) == 0;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    while (at <= dirs.size()) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        const std::string dir = dirs.substr(at, end - at);
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        at = end + 1;
    }
    return false;
}

} // namespace

bool Terminal::Open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) {
        return false;
    }
    if (pipe(wakePipe) != 0) {
        return false;
    }
    for (int fd : wakePipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        Handle(signal, OnStop);
    }
    Handle(SIGWINCH, OnResize);
    Handle(SIGTSTP, OnJobControl);
    Handle(SIGCONT, OnJobControl);
    HandleFatal();
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(Restore);
    }
    std::atexit(Restore);
    TakeModes();
    return true;
}

void Terminal::Close() {
    Restore();
}

// While the pager runs it has the terminal; Control+C there is the pager's, not a stop.
void Terminal::Suspend() {
    Restore();
    Handle(SIGINT, SIG_IGN);
}

void Terminal::Resume() {
    Handle(SIGINT, OnStop);
    TakeModes();
}

bool Terminal::StopProgram() {
    if (getsid(0) == getpid()) {
        return false;
    }
    Restore();
    Handle(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // Continued: the shell may have changed the modes it gets back, so they are read again.
    Handle(SIGTSTP, OnJobControl);
    tcgetattr(STDIN_FILENO, &saved);
    TakeModes();
    return true;
}

void Terminal::Retake() {
    if (taken) {
        TakeModes();
    }
}

std::string Terminal::Pager() const {
    const char* variable = std::getenv("PAGER");
    const std::string pager = variable && *variable ? variable : "less";
    return CommandExists(pager) ? pager : std::string();
}

bool Terminal::RunPager(const std::string& pager, const std::string& text) {
    Suspend();
    int status = -1;
    if (FILE* pipe = popen(pager.c_str(), "w")) {
        std::fwrite(text.data(), 1, text.size(), pipe);
        status = pclose(pipe);
    }
    Resume();
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) != 127;
}

void Terminal::Write(const std::string& bytes) {
    WriteAll(bytes.data(), bytes.size());
}

void Terminal::Size(int* columns, int* rows) const {
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        *columns = size.ws_col;
        *rows = size.ws_row;
    } else {
        *columns = 80;
        *rows = 24;
    }
}

Terminal::Event Terminal::Wait(int timeout, std::string* bytes) {
    for (;;) {
        if (stopSignal) {
            return Stop;
        }
        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        const int n = poll(fds, 2, timeout);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return End;
        }
        if (n == 0) {
            return Timeout;
        }
        if (fds[1].revents & POLLIN) {
            char wake[64];
            bool resized = false;
            bool suspend = false;
            bool continued = false;
            ssize_t got;
            while ((got = ::read(wakePipe[0], wake, sizeof wake)) > 0) {
                const size_t count = static_cast<size_t>(got);
                resized = resized || std::memchr(wake, 'r', count) != nullptr;
                suspend = suspend || std::memchr(wake, 'z', count) != nullptr;
                continued = continued || std::memchr(wake, 'c', count) != nullptr;
            }
            if (stopSignal) {
                return Stop;
            }
            if (suspend) {
                return StopAsked;
            }
            if (continued) {
                return Continued;
            }
            if (resized) {
                return Resized;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (got <= 0) {
                return End;
            }
            bytes->append(buffer, static_cast<size_t>(got));
            return Bytes;
        }
    }
}

int Terminal::StopSignal() const {
    return stopSignal;
}

} // namespace term

extern "C" void __asan_on_error() {
    term::Restore();
}

extern "C" void __ubsan_on_report() {
    term::Restore();
}
