// vantrel-term: the converter in a terminal. Runs the program's own WinMain on the stand-in; when
// the program waits for input, the window is painted into the terminal and the terminal's next
// keys and mouse reports are given to it.
#include <windows.h>

#include <htmlhelp.h>
#include <standin.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "front/common/program.h"
#include "front/term/frontend.h"
#include "front/term/help.h"
#include "front/term/oneshot.h"
#include "front/term/terminal.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

namespace {

// How long the rest of an escape sequence may take to arrive before a lone Escape is taken as
// the Escape key (or Alt with the character after it).
const int EscapeWait = 40; // milliseconds

bool FileExists(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0;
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

// The window draws with xterm's control sequences: a terminal without a name, "dumb", or one that
// the terminfo database does not know is not taken for one that understands them. Only a plain
// name is looked up, never a path.
bool PlainName(const char* name) {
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
        if (FileExists(dir + "/" + name[0] + "/" + name) ||
            FileExists(dir + "/" + hex + "/" + name)) {
            return true;
        }
    }
    return false;
}

class Session {
  public:
    Session(term::Terminal& terminal, bool unicode) : terminal_(terminal), unicode_(unicode) {}

    // The stand-in's idle handler: the program has handled every message; show the outcome and
    // wait for the next input.
    bool Idle() {
        if (closing_) {
            return false;
        }
        for (const standin::HelpCall& call : frontEnd_.Output().NewHelpCalls()) {
            if (call.command == HH_DISPLAY_TOPIC) {
                ShowHelp(call.file);
            }
        }
        std::string copied;
        if (frontEnd_.Output().NewClipboardText(&copied)) {
            // A copy or a cut in the window goes to the terminal's clipboard too.
            terminal_.Write(term::ClipboardSequence(copied, unicode_));
        }
        const size_t beeps = frontEnd_.Output().NewBeeps();
        if (beeps > 0) {
            terminal_.Write(std::string(beeps, '\a'));
        }
        Draw();
        term::InputEvent event;
        for (;;) {
            if (decoder_.Next(&event)) {
                do {
                    if (event.kind == term::InputEvent::Suspend) {
                        StopProgram();
                    } else if (help_.IsOpen()) {
                        // The help view has the keys until it is closed; Ctrl+Q closes it.
                        if (event.kind == term::InputEvent::Quit) {
                            help_.Close();
                        } else if (event.kind == term::InputEvent::Key) {
                            help_.Key(event.virtualKey);
                        }
                    } else {
                        frontEnd_.Give(event);
                    }
                } while (decoder_.Next(&event));
                return true;
            }
            std::string bytes;
            switch (terminal_.Wait(decoder_.Waiting() ? EscapeWait : -1, &bytes)) {
                case term::Terminal::Bytes:
                    decoder_.Feed(bytes.data(), bytes.size());
                    break;
                case term::Terminal::Timeout:
                    decoder_.Flush();
                    break;
                case term::Terminal::Resized:
                    Draw();
                    break;
                case term::Terminal::StopAsked:
                    StopProgram();
                    Draw();
                    break;
                case term::Terminal::Continued:
                    // Stopped from outside (SIGSTOP): the shell has had the terminal meanwhile.
                    terminal_.Retake();
                    Redraw();
                    break;
                case term::Terminal::Stop:
                case term::Terminal::End:
                    // The terminal is closing or the user wants out: close the window as its
                    // close box does, and let the program end its loop.
                    closing_ = true;
                    if (HWND window = front::ProgramWindow()) {
                        standin::CloseWindow(window);
                    }
                    return true;
            }
        }
    }

  private:
    // Ctrl+Z or SIGTSTP: back to the shell, and the whole window drawn again on `fg`. A program
    // that leads its own session (started by the terminal itself) has no shell to go back to,
    // and would never be continued.
    void StopProgram() {
        if (getsid(0) == getpid()) {
            frontEnd_.SetMessage("No shell to return to: Ctrl+Z works where a shell started the "
                                 "program. Ctrl+Q closes the window.");
            return;
        }
        terminal_.StopProgram();
        Redraw();
    }

    // Forgets what the terminal shows, so that the next drawing is whole.
    void Redraw() {
        shown_ = term::Screen(0, 0);
        cursor_ = term::Cursor();
        title_.clear();
        Draw();
    }

