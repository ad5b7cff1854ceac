// The program's window and output, read from the stand-in's records.
#include "front/common/program.h"

namespace front {

HWND ProgramWindow() {
    for (HWND window : standin::TopLevelWindows()) {
        if (standin::IsLive(window)) {
            return window;
        }
    }
    return nullptr;
}

void ProgramOutput::GiveClipboardText(const std::string& text) {
    standin::SetClipboardText(text);
    clipboardSeen_ = GetClipboardSequenceNumber();
}

bool ProgramOutput::NewClipboardText(std::string* text) {
    const DWORD now = GetClipboardSequenceNumber();
    if (now == clipboardSeen_) {
        return false;
    }
    clipboardSeen_ = now;
    *text = standin::ClipboardText();
    return true;
}

size_t ProgramOutput::NewBeeps() {
    // The stand-in's record starts again when it is reset: every beep in it is then new.
    const size_t count = standin::Beeps().size();
    const size_t fresh = count >= beepsSeen_ ? count - beepsSeen_ : count;
    beepsSeen_ = count;
    return fresh;
}

std::vector<standin::HelpCall> ProgramOutput::NewHelpCalls() {
    const auto& calls = standin::HelpCalls();
    std::vector<standin::HelpCall> fresh;
    for (size_t i = helpSeen_ < calls.size() ? helpSeen_ : calls.size(); i < calls.size(); ++i) {
        fresh.push_back(calls[i]);
    }
    helpSeen_ = calls.size();
    return fresh;
}

} // namespace front
