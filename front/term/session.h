// The session of vantrel-term: the program's window in a terminal. Whenever the program waits for
// input, what it put out reaches the terminal (the help call's page, the clipboard's new text,
// the beeps), the window is painted, and the terminal's next keys and mouse reports are given to
// it.
#pragma once

#include <string>

#include "front/term/frontend.h"
#include "front/term/help.h"
#include "front/term/input.h"
#include "front/term/screen.h"
#include "front/term/terminal.h"

namespace term {

class Session {
  public:
    Session(Console& terminal, bool unicode) : terminal_(terminal), unicode_(unicode) {}

    // The stand-in's idle handler: the program has handled every message; show the outcome and
    // wait for the next input.
    bool Idle();

    // For a test's checks: what the terminal was last made to show, the cursor there, whether
    // the help view is open, and whether Ctrl+Q has reached the window.
    const Screen& Shown() const { return shown_; }
    const Cursor& ShownCursor() const { return cursor_; }
    bool HelpOpen() const { return help_.IsOpen(); }
    bool QuitGiven() const { return quitGiven_; }

  private:
    void StopProgram();
    void Redraw();
    void Draw();
    void ShowHelp(const std::string& argument);

    Console& terminal_;
    const bool unicode_;
    FrontEnd frontEnd_;
    InputDecoder decoder_;
    HelpView help_;
    Screen shown_{0, 0};
    Cursor cursor_;
    std::string title_;
    bool closing_ = false;
    bool quitGiven_ = false;
};

} // namespace term
