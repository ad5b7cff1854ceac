// The program's window on the stand-in seen through a terminal: its picture in cells, and the
// terminal's keys and mouse given to it as the stand-in's keyboard and mouse.
#pragma once

#include <windows.h>

#include <standin.h>

#include <chrono>
#include <string>
#include <vector>

#include "front/common/program.h"
#include "front/term/input.h"
#include "front/term/screen.h"
#include "front/term/view.h"

namespace term {

class FrontEnd {
  public:
    // Paints the window and, under it, the status line (a message when one is set, else the
    // keys that close the window and show help). Keeps the layout for the mouse. A screen too
    // small for the window gets a one-line notice of the size needed instead.
    Cursor Paint(Screen& screen, bool unicode);
    // The cells the window and its status line need, 0 x 0 without a window.
    void NeededSize(int* columns, int* rows) const;
    void SetMessage(const std::string& message) { message_ = message; }

    // Queues one event as the stand-in's devices give it. A key that came with Shift is
    // followed by the release of Shift, because a terminal never reports that release.
    void Give(const InputEvent& event);

    // What the program has put out: a paste from the terminal is no new clipboard text.
    front::ProgramOutput& Output() { return output_; }

  private:
    void GiveMouse(const InputEvent& event);
    Layout layout_;
    MenuBox menu_;
    std::string message_;
    bool buttonDown_ = false;
    HWND pressedWindow_ = nullptr;
    bool pressedItem_ = false;
    Item pressed_;
    // The last press of the left button, while it may begin a double click.
    bool lastPressCounts_ = false;
    std::chrono::steady_clock::time_point lastPress_;
    int lastPressColumn_ = 0;
    int lastPressRow_ = 0;
    front::ProgramOutput output_;
};

// The notice shown in place of a window that needs `needColumns` x `needRows` cells on a screen
// of `columns` x `rows`: the longest wording that fits in `columns`.
std::string SizeNotice(int needColumns, int needRows, int columns, int rows);

// The OSC 52 sequence that puts the program's `text` on the terminal's clipboard, and the OSC 2
// sequence that makes the program's `caption` the terminal's title: each as the window shows
// the text (see PrintableText).
std::string ClipboardSequence(const std::string& text, bool unicode);
std::string TitleSequence(const std::string& caption, bool unicode);

} // namespace term
