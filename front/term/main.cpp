// vantrel-term: the converter in a terminal. Runs the program's own WinMain on the stand-in; when
// the program waits for input, the window is painted into the terminal and the terminal's next
// keys and mouse reports are given to it.
#include <windows.h>

#include <standin.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "front/term/oneshot.h"
#include "front/term/session.h"
#include "front/term/terminal.h"

// Arguments are parsed first, and help, version, usage errors and conversions return straight from
// main, so none of them depends on TERM. Only the window goes on: TERM is looked up in the
// terminfo directories, the locale settles whether UTF-8 is used, and the terminal is opened. A
// session on that terminal then becomes the idle handler that serves WinMain. The terminal is
// closed before a stop signal is raised again or the exit code returned.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

namespace {

bool FileExists(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0;
}

// The window draws with xterm's control sequences: a terminal without a name, "dumb", or one that
// the terminfo database does not know is not taken for one that understands them. Only a plain
// name is looked up, never a path.
bool PlainName(const char* name) {
    // The null and empty tests come first because strspn and strlen need a string. With no slash
    // in the set and no leading dot, the name cannot step out of the directory it is appended to.
    return name && *name && name[0] != '.' &&
           std::strspn(name,
                       "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._+-") ==
               std::strlen(name);
}

bool KnownTerminal(const char* name) {
    if (!PlainName(name) || std::strcmp(name, "dumb") == 0) {
        return false;
    }
    std::vector<std::string> dirs;
    if (const char* own = std::getenv("TERMINFO")) {
        dirs.push_back(own);
    }
    if (const char* home = std::getenv("HOME")) {
        dirs.push_back(std::string(home) + "/.terminfo");
    }
    if (const char* list = std::getenv("TERMINFO_DIRS")) {
        std::string all = list;
        // The <= gives an empty last entry its turn, and an empty entry means the default
        // directory: "/a::/b" adds /a, /usr/share/terminfo and /b, and "/a:" adds /a and the
        // default.
        for (size_t at = 0; at <= all.size();) {
            size_t end = all.find(':', at);
            if (end == std::string::npos) {
                end = all.size();
            }
            dirs.push_back(end > at ? all.substr(at, end - at) : "/usr/share/terminfo");
            at = end + 1;
        }
    }
    for (const char* dir : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo",
                            "/usr/lib/terminfo", "/usr/local/share/terminfo"}) {
        dirs.push_back(dir);
    }
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
    for (const std::string& dir : dirs) {
        // Entries are filed under the name's first character or its hex code, depending on the
        // system: xterm is tried as x/xterm and as 78/xterm.
        if (FileExists(dir + "/" + name[0] + "/" + name) ||
            FileExists(dir + "/" + hex + "/" + name)) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const term::CommandLine command = term::ParseCommandLine(
        std::vector<std::string>(argv + 1, argv + argc), isatty(STDIN_FILENO) == 1);
    switch (command.action) {
        case term::CommandLine::Help:
            return term::WriteText(term::UsageText(), stdout, stderr);
        case term::CommandLine::Version:
            return term::WriteText(term::VersionText(), stdout, stderr);
        case term::CommandLine::Usage:
            std::fprintf(stderr, "vantrel-term: %s\nTry 'vantrel-term --help'.\n",
                         command.error.c_str());
            return 2;
        case term::CommandLine::Convert:
            return term::RunConversions(command, term::InputFrom(STDIN_FILENO),
                                        term::OutputTo(STDOUT_FILENO), stderr);
        case term::CommandLine::Window:
            break;
    }
    const char* terminalName = std::getenv("TERM");
    if (!KnownTerminal(terminalName)) {
        // TERM is quoted only once PlainName has passed it, so no control bytes from it reach the
        // terminal.
        const std::string why = !terminalName || !*terminalName          ? "TERM is not set"
                                : std::strcmp(terminalName, "dumb") == 0 ? "TERM=dumb is not one"
                                : PlainName(terminalName)
                                    ? std::string("TERM=") + terminalName + " is not known here"
                                    : "TERM is not the name of a terminal";
        std::fprintf(stderr,
                     "vantrel-term: the window needs a terminal that understands xterm's control "
                     "sequences, and %s.\n"
                     "One-shot conversion works anywhere: vantrel-term [--bits N] VALUE "
                     "(see vantrel-term --help).\n",
                     why.c_str());
        return 1;
    }
    // A C program starts in the "C" locale, so this must precede nl_langinfo for the user's
    // codeset to be seen.
    std::setlocale(LC_CTYPE, "");
    const bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // A write to a closed output now fails with EPIPE instead of ending the process before the
    // terminal is closed.
    std::signal(SIGPIPE, SIG_IGN);
    term::Terminal terminal;
    if (!terminal.Open()) {
        std::fprintf(stderr, "%s: standard input and output must be a terminal\n", argv[0]);
        return 2;
    }
    term::Session session(terminal, unicode);
    // The handler holds a reference to session, which lives in main and so outlasts the WinMain
    // call.
    standin::SetIdleHandler([&session] { return session.Idle(); });
    const int exitCode =
        WinMain(standin::ModuleInstance(), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
    terminal.Close();
    if (const int stop = terminal.StopSignal()) {
        // With the default action restored, raise normally ends the process here, and the parent
        // sees the signal rather than an exit code. No destructors run then, hence the explicit
        // Close above.
        std::signal(stop, SIG_DFL);
        std::raise(stop);
    }
    return exitCode;
}
