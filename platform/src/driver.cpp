// The driver of the stand-in: keyboard and mouse input queued the way the devices give it, the
// clipboard, and the texts that a person reads off the window.
#include "platform.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace standin {

namespace {

// The high bit of a physical state byte means the key is down and the low bit is its toggle: from
// 0x00, down gives 0x81, up 0x01, and the next down 0x80. The state changes at queueing time,
// before the modifiers are read, so an Alt press carries alt set and its release carries it clear.
void QueueKey(UINT vk, bool down) {
    World& w = W();
    const uint8_t state = w.physical[vk];
    const bool wasDown = (state & 0x80) != 0;
    // Down toggles the key's state bit unless the key was already down; up clears the down bit.
    w.physical[vk] = down ? static_cast<uint8_t>((wasDown ? state : state ^ 1) | 0x80)
                          : static_cast<uint8_t>(state & 0x7F);
    InputEvent& e = w.input.Free();
    // Resetting the slot gives the fields not set below, such as character, their defaults.
    e = InputEvent{};
    e.kind = InputEvent::Key;
    e.key = vk;
    e.down = down;
    e.alt = (w.physical[VK_MENU] & 0x80) != 0;
    e.control = (w.physical[VK_CONTROL] & 0x80) != 0;
    e.repeat = down && wasDown;
    w.input.Added();
}

// The point is converted to screen coordinates now, so moving the window later does not shift an
// event already queued. A move leaves the button bits alone and carries VK_LBUTTON with down
// false.
void QueueMouse(HWND window, POINT client, UINT message, bool second) {
    World& w = W();
    POINT screen = client;
    ClientToScreen(window, &screen);
    const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
    const UINT button = right ? VK_RBUTTON : VK_LBUTTON;
    const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
    if (down) {
        w.physical[button] |= 0x80;
    } else if (message != WM_MOUSEMOVE) {
        w.physical[button] &= 0x7F;
    }
    InputEvent e;
    e.kind = InputEvent::Mouse;
    e.key = button;
    e.down = down;
    e.second = second;
    e.shift = (w.physical[VK_SHIFT] & 0x80) != 0;
    e.control = (w.physical[VK_CONTROL] & 0x80) != 0;
    e.screen = screen;
    e.mouseMessage = message;
    w.input.push_back(e);
}

// The key of a US keyboard that types `c`, and whether it needs Shift.
bool KeyFor(char c, UINT* vk, bool* shift) {
    // The index of a symbol is its digit: '#' stands at 3, so it is Shift with the 3 key.
    static const char* const shiftedDigits = ")!@#$%^&*(";
    struct Pair {
        UINT vk;
        char plain, shifted;
    };
    static const Pair pairs[] = {
        {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
        {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
    };
    *shift = false;
    if (std::isalpha(static_cast<unsigned char>(c))) {
        *vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(c)));
        // Caps Lock inverts the need for Shift on letters only: with it on, 'a' needs Shift and
        // 'A' does not.
        bool caps = W().physical[VK_CAPITAL] & 1;
        *shift = (std::isupper(static_cast<unsigned char>(c)) != 0) != caps;
        return true;
    }
    if (c >= '0' && c <= '9') {
        *vk = static_cast<UINT>(c);
        return true;
    }
    // strchr also finds the terminating NUL, so the test of c keeps a NUL character from being
    // taken for a digit key.
    if (const char* at = std::strchr(shiftedDigits, c); at && c) {
        *vk = static_cast<UINT>('0' + (at - shiftedDigits));
        *shift = true;
        return true;
    }
    for (const Pair& p : pairs) {
        if (c == p.plain || c == p.shifted) {
            *vk = p.vk;
            *shift = c == p.shifted;
            return true;
        }
    }
    switch (c) {
        case ' ':
            *vk = VK_SPACE;
            return true;
        case '\t':
            *vk = VK_TAB;
            return true;
        case '\n':
            *vk = VK_RETURN;
            return true;
        case '\b':
            *vk = VK_BACK;
            return true;
        default:
            // The key is left unset here, so a caller must not use it after false.
            return false;
    }
}

} // namespace

