// The front end's side of the stand-in: painting from the window tree, and input through the
// driver.
#include "front/term/frontend.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace term {

namespace {

const char Hint[] = "Ctrl+Q closes the window. Alt+P shows the help.";

// The platform's default time between the two presses of a double click.
const std::chrono::milliseconds DoubleClickTime(500);

// The Shift and Control that a terminal reported, in the driver's terms.
unsigned DriverModifiers(unsigned modifiers) {
    return ((modifiers & Shift) != 0 ? standin::WithShift : 0u) |
           ((modifiers & Control) != 0 ? standin::WithControl : 0u);
}

} // namespace

void FrontEnd::NeededSize(int* columns, int* rows) const {
    HWND window = front::ProgramWindow();
    if (!window) {
        *columns = 0;
        *rows = 0;
        return;
    }
    const Layout layout = LayOut(window);
    *columns = layout.columns;
    *rows = layout.rows + 2; // the caption line above, the status line below
}

Cursor FrontEnd::Paint(Screen& screen, bool unicode) {
    for (int r = 0; r < screen.Rows(); ++r) {
        for (int c = 0; c < screen.Columns(); ++c) {
            screen.Put(c, r, " ");
        }
    }
    HWND window = front::ProgramWindow();
    menu_ = MenuBox();
    if (!window) {
        layout_ = Layout();
        return Cursor();
    }
    layout_ = LayOut(window);
    if (screen.Columns() < layout_.columns || screen.Rows() < layout_.rows + 2) {
        // No control is where the mouse could reach it until the window fits again.
        const Layout fitting = layout_;
        layout_ = Layout();
        screen.Write(0, 0,
                     SizeNotice(fitting.columns, fitting.rows + 2, screen.Columns(), screen.Rows()),
                     Bold);
        return Cursor();
    }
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
    menu_ = PlaceMenu(window, screen.Columns(), screen.Rows());
    return term::Paint(window, layout_, screen, unicode);
}

void FrontEnd::Give(const InputEvent& event) {
    HWND window = front::ProgramWindow();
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
            output_.GiveClipboardText(event.text);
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
    const bool right = event.button == 2 && event.action == InputEvent::Press;
    if (event.button != 0 && event.action != InputEvent::Motion && !right) {
        return;
    }
    if (event.action == InputEvent::Press) {
        const Target target =
            TargetAt(front::ProgramWindow(), layout_, event.column, event.row, menu_);
        if (target.inMenu) {
            // The open menu's entry (its frame chooses nothing); the release has nothing to add.
            buttonDown_ = false;
            if (target.menuEntry >= 0) {
                standin::ClickMenuItem(target.menuEntry);
            }
            return;
        }
        if (right) {
            // The right button's press and release at once: the window acts on the release,
            // where the terminal's own report of it would add nothing.
            buttonDown_ = false;
            standin::RightClick(target.window, target.point);
            return;
        }
        // A terminal reports each press alone: a second one soon after in the same cell is the
        // second press of a double click, and the press after that a plain one again.
        const auto now = std::chrono::steady_clock::now();
        const bool second = lastPressCounts_ && event.column == lastPressColumn_ &&
                            event.row == lastPressRow_ && now - lastPress_ <= DoubleClickTime;
        lastPressCounts_ = !second;
        lastPress_ = now;
        lastPressColumn_ = event.column;
        lastPressRow_ = event.row;
        buttonDown_ = true;
        pressedWindow_ = target.window;
        pressedItem_ = target.item != nullptr;
        if (target.item) {
            pressed_ = *target.item;
        }
        standin::HoldModifiers(DriverModifiers(event.modifiers), true);
        if (second) {
            standin::DoubleClickDown(target.window, target.point);
        } else {
            standin::MouseDown(target.window, target.point);
        }
        standin::HoldModifiers(DriverModifiers(event.modifiers), false);
        return;
    }
    if (!buttonDown_ || !standin::IsLive(pressedWindow_)) {
        buttonDown_ = false;
        return;
    }
    // While the button is held the control that took the press hears of the pointer, wherever
    // it goes.
    const POINT point = pressedItem_ ? PointFor(pressed_, event.column, event.row) : POINT{0, 0};
    standin::HoldModifiers(DriverModifiers(event.modifiers), true);
    if (event.action == InputEvent::Motion) {
        standin::MouseMove(pressedWindow_, point);
    } else {
        standin::MouseUp(pressedWindow_, point);
        buttonDown_ = false;
    }
    standin::HoldModifiers(DriverModifiers(event.modifiers), false);
}

std::string SizeNotice(int needColumns, int needRows, int columns, int rows) {
    const std::string need = std::to_string(needColumns) + " x " + std::to_string(needRows);
    const std::string have = std::to_string(columns) + " x " + std::to_string(rows);
    const std::string compact = std::to_string(needColumns) + "x" + std::to_string(needRows);
    const std::string wordings[] = {
        "The window needs a terminal of " + need + " cells; this one has " + have + ".",
        "The window needs " + need + " cells; this is " + have + ".",
        "Needs " + need + " cells",
        "Need " + compact,
        compact,
    };
    for (const std::string& wording : wordings) {
        if (static_cast<int>(wording.size()) <= columns) {
            return wording;
        }
    }
    return compact.substr(0, static_cast<size_t>(std::max(0, columns)));
}

std::string ClipboardSequence(const std::string& program, bool unicode) {
    static const char Alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string text = PrintableText(program, unicode);
    std::string encoded;
    for (size_t i = 0; i < text.size(); i += 3) {
        const size_t n = std::min<size_t>(3, text.size() - i);
        uint32_t bits = 0;
        for (size_t k = 0; k < 3; ++k) {
            bits = bits << 8 | (k < n ? static_cast<unsigned char>(text[i + k]) : 0u);
        }
        for (size_t k = 0; k < 4; ++k) {
            encoded += k <= n ? Alphabet[bits >> (18 - 6 * k) & 63] : '=';
        }
    }
    return "\x1b]52;c;" + encoded + "\a";
}

std::string TitleSequence(const std::string& caption, bool unicode) {
    return "\x1b]2;" + PrintableText(caption, unicode) + "\a";
}

} // namespace term
