// The session's loop: the stand-in's idle handler, between the terminal and the front end.
#include "front/term/session.h"

#include <htmlhelp.h>
#include <standin.h>

#include <sys/stat.h>

#include "front/common/program.h"

namespace term {

namespace {

// How long the rest of an escape sequence may take to arrive before a lone Escape is taken as
// the Escape key (or Alt with the character after it).
const int EscapeWait = 40; // milliseconds

bool FileExists(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0;
}

} // namespace

bool Session::Idle() {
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
        terminal_.Write(ClipboardSequence(copied, unicode_));
    }
    const size_t beeps = frontEnd_.Output().NewBeeps();
    if (beeps > 0) {
        terminal_.Write(std::string(beeps, '\a'));
    }
    Draw();
    InputEvent event;
    for (;;) {
        if (decoder_.Next(&event)) {
            do {
                if (event.kind == InputEvent::Suspend) {
                    StopProgram();
                } else if (help_.IsOpen()) {
                    // The help view has the keys until it is closed; Ctrl+Q closes it.
                    if (event.kind == InputEvent::Quit) {
                        help_.Close();
                    } else if (event.kind == InputEvent::Key) {
                        help_.Key(event.virtualKey);
                    }
                } else {
                    quitGiven_ = quitGiven_ || event.kind == InputEvent::Quit;
                    frontEnd_.Give(event);
                }
            } while (decoder_.Next(&event));
            return true;
        }
        std::string bytes;
        switch (terminal_.Wait(decoder_.Waiting() ? EscapeWait : -1, &bytes)) {
            case Console::Bytes:
                decoder_.Feed(bytes.data(), bytes.size());
                break;
            case Console::Timeout:
                decoder_.Flush();
                break;
            case Console::Resized:
                Draw();
                break;
            case Console::StopAsked:
                StopProgram();
                Draw();
                break;
            case Console::Continued:
                // Stopped from outside (SIGSTOP): the shell has had the terminal meanwhile.
                terminal_.Retake();
                Redraw();
                break;
            case Console::Stop:
            case Console::End:
                // The terminal is closing or the user wants out: close the window as its close
                // box does, and let the program end its loop.
                closing_ = true;
                if (HWND window = front::ProgramWindow()) {
                    standin::CloseWindow(window);
                }
                return true;
        }
    }
}

// Ctrl+Z or SIGTSTP: back to the shell, and the whole window drawn again on `fg`.
void Session::StopProgram() {
    if (!terminal_.StopProgram()) {
        frontEnd_.SetMessage("No shell to return to: Ctrl+Z works where a shell started the "
                             "program. Ctrl+Q closes the window.");
        return;
    }
    Redraw();
}

// Forgets what the terminal shows, so that the next drawing is whole.
void Session::Redraw() {
    shown_ = Screen(0, 0);
    cursor_ = Cursor();
    title_.clear();
    Draw();
}

void Session::Draw() {
    int columns;
    int rows;
    terminal_.Size(&columns, &rows);
    Screen next(columns, rows);
    Cursor cursor;
    if (help_.IsOpen()) {
        help_.Paint(next);
    } else {
        cursor = frontEnd_.Paint(next, unicode_);
    }
    std::string out = next.Difference(shown_);
    HWND window = front::ProgramWindow();
    const std::string caption = window ? standin::Text(window) : std::string();
    if (caption != title_) {
        out += TitleSequence(caption, unicode_);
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

// The help call's page in a pager, in the session's own view when there is no pager, or where
// the help file is when the page is not built in.
void Session::ShowHelp(const std::string& argument) {
    const HelpTopic topic = SplitHelpArgument(argument);
    const std::string html = BuiltInPage(topic.topic);
    const std::string where =
        (FileExists(topic.file) ? "it is in " : "it would be in ") + topic.file;
    if (html.empty()) {
        frontEnd_.SetMessage("No page " + topic.topic + " in the help: " + where);
        return;
    }
    const std::string pager = terminal_.Pager();
    if (pager.empty()) {
        help_.Open(html);
        return;
    }
    int columns;
    int rows;
    terminal_.Size(&columns, &rows);
    const bool ran = terminal_.RunPager(pager, PageText(html, columns - 1));
    shown_ = Screen(0, 0);
    cursor_ = Cursor();
    title_.clear();
    if (!ran) {
        frontEnd_.SetMessage("The pager (" + pager + ") did not run: the help " + where);
    }
}

} // namespace term