// The mask keeps the index into the key state table within 0 to 255.
void KeyDown(UINT virtualKey) {
    QueueKey(virtualKey & 0xFF, true);
}
void KeyUp(UINT virtualKey) {
    QueueKey(virtualKey & 0xFF, false);
}

void HoldModifiers(unsigned modifiers, bool down) {
    const UINT keys[] = {VK_CONTROL, VK_SHIFT};
    const unsigned flags[] = {WithControl, WithShift};
    for (int i = 0; i < 2; ++i) {
        // Releases run in the reverse order of presses: Control then Shift go down, Shift then
        // Control come up. WithAlt has no effect here.
        const int k = down ? i : 1 - i;
        if (modifiers & flags[k]) {
            QueueKey(keys[k], down);
        }
    }
}

// The modifiers go down before the key and come up after it in reverse order, so the key's own
// events both carry them. A modifier that was already held is released at the end too.
void PressKey(UINT virtualKey, unsigned modifiers) {
    static constexpr UINT order[] = {VK_CONTROL, VK_MENU, VK_SHIFT};
    static constexpr unsigned flags[] = {WithControl, WithAlt, WithShift};
    for (int i = 0; i < 3; ++i) {
        if (modifiers & flags[i]) {
            KeyDown(order[i]);
        }
    }
    KeyDown(virtualKey);
    KeyUp(virtualKey);
    for (int i = 2; i >= 0; --i) {
        if (modifiers & flags[i]) {
            KeyUp(order[i]);
        }
    }
}

// Characters that KeyFor finds no key for are skipped, a carriage return among them.
void TypeText(const std::string& text) {
    for (char c : text) {
        UINT vk;
        bool shift;
        if (!KeyFor(c, &vk, &shift)) {
            continue;
        }
        // PressKey would release a Shift that the caller is holding, so Shift is added only when
        // it is not down yet. The physical state already counts presses that are queued but not
        // handled.
        bool shiftHeld = W().physical[VK_SHIFT] & 0x80;
        PressKey(vk, shift && !shiftHeld ? WithShift : NoModifier);
    }
}

// The byte travels with the event itself instead of being looked up by KeyFor, so characters
// without a key can be typed as well.
void TypeCharacter(BYTE character) {
    for (bool down : {true, false}) {
        QueueKey(VK_PACKET, down);
        // This relies on QueueKey having just put its event last in the queue.
        W().input.back().character = character;
    }
}

void SetToggle(UINT virtualKey, bool on) {
    World& w = W();
    // Both tables change at once and no event is queued; the down bit of each is kept.
    for (uint8_t* state : {&w.physical[virtualKey & 0xFF], &w.keys[virtualKey & 0xFF]}) {
        *state = static_cast<uint8_t>((*state & 0x80) | (on ? 1 : 0));
    }
}

void MouseDown(HWND window, POINT client) {
    QueueMouse(window, client, WM_LBUTTONDOWN, false);
}
void MouseMove(HWND window, POINT client) {
    QueueMouse(window, client, WM_MOUSEMOVE, false);
}
void MouseUp(HWND window, POINT client) {
    QueueMouse(window, client, WM_LBUTTONUP, false);
}
void RightClick(HWND window, POINT client) {
    QueueMouse(window, client, WM_RBUTTONDOWN, false);
    QueueMouse(window, client, WM_RBUTTONUP, false);
}

// An index outside the open menu's entries queues nothing.
void ClickMenuItem(int index) {
    const std::vector<MenuEntry> entries = OpenMenu();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    const RECT& r = entries[static_cast<size_t>(index)].rect;
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The desktop's client area is the screen.
    Click(GetDesktopWindow(), middle);
}

