// The fuzzer's input language: reading actions and playing them through the stand-in's driver,
// and writing them for seeds.
#include "tests/fuzz/actions.h"

#include <standin.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "res/resource.h"
#include "state/state.h"

namespace fuzz {

const UINT Keys[] = {
    // The editing keys of the value fields, the modifiers, Tab, the accelerators' keys, the keys
    // of the width box and Alt+F4.
    VK_BACK, VK_DELETE, VK_HOME, VK_END, VK_LEFT, VK_RIGHT, VK_SHIFT, VK_CONTROL, VK_MENU, VK_TAB,
    VK_INSERT, VK_NUMPAD0, VK_NUMPAD1, '0', '1', 'B', 'C', 'D', 'F', 'H', 'N', 'P', 'T', 'X', 'Z',
    VK_UP, VK_DOWN, VK_F4, VK_SPACE, VK_RETURN, VK_ESCAPE, VK_OEM_MINUS, VK_SUBTRACT, VK_CAPITAL,
    VK_NUMLOCK, VK_F10, 'A', 'E', 'V',
    // Every other key of the keyboard.
    '2', '3', '4', '5', '6', '7', '8', '9', 'G', 'I', 'J', 'K', 'L', 'M', 'O', 'Q', 'R', 'S', 'U',
    'W', 'Y', VK_CLEAR, VK_PAUSE, VK_PRIOR, VK_NEXT, VK_SNAPSHOT, VK_HELP, VK_LWIN, VK_RWIN,
    VK_APPS, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8,
    VK_NUMPAD9, VK_MULTIPLY, VK_ADD, VK_SEPARATOR, VK_DECIMAL, VK_DIVIDE, VK_F1, VK_F2, VK_F3,
    VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F11, VK_F12, VK_SCROLL, VK_OEM_1, VK_OEM_PLUS,
    VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2, VK_OEM_3, VK_OEM_4, VK_OEM_5, VK_OEM_6, VK_OEM_7};
// The table has 103 entries and a key byte is taken modulo that, so the first 50 keys have three
// byte values each (VK_BACK has 0, 103 and 206) and the rest have two. Keys placed early are
// therefore hit more often by random bytes.
const size_t KeyCount = sizeof Keys / sizeof Keys[0];

// The position in this table is what an input stores, not the control id: with 14 entries, byte 20
// gives index 6, IDC_TOPMOST.
const int NamedControls[] = {
    IDC_FIELD_FIRST,
    IDC_FIELD_FIRST + 1,
    IDC_FIELD_FIRST + 2,
    IDC_FIELD_FIRST + 3,
    IDC_FIELD_FIRST + 4,
    IDC_FIELD_FIRST + 5,
    IDC_TOPMOST,
    IDC_FORMAT,
    IDC_HELP_BUTTON,
    IDC_ZERO_FILL,
    IDC_UNSIGNED_RULER,
    IDC_SIGNED_RULER,
    IDC_MODE,
    IDC_WEIGHT,
};
const size_t NamedControlCount = sizeof NamedControls / sizeof NamedControls[0];

// Indexed by StartUp::control, which shares one byte with the failure kind; see StartUpFrom.
const char* const StartUpClasses[] = {"Edit", "Static", "Button", "ComboBox"};
const size_t StartUpClassCount = sizeof StartUpClasses / sizeof StartUpClasses[0];

const UINT Dpis[] = {96, 120, 144, 168, 192, 240, 288, 336, 384, 432, 480};
const size_t DpiCount = sizeof Dpis / sizeof Dpis[0];

const char Typeable[] = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                        "abcdefghijklmnopqrstuvwxyz{|}~\t\n\b";
// Leaves out the string's terminating NUL, so that no byte selects it and Writer::Type refuses it.
const size_t TypeableCount = sizeof Typeable - 1;

namespace {

// A paste's text repeats its pattern up to its length; one length byte up to 191, two bytes for
// longer texts, up to past the edit control's limit of 30000 characters.
const uint8_t LongPaste = 0xC0;
// Shared by reader and writer: Writer::Paste cuts text into pieces of this size, and it must stay
// below LongPaste so that a piece's length fits the one-byte form.
const size_t PatternMax = 32;
// A value field's text is at most 39 characters wide on the screen; positions a little past it.
const int PositionCount = 48;
// Points around a control: this far outside it on every side, and further below, where the
// opened list of the width box lies.
const int Margin = 8;
const int BelowMargin = 48;

// The modulo makes every byte a valid key, which is what lets any byte sequence be an input.
UINT KeyFrom(Reader& input) {
    return Keys[input.Next() % KeyCount];
}

// Bits outside the three modifiers are dropped, so many byte values give the same combination.
unsigned ModifiersFrom(Reader& input) {
    return input.Next() & (standin::WithShift | standin::WithControl | standin::WithAlt);
}

// Reads the length, the pattern's length and the pattern, in that order, and takes all the
// pattern's bytes even when the text is shorter, so the bytes consumed do not depend on how much
// of the pattern is used.
std::string PasteTextFrom(Reader& input) {
    const uint8_t first = input.Next();
    size_t length = first;
    if (first >= LongPaste) {
        // Fourteen bits, doubled, reach 32766. The bytes 0xFA 0x98 give 0x3A98 = 15000, so a text
        // of 30000 characters; long lengths are always even.
        length = ((size_t(first & 0x3F) << 8) | input.Next()) * 2;
    }
    // Adding one keeps the pattern from being empty, which the modulo in the loop below relies on:
    // byte 0 means one character, byte 31 means 32.
    const size_t patternLength = input.Next() % PatternMax + 1;
    std::string pattern;
    for (size_t i = 0; i < patternLength; ++i) {
        pattern.push_back(static_cast<char>(input.Next()));
    }
    std::string text;
    text.reserve(length);
    while (text.size() < length) {
        text.push_back(pattern[text.size() % patternLength]);
    }
    // The clipboard holds a NUL-terminated text.
    return text.substr(0, text.find('\0'));
}

// The dialog itself or one of its controls, and a point in or around its client area.
void MouseAt(Reader& input, HWND* window, POINT* point) {
    // Asked for afresh on each action, since the windows in the list are those that exist now;
    // index 0 is kept for the dialog, so the children start at 1.
    const std::vector<HWND> children = standin::Children(State.dialog);
    const size_t which = input.Next() % (children.size() + 1);
    *window = which == 0 ? State.dialog : children[which - 1];
    const RECT client = standin::ClientRect(*window);
    const int x = input.Next();
    const int y = input.Next();
    // Scales a byte to the client width plus a margin on both sides. For a client 100 wide, 0
    // gives -8, 128 gives 50 and 255 gives 107.
    point->x = x * (client.right + 2 * Margin) / 256 - Margin;
    point->y = y * (client.bottom + Margin + BelowMargin) / 256 - Margin;
}

HWND FieldFrom(Reader& input) {
    return State.valueEdits[input.Next() % FieldCount];
}

int PositionFrom(Reader& input) {
    return input.Next() % PositionCount;
}

// A desktop's size in steps of 8 x 6 pixels; both bytes 0 for the stand-in's own.
const int DesktopStepX = 8;
const int DesktopStepY = 6;

// Answering FALSE to WM_NCCREATE makes the window's creation fail at its first step, before
// WM_CREATE is sent.
LRESULT CALLBACK RefuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_NCCREATE ? FALSE : DefWindowProcA(window, message, wParam, lParam);
}

// Here WM_NCCREATE succeeds and creation fails later: -1 from WM_CREATE has the half-made window
// destroyed and the creating call return null.
LRESULT CALLBACK FailCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_CREATE ? -1 : DefWindowProcA(window, message, wParam, lParam);
}

