// The front end's side of the stand-in: painting from the window tree, input through the
// driver, and the records (beeps, help calls) that the terminal shows in its own way.
#include "front/frontend.h"

#include <algorithm>

namespace term {

namespace {

const char Hint[] = "Ctrl+Q closes the window. Alt+P shows the help.";

void HoldModifiers(unsigned modifiers, bool down) {
    const UINT keys[] = {VK_CONTROL, VK_SHIFT};
    const unsigned bits[] = {Control, Shift};
    for (int i = 0; i < 2; ++i) {
        const int k = down ? i : 1 - i;
        if (modifiers & bits[k]) {
            if (down) {
                standin::KeyDown(keys[k]);
            } else {
                standin::KeyUp(keys[k]);
            }
        }
    }
}

} // namespace

HWND FrontEnd::Window() const {
    for (HWND window : standin::TopLevelWindows()) {
        if (standin::IsLive(window)) {
            return window;
        }
    }
    return nullptr;
}

Cursor FrontEnd::Paint(Screen& screen, bool unicode) {
    for (int r = 0; r < screen.Rows(); ++r) {
        for (int c = 0; c < screen.Columns(); ++c) {
            screen.Put(c, r, " ");
        }
    }
    HWND window = Window();
    if (!window) {
        layout_ = Layout();
        return Cursor();
    }
    layout_ = LayOut(window);
    const int statusRow = layout_.rows + 1;
    if (message_.empty()) {
        screen.Write(0, statusRow, Hint, Dim);
    } else {
        // A long message goes on over the rows below.
        const size_t width = static_cast<size_t>(std::max(1, screen.Columns()));
        for (size_t at = 0; at < message_.size(); at += width) {
            screen.Write(0, statusRow + static_cast<int>(at / width), message_.substr(at, width),
                         Bold);
        }
    }
    return term::Paint(window, layout_, screen, unicode);
}

void FrontEnd::Give(const InputEvent& event) {
    HWND window = Window();
    if (!window) {
        return;
    }
    message_.clear();
    switch (event.kind) {
        case InputEvent::Key:
            // PressKey releases the modifiers after the key, Shift among them.
            standin::PressKey(event.virtualKey, event.modifiers);
            break;
        case InputEvent::Paste:
            standin::SetClipboardText(event.text);
            standin::PressKey(VK_INSERT, standin::WithShift);
            break;
        case InputEvent::Quit:
            standin::CloseWindow(window);
            break;
        case InputEvent::Mouse:
            GiveMouse(event);
            break;
        case InputEvent::Suspend:
            // The terminal's to carry out: the window goes on as it was.
            break;
    }
}

void FrontEnd::GiveMouse(const InputEvent& event) {
    if (event.button != 0 && event.action != InputEvent::Motion) {
        return;
    }
    if (event.action == InputEvent::Press) {
        const Target target = TargetAt(Window(), layout_, event.column, event.row);
        buttonDown_ = true;
        pressedWindow_ = target.window;
        pressedItem_ = target.item != nullptr;
        if (target.item) {
            pressed_ = *target.item;
        }
        HoldModifiers(event.modifiers, true);
        standin::MouseDown(target.window, target.point);
        HoldModifiers(event.modifiers, false);
        return;
    }
    if (!buttonDown_ || !standin::IsLive(pressedWindow_)) {
        buttonDown_ = false;
        return;
    }
    // While the button is held the control that took the press hears of the pointer, wherever
    // it goes.
    const POINT point = pressedItem_ ? PointFor(pressed_, event.column, event.row) : POINT{0, 0};
    HoldModifiers(event.modifiers, true);
    if (event.action == InputEvent::Motion) {
        standin::MouseMove(pressedWindow_, point);
    } else {
        standin::MouseUp(pressedWindow_, point);
        buttonDown_ = false;
    }
    HoldModifiers(event.modifiers, false);
}

size_t FrontEnd::NewBeeps() {
    const size_t count = standin::Beeps().size();
    const size_t fresh = count >= beepsSeen_ ? count - beepsSeen_ : count;
    beepsSeen_ = count;
    return fresh;
}

std::vector<standin::HelpCall> FrontEnd::NewHelpCalls() {
    const auto& calls = standin::HelpCalls();
    std::vector<standin::HelpCall> fresh;
    for (size_t i = helpSeen_ < calls.size() ? helpSeen_ : calls.size(); i < calls.size(); ++i) {
        fresh.push_back(calls[i]);
    }
    helpSeen_ = calls.size();
    return fresh;
}

} // namespace term