void Click(HWND window, POINT client) {
    MouseDown(window, client);
    MouseUp(window, client);
}

void DoubleClick(HWND window, POINT client) {
    Click(window, client);
    DoubleClickDown(window, client);
    MouseUp(window, client);
}

// The press has no release of its own: the left button counts as down until a MouseUp follows.
void DoubleClickDown(HWND window, POINT client) {
    QueueMouse(window, client, WM_LBUTTONDOWN, true);
}

POINT Centre(HWND window) {
    RECT r = ClientRect(window);
    return POINT{r.right / 2, r.bottom / 2};
}

// Past the end of the text, each further position is a digit's width on.
POINT EditPoint(HWND edit, int position) {
    const std::string text = Text(edit);
    // With three characters, position 5 gives the width of all three plus two times EditCharWidth.
    // A negative position ends at EditTextLeft.
    const int inside = std::min(position, static_cast<int>(text.size()));
    const int x = EditTextLeft + TextWidth(text, static_cast<size_t>(std::max(0, inside))) +
                  (position - inside) * EditCharWidth;
    return POINT{x, ClientRect(edit).bottom / 2};
}

void ClickEdit(HWND edit, int position) {
    Click(edit, EditPoint(edit, position));
}

// The move is what extends the selection: the edit control follows the pointer on WM_MOUSEMOVE,
// and the release only ends the drag.
void DragEdit(HWND edit, int from, int to) {
    MouseDown(edit, EditPoint(edit, from));
    MouseMove(edit, EditPoint(edit, to));
    MouseUp(edit, EditPoint(edit, to));
}

void DoubleClickEdit(HWND edit, int position) {
    // Inside the character at `position`, which is what a double click selects the word of.
    POINT p = EditPoint(edit, position);
    const std::string text = Text(edit);
    const int width =
        position >= 0 && position < static_cast<int>(text.size())
            ? CharacterWidth(static_cast<unsigned char>(text[static_cast<size_t>(position)]))
            : static_cast<int>(EditCharWidth);
    // A character 6 wide is hit 2 pixels in, left of the point at 3 where PositionAt would go to
    // the next boundary.
    p.x += width / 2 - (width > 2 ? 1 : 0);
    DoubleClick(edit, p);
}

void ChooseComboItem(HWND combo, int index) {
    // A list already open is chosen from as it is: a click on the box would close it.
    if (!ComboDropped(combo)) {
        Click(combo, Centre(combo));
    }
    // The point lies below the box, in the list: index 2 is two and a half item heights under the
    // border. The index is not checked against the number of items.
    RECT r = ClientRect(combo);
    Click(combo, POINT{r.right / 2,
                       r.bottom + BorderWidth + index * ComboItemHeight + ComboItemHeight / 2});
}

// The message is posted, so the call returns before the window handles it.
void CloseWindow(HWND window) {
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Unknown windows and child windows are ignored. The new value is stored before the message goes
// out, so the handler already finds it, and the pointer to the suggested rectangle is good only
// during that call.
void ChangeDpi(HWND window, UINT dpi, RECT suggested) {
    Window* w = Find(window);
    if (!w || (w->style & WS_CHILD)) {
        return;
    }
    w->dpi = dpi;
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// The sequence number goes up even when the text is the same as before.
void PutOnClipboard(std::string text) {
    World& w = W();
    w.clipboard = std::move(text);
    ++w.clipboardSequence;
}

void SetClipboardText(const std::string& text) {
    PutOnClipboard(text);
}
std::string ClipboardText() {
    return W().clipboard;
}

std::string Text(HWND window) {
    Window* w = Find(window);
    if (!w) {
        return std::string();
    }
    // A combo box's text comes from ComboText, not from the window's own text field.
    if (StateOf<ComboState>(w)) {
        return ComboText(window);
    }
    return w->text.str();
}

} // namespace standin

DWORD WINAPI GetClipboardSequenceNumber(void) {
    return standin::W().clipboardSequence;
}