// Stops the whole process when the name cannot be registered, for instance because it is taken
// already; carrying on would play the input without the failure it asks for.
void RegisterOwnClass(const char* name, WNDPROC procedure) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = standin::ModuleInstance();
    windowClass.lpszClassName = name;
    if (RegisterClassExA(&windowClass) == 0) {
        std::fprintf(stderr, "the class %s cannot be registered\n", name);
        std::abort();
    }
}

// A point of the desktop for the window's top left corner, also off its left and top edges.
RECT SuggestedFrom(Reader& input, UINT dpi) {
    const RECT now = standin::WindowRect(State.dialog);
    const UINT before = GetDpiForWindow(State.dialog);
    // Multiplies before dividing to keep the fraction: 300 pixels going from 96 to 144 DPI become
    // 300 * 144 / 96 = 450, where 144 / 96 alone would be cut to 1.
    const LONG width = (now.right - now.left) * static_cast<LONG>(dpi) / static_cast<LONG>(before);
    const LONG height = (now.bottom - now.top) * static_cast<LONG>(dpi) / static_cast<LONG>(before);
    // Byte 32 puts the corner at 0 on either axis; the ranges are -256 to 1784 across and -192 to
    // 1338 down.
    const LONG left = input.Next() * 8 - 256;
    const LONG top = input.Next() * 6 - 192;
    return RECT{left, top, left + width, top + height};
}

} // namespace