    void Draw() {
        int columns;
        int rows;
        terminal_.Size(&columns, &rows);
        term::Screen next(columns, rows);
        term::Cursor cursor;
        if (help_.IsOpen()) {
            help_.Paint(next);
        } else {
            cursor = frontEnd_.Paint(next, unicode_);
        }
        std::string out = next.Difference(shown_);
        HWND window = front::ProgramWindow();
        const std::string caption = window ? standin::Text(window) : std::string();
        if (caption != title_) {
            out += term::TitleSequence(caption, unicode_);
            title_ = caption;
        }
        const bool moved = cursor.shown != cursor_.shown || cursor.column != cursor_.column ||
                           cursor.row != cursor_.row;
        if (!out.empty() || moved) {
            if (cursor.shown) {
                out += "\x1b[" + std::to_string(cursor.row + 1) + ";" +
                       std::to_string(cursor.column + 1) + "H\x1b[?25h";
            } else {
                out += "\x1b[?25l";
            }
        }
        terminal_.Write(out);
        shown_ = next;
        cursor_ = cursor;
    }

    // The help call's page in a pager, or where the help file is when there is no pager.
    void ShowHelp(const std::string& argument) {
        const term::HelpTopic topic = term::SplitHelpArgument(argument);
        const std::string html = term::BuiltInPage(topic.topic);
        const char* pagerVariable = std::getenv("PAGER");
        const std::string pager = pagerVariable && *pagerVariable ? pagerVariable : "less";
        const std::string where =
            (FileExists(topic.file) ? "it is in " : "it would be in ") + topic.file;
        if (html.empty()) {
            frontEnd_.SetMessage("No page " + topic.topic + " in the help: " + where);
            return;
        }
        if (!CommandExists(pager)) {
            help_.Open(html);
            return;
        }
        int columns;
        int rows;
        terminal_.Size(&columns, &rows);
        const std::string text = term::PageText(html, columns - 1);
        terminal_.Suspend();
        int status = -1;
        if (FILE* pipe = popen(pager.c_str(), "w")) {
            std::fwrite(text.data(), 1, text.size(), pipe);
            status = pclose(pipe);
        }
        terminal_.Resume();
        shown_ = term::Screen(0, 0);
        cursor_ = term::Cursor();
        title_.clear();
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) == 127) {
            frontEnd_.SetMessage("The pager (" + pager + ") did not run: the help " + where);
        }
    }

    term::Terminal& terminal_;
    const bool unicode_;
    term::FrontEnd frontEnd_;
    term::InputDecoder decoder_;
    term::HelpView help_;
    term::Screen shown_{0, 0};
    term::Cursor cursor_;
    std::string title_;
    bool closing_ = false;
};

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
            return term::RunConversions(command, stdin, stdout, stderr);
        case term::CommandLine::Window:
            break;
    }
    const char* terminalName = std::getenv("TERM");
    if (!KnownTerminal(terminalName)) {
        const std::string why = !terminalName || !*terminalName          ? "TERM is not set"
                                : std::strcmp(terminalName, "dumb") == 0 ? "TERM=dumb is not one"
                                : PlainName(terminalName)
                                    ? std::string("TERM=") + terminalName + " is not known here"
                                    : "TERM is not the name of a terminal";
        std::fprintf(stderr,
                     "vantrel-term: the window needs a terminal that understands xterm's control "
                     "sequences, and %s.\n"
                     "One-shot conversion works anywhere: vantrel-term [--bits 8|16|32] VALUE "
                     "(see vantrel-term --help).\n",
                     why.c_str());
        return 1;
    }
    std::setlocale(LC_CTYPE, "");
    const bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::signal(SIGPIPE, SIG_IGN);
    term::Terminal terminal;
    if (!terminal.Open()) {
        std::fprintf(stderr, "%s: standard input and output must be a terminal\n", argv[0]);
        return 2;
    }
    Session session(terminal, unicode);
    standin::SetIdleHandler([&session] { return session.Idle(); });
    const int exitCode =
        WinMain(standin::ModuleInstance(), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
    terminal.Close();
    if (const int stop = terminal.StopSignal()) {
        std::signal(stop, SIG_DFL);
        std::raise(stop);
    }
    return exitCode;
}
