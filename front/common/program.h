// What both front ends (term/ and web/) need of the program on the stand-in: its window, and
// what it has put out for the person (clipboard text, beeps, help calls) since they last looked.
#pragma once

#include <windows.h>

#include <standin.h>

#include <cstddef>
#include <string>
#include <vector>

namespace front {

// The program's window: the first top-level window that is live, null before it is made or
// once it is gone.
HWND ProgramWindow();

// What the program has put out since the last look at each.
class ProgramOutput {
  public:
    // Puts `text` on the stand-in's clipboard as a paste from outside does: the program did not
    // put it there, so it is no new clipboard text.
    void GiveClipboardText(const std::string& text);

    // The clipboard's text when the program has written it since the last look (a copy or a
    // cut), also when it wrote the text that was there already.
    bool NewClipboardText(std::string* text);

    // Beeps and help calls since the last call of each.
    size_t NewBeeps();
    std::vector<standin::HelpCall> NewHelpCalls();

  private:
    DWORD clipboardSeen_ = 0; // the clipboard's sequence number at the last look
    size_t beepsSeen_ = 0;
    size_t helpSeen_ = 0;
};

} // namespace front