// Always takes three bytes, so what follows in the input is read from the same place whatever they
// hold.
StartUp StartUpFrom(Reader& input) {
    StartUp start;
    const int x = input.Next();
    const int y = input.Next();
    if (x != 0 || y != 0) {
        // Adding one keeps a size from being zero when just one of the bytes is 0. Bytes 127 and
        // 127 give 1024 x 768; the largest desktop is 2048 x 1536.
        start.width = (x + 1) * DesktopStepX;
        start.height = (y + 1) * DesktopStepY;
    }
    const uint8_t failure = input.Next();
    // One byte holds both choices, the remainder by 4 for the failure and the quotient for the
    // class: 6 gives ControlRefused (6 % 4 = 2) for "Static" (6 / 4 = 1).
    start.failure = static_cast<StartUp::Failure>(failure % StartUp::FailureCount);
    start.control = static_cast<int>(failure / StartUp::FailureCount % StartUpClassCount);
    return start;
}

void Prepare(const StartUp& start) {
    if (start.width > 0) {
        standin::SetDesktopSize(start.width, start.height);
    }
    switch (start.failure) {
        case StartUp::ClassTaken:
            RegisterOwnClass("DialogClass", DefWindowProcA);
            break;
        case StartUp::ControlRefused:
            RegisterOwnClass(StartUpClasses[start.control], RefuseCreation);
            break;
        case StartUp::ControlFailed:
            RegisterOwnClass(StartUpClasses[start.control], FailCreation);
            break;
        case StartUp::None:
        case StartUp::FailureCount:
            break;
    }
}

// Check AtEnd before calling: an exhausted input still yields an action, since zero bytes decode
// as KeyDown of VK_BACK. After a Restart the dialog is closed, and the caller has to start the
// program with `start` before playing more.
Played PlayNext(Reader& input) {
    const Op op = static_cast<Op>(input.Next() % static_cast<uint8_t>(Op::Count));
    Played played;
    HWND window;
    POINT point;
    switch (op) {
        case Op::KeyDown:
            standin::KeyDown(KeyFrom(input));
            break;
        case Op::KeyUp:
            standin::KeyUp(KeyFrom(input));
            break;
        case Op::Press: {
            // Read into a variable first, because C++ does not fix the order in which a call's
            // arguments are evaluated and the key byte must come before the modifiers.
            const UINT key = KeyFrom(input);
            standin::PressKey(key, ModifiersFrom(input));
            break;
        }
        case Op::Type:
            standin::TypeText(std::string(1, Typeable[input.Next() % TypeableCount]));
            break;
        case Op::Character:
            standin::TypeCharacter(input.Next());
            break;
        case Op::Paste:
            standin::SetClipboardText(PasteTextFrom(input));
            standin::PressKey(VK_INSERT, standin::WithShift);
            break;
        case Op::PasteFromMenu:
            standin::SetClipboardText(PasteTextFrom(input));
            // With no focused window the right click goes to the dialog instead.
            window = standin::Focus() != nullptr ? standin::Focus() : State.dialog;
            standin::RightClick(window, standin::Centre(window));
            standin::PressKey('P');
            break;
        case Op::RightClick:
            MouseAt(input, &window, &point);
            standin::RightClick(window, point);
            break;
        case Op::MouseDown:
            MouseAt(input, &window, &point);
            standin::MouseDown(window, point);
            break;
        case Op::MouseMove:
            MouseAt(input, &window, &point);
            standin::MouseMove(window, point);
            break;
        case Op::MouseUp:
            MouseAt(input, &window, &point);
            standin::MouseUp(window, point);
            break;
        case Op::Click:
            MouseAt(input, &window, &point);
            standin::Click(window, point);
            break;
        case Op::DoubleClick:
            MouseAt(input, &window, &point);
            standin::DoubleClick(window, point);
            break;
        case Op::EditMouseDown:
            window = FieldFrom(input);
            standin::MouseDown(window, standin::EditPoint(window, PositionFrom(input)));
            break;
        case Op::EditMouseMove:
            window = FieldFrom(input);
            standin::MouseMove(window, standin::EditPoint(window, PositionFrom(input)));
            break;
        case Op::EditMouseUp:
            window = FieldFrom(input);
            standin::MouseUp(window, standin::EditPoint(window, PositionFrom(input)));
            break;
        case Op::EditClick:
            window = FieldFrom(input);
            standin::ClickEdit(window, PositionFrom(input));
            break;
        case Op::EditDoubleClick:
            window = FieldFrom(input);
            standin::DoubleClickEdit(window, PositionFrom(input));
            break;
        case Op::EditDrag: {
            window = FieldFrom(input);
            // Taken before the call for the same reason as the key in Press: the start position
            // comes first in the input.
            const int from = PositionFrom(input);
            standin::DragEdit(window, from, PositionFrom(input));
            break;
        }
        case Op::ChooseWidth:
            standin::ChooseComboItem(State.formatCombo, input.Next() % FormatCount);
            break;
        case Op::ClickNamed:
            window = GetDlgItem(State.dialog, NamedControls[input.Next() % NamedControlCount]);
            standin::Click(window, standin::Centre(window));
            break;
        case Op::ChangeDpi: {
            const UINT dpi = Dpis[input.Next() % DpiCount];
            // Hands the suggested rectangle back to the caller along with the change itself.
            played.dpiChanged = true;
            played.suggested = SuggestedFrom(input, dpi);
            standin::ChangeDpi(State.dialog, dpi, played.suggested);
            break;
        }
        case Op::Restart:
            played.restart = true;
            // The start-up bytes are consumed here, so the Reader already stands at the next
            // action when the new window is up.
            played.start = StartUpFrom(input);
            standin::CloseWindow(State.dialog);
            break;
        case Op::Count:
            break;
    }
    return played;
}

namespace {

[[noreturn]] void CannotWrite(const char* what, unsigned value) {
    std::fprintf(stderr, "the input language has no %s 0x%x\n", what, value);
    std::exit(2);
}

// Finds the index that the reader will look up again. It is below the count, so the reader's
// modulo leaves it unchanged, and the tables are short enough for it to fit a byte. A value not in
// the table ends the program with code 2 rather than writing a different action.
template <class T>
uint8_t IndexOf(const T* table, size_t count, T value, const char* what) {
    for (size_t i = 0; i < count; ++i) {
        if (table[i] == value) {
            return static_cast<uint8_t>(i);
        }
    }
    CannotWrite(what, static_cast<unsigned>(value));
}

} // namespace

void Writer::PutKey(UINT key) {
    Put(IndexOf(Keys, KeyCount, key, "key"));
}

void Writer::KeyDown(UINT key) {
    Put(Op::KeyDown);
    PutKey(key);
}

void Writer::KeyUp(UINT key) {
    Put(Op::KeyUp);
    PutKey(key);
}

void Writer::Press(UINT key, unsigned modifiers) {
    Put(Op::Press);
    PutKey(key);
    Put(static_cast<uint8_t>(modifiers));
}

void Writer::Type(char c) {
    Put(Op::Type);
    Put(IndexOf(Typeable, TypeableCount, c, "typeable character"));
}

// Pieces of one pattern each: a paste replaces the selection and leaves the caret behind the
// pasted text, so the pieces pasted one after another make the whole text.
void Writer::Paste(const std::string& text, bool fromMenu) {
    // A text of 70 characters becomes three actions of 32, 32 and 6; an empty text writes nothing.
    for (size_t at = 0; at < text.size(); at += PatternMax) {
        const std::string piece = text.substr(at, PatternMax);
        Put(fromMenu ? Op::PasteFromMenu : Op::Paste);
        Put(static_cast<uint8_t>(piece.size()));
        // One less than the size, as PasteTextFrom adds one back. Length and pattern length agree,
        // so the pattern is played exactly once.
        Put(static_cast<uint8_t>(piece.size() - 1));
        for (char c : piece) {
            Put(static_cast<uint8_t>(c));
        }
    }
}

// For the operations whose details are a field and a position. A position of 48 or more is refused
// because the reader's modulo would wrap it to another place.
void Writer::Edit(Op op, int field, int position) {
    if (position < 0 || position >= PositionCount) {
        CannotWrite("position", static_cast<unsigned>(position));
    }
    Put(op);
    Put(static_cast<uint8_t>(field));
    Put(static_cast<uint8_t>(position));
}

// Edit writes the operation, field and start, and the end position follows as the one extra byte
// that EditDrag reads.
void Writer::EditDrag(int field, int from, int to) {
    Edit(Op::EditDrag, field, from);
    Put(static_cast<uint8_t>(to));
}

void Writer::ChooseWidth(int item) {
    Put(Op::ChooseWidth);
    Put(static_cast<uint8_t>(item));
}

void Writer::ClickNamed(int id) {
    Put(Op::ClickNamed);
    Put(IndexOf(NamedControls, NamedControlCount, id, "named control"));
}

// A desktop the language cannot name exactly is written as the nearest one it can: a seed is a
// place to start from, not a replay.
void Writer::Restart(const StartUp& start) {
    const bool own = start.width > 0;
    auto step = [](int size, int unit) {
        // Rounds to the nearest step and undoes the reader's plus one: 1366 gives (1366 + 4) / 8 -
        // 1 = 170, read back as 1368. Sizes beyond the range are clamped to its ends.
        const int index = (size + unit / 2) / unit - 1;
        return index < 0 ? 0 : index > 255 ? 255 : index;
    };
    const int x = own ? step(start.width, DesktopStepX) : 0;
    int y = own ? step(start.height, DesktopStepY) : 0;
    if (own && (x | y) == 0) {
        y = 1; // (0, 0) names the stand-in's own desktop
    }
    Put(Op::Restart);
    Put(static_cast<uint8_t>(x));
    Put(static_cast<uint8_t>(y));
    // The inverse of the split in StartUpFrom: control 1 with ControlRefused is 1 * 4 + 2 = 6.
    Put(static_cast<uint8_t>(start.control * StartUp::FailureCount + start.failure));
}

} // namespace fuzz
