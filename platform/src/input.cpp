// Keyboard and mouse: input events becoming messages, the key state, TranslateMessage with a US
// keyboard layout, accelerator tables, activation, focus, mouse capture, the caret and the beep.
#include "platform.h"

namespace standin {

namespace {

// Set 1 scan codes of a US keyboard; the second value marks an extended key.
struct Scan {
    uint8_t code = 0;
    bool extended = false;
};

constexpr Scan ScanCodeOf(UINT vk) {
    const char* const rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const uint8_t rowStart[] = {16, 30, 44};
    if (vk >= 'A' && vk <= 'Z') {
        for (int r = 0; r < 3; ++r) {
            for (int at = 0; rows[r][at] != 0; ++at) {
                if (static_cast<UINT>(rows[r][at]) == vk) {
                    return Scan{static_cast<uint8_t>(rowStart[r] + at), false};
                }
            }
        }
    }
    if (vk >= '1' && vk <= '9') {
        return Scan{static_cast<uint8_t>(2 + vk - '1'), false};
    }
    if (vk >= VK_F1 && vk <= VK_F10) {
        return Scan{static_cast<uint8_t>(59 + vk - VK_F1), false};
    }
    const uint8_t numpad[] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        return Scan{numpad[vk - VK_NUMPAD0], false};
    }
    switch (vk) {
        case '0':
            return Scan{11, false};
        case VK_ESCAPE:
            return Scan{1, false};
        case VK_OEM_MINUS:
            return Scan{12, false};
        case VK_OEM_PLUS:
            return Scan{13, false};
        case VK_BACK:
            return Scan{14, false};
        case VK_TAB:
            return Scan{15, false};
        case VK_OEM_4:
            return Scan{26, false};
        case VK_OEM_6:
            return Scan{27, false};
        case VK_RETURN:
            return Scan{28, false};
        case VK_CONTROL:
            return Scan{29, false};
        case VK_OEM_1:
            return Scan{39, false};
        case VK_OEM_7:
            return Scan{40, false};
        case VK_OEM_3:
            return Scan{41, false};
        case VK_SHIFT:
            return Scan{42, false};
        case VK_OEM_5:
            return Scan{43, false};
        case VK_OEM_COMMA:
            return Scan{51, false};
        case VK_OEM_PERIOD:
            return Scan{52, false};
        case VK_OEM_2:
            return Scan{53, false};
        case VK_MULTIPLY:
            return Scan{55, false};
        case VK_MENU:
            return Scan{56, false};
        case VK_SPACE:
            return Scan{57, false};
        case VK_CAPITAL:
            return Scan{58, false};
        case VK_NUMLOCK:
            return Scan{69, false};
        case VK_SUBTRACT:
            return Scan{74, false};
        case VK_ADD:
            return Scan{78, false};
        case VK_DECIMAL:
            return Scan{83, false};
        case VK_F11:
            return Scan{87, false};
        case VK_F12:
            return Scan{88, false};
        case VK_HOME:
            return Scan{71, true};
        case VK_UP:
            return Scan{72, true};
        case VK_PRIOR:
            return Scan{73, true};
        case VK_LEFT:
            return Scan{75, true};
        case VK_RIGHT:
            return Scan{77, true};
        case VK_END:
            return Scan{79, true};
        case VK_DOWN:
            return Scan{80, true};
        case VK_NEXT:
            return Scan{81, true};
        case VK_INSERT:
            return Scan{82, true};
        case VK_DELETE:
            return Scan{83, true};
        case VK_DIVIDE:
            return Scan{53, true};
        default:
            return Scan{0, false};
    }
}

// The scan code of every virtual key, looked up rather than searched for each key.
struct ScanTable {
    Scan of[256] = {};
    constexpr ScanTable() {
        for (UINT vk = 0; vk < 256; ++vk) {
            of[vk] = ScanCodeOf(vk);
        }
    }
};
constexpr ScanTable scans;

Scan ScanCode(UINT vk) {
    return vk < 256 ? scans.of[vk] : Scan{};
}

// The character that a key of the US layout types, -1 for none. As on the platform, Backspace
// is 8 with Control too, and the keypad's operators and full stop keep their characters with
// Control and without Num Lock.
int CharacterOf(UINT vk, bool shift, bool control, bool capsLock, bool numLock) {
    switch (vk) {
        case VK_BACK:
            return 8;
        case VK_MULTIPLY:
            return '*';
        case VK_ADD:
            return '+';
        case VK_SUBTRACT:
            return '-';
        case VK_DIVIDE:
            return '/';
        case VK_DECIMAL:
            return '.';
        default:
            break;
    }
    if (vk >= 'A' && vk <= 'Z') {
        if (control) {
            return static_cast<int>(vk - 'A' + 1);
        }
        bool upper = shift != capsLock;
        return static_cast<int>(upper ? vk : vk - 'A' + 'a');
    }
    if (control) {
        switch (vk) {
            case VK_RETURN:
                return 10;
            case VK_ESCAPE:
                return 27;
            case VK_SPACE:
                return ' ';
            case VK_OEM_4:
                return 27;
            case VK_OEM_5:
                return 28;
            case VK_OEM_6:
                return 29;
            case '2':
                return shift ? 0 : -1;
            case '6':
                return shift ? 30 : -1;
            case VK_OEM_MINUS:
                return shift ? 31 : -1;
            default:
                return -1;
        }
    }
    if (vk >= '0' && vk <= '9') {
        return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        return numLock ? static_cast<int>('0' + vk - VK_NUMPAD0) : -1;
    }
    struct Pair {
        UINT vk;
        char plain, shifted;
    };
    static const Pair pairs[] = {
        {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
        {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_SPACE, ' ', ' '},
        {VK_TAB, 9, 9},           {VK_RETURN, 13, 13},       {VK_ESCAPE, 27, 27},
    };
    for (const Pair& p : pairs) {
        if (p.vk == vk) {
            return shift ? p.shifted : p.plain;
        }
    }
    return -1;
}

bool Held(UINT vk) {
    return (W().keys[vk] & 0x80) != 0;
}

bool Disabled(Window* w) {
    return w->style & WS_DISABLED;
}

// The window that a mouse event at a screen point goes to: the deepest visible, enabled child
// that does not let the point through, as WindowFromPoint and WM_NCHITTEST decide.
HWND WindowAt(POINT screen) {
    const auto& top = W().topLevel;
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        Window* w = Find(*it);
        if (!w || !(w->style & WS_VISIBLE)) {
            continue;
        }
        RECT r = w->rect;
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) {
            continue;
        }
        HWND found = *it;
        for (;;) {
            Window* parent = Find(found);
            POINT origin = ClientOrigin(found);
            POINT p{screen.x - origin.x, screen.y - origin.y};
            HWND next = nullptr;
            std::vector<HWND> children = parent->children;
            for (HWND child : children) {
                Window* c = Find(child);
                if (!c || !(c->style & WS_VISIBLE) || Disabled(c)) {
                    continue;
                }
                if (p.x < c->rect.left || p.x >= c->rect.right || p.y < c->rect.top ||
                    p.y >= c->rect.bottom) {
                    continue;
                }
                if (Deliver(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y), true) ==
                    HTTRANSPARENT) {
                    continue;
                }
                next = child;
                break;
            }
            if (!next) {
                break;
            }
            found = next;
        }
        return found;
    }
    return nullptr;
}

} // namespace

namespace {

// The message of a mouse event, for InputMessage.
__attribute__((noinline)) bool MouseMessage(const InputEvent& event, MSG* msg) {
    World& w = W();
    msg->time = w.time + 1;
    // An open menu takes the mouse over it, and is told of a press anywhere, so that it closes.
    if (w.menuOpen) {
        const RECT& m = w.menuRect;
        if (event.screen.x >= m.left && event.screen.x < m.right && event.screen.y >= m.top &&
            event.screen.y < m.bottom) {
            *msg = MSG{nullptr, event.mouseMessage, 0, 0, msg->time, event.screen};
            return true;
        }
    }
    HWND target = w.capture ? w.capture : WindowAt(event.screen);
    Window* t = Find(target);
    if (!t) {
        if (w.menuOpen && event.down) {
            *msg = MSG{nullptr, event.mouseMessage, 0, 0, msg->time, event.screen};
            return true;
        }
        return false;
    }
    POINT client = event.screen;
    ScreenToClient(target, &client);
    RECT area;
    GetClientRect(target, &area);
    if (!w.capture &&
        (client.x < 0 || client.y < 0 || client.x >= area.right || client.y >= area.bottom)) {
        return false;
    }
    UINT message = event.mouseMessage;
    // The second press of a double click is one only where the first press went too: after a
    // press that closed an opened list, the next press in a field is a plain one.
    if (message == WM_LBUTTONDOWN) {
        if (event.second && (t->classStyle & CS_DBLCLKS) && w.lastPress == target) {
            message = WM_LBUTTONDBLCLK;
        }
        w.lastPress = target;
    }
    bool button = event.mouseMessage == WM_LBUTTONDOWN ||
                  (event.mouseMessage == WM_MOUSEMOVE && Held(VK_LBUTTON));
    bool right = event.mouseMessage == WM_RBUTTONDOWN;
    WPARAM keys = (button ? MK_LBUTTON : 0) | (right ? MK_RBUTTON : 0) |
                  (event.shift ? MK_SHIFT : 0) | (event.control ? MK_CONTROL : 0);
    *msg = MSG{target, message, keys, MAKELPARAM(client.x, client.y), msg->time, event.screen};
    return true;
}

} // namespace

namespace {

// The message that the input event at the head of the queue makes now, false when no window of
// the thread receives it.
// The message of a key event for the window `target` that takes it.
inline __attribute__((always_inline)) void KeyMessage(const InputEvent& event, HWND target,
                                                      MSG* msg) {
    const World& w = W();
    // With Alt held (and Control not), with F10, and when no window has the focus, keys
    // arrive as system keys. The release of Alt itself is a plain key-up, as on the platform.
    bool system = (event.alt && !event.control) || event.key == VK_F10 || !w.focus;
    // A VK_PACKET key carries its character where other keys carry their scan code.
    Scan scan = event.key == VK_PACKET ? Scan{event.character, false} : ScanCode(event.key);
    LPARAM lParam =
        1 | static_cast<LPARAM>(scan.code) << 16 | static_cast<LPARAM>(scan.extended) << 24;
    if (system && event.alt) {
        lParam |= static_cast<LPARAM>(1) << 29;
    }
    if (event.repeat || !event.down) {
        lParam |= static_cast<LPARAM>(1) << 30;
    }
    if (!event.down) {
        lParam |= static_cast<LPARAM>(1) << 31;
    }
    UINT message =
        event.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    *msg = MSG{target,     message,
               event.key,  static_cast<LPARAM>(static_cast<int32_t>(static_cast<uint32_t>(lParam))),
               w.time + 1, w.cursor};
}

bool InputMessage(const InputEvent& event, MSG* msg) {
    if (event.kind != InputEvent::Key) {
        return MouseMessage(event, msg);
    }
    HWND target = KeyTarget();
    if (!target) {
        return false;
    }
    KeyMessage(event, target, msg);
    return true;
}

// The key state and the time as an input event leaves them once it is retrieved.
inline __attribute__((always_inline)) void ApplyInput(const InputEvent& event) {
    World& w = W();
    ++w.time;
    if (event.kind == InputEvent::Mouse) {
        w.cursor = event.screen;
        if (event.mouseMessage != WM_MOUSEMOVE) {
            if (event.down) {
                w.keys[event.key] |= 0x80;
            } else {
                w.keys[event.key] &= 0x7F;
            }
        }
        return;
    }
    auto apply = [&](UINT vk) {
        if (event.down) {
            if (!(w.keys[vk] & 0x80)) {
                w.keys[vk] ^= 1;
            }
            w.keys[vk] |= 0x80;
        } else {
            w.keys[vk] &= 0x7F;
        }
    };
    apply(event.key);
    if (event.key == VK_SHIFT) {
        apply(VK_LSHIFT);
    }
    if (event.key == VK_CONTROL) {
        apply(VK_LCONTROL);
    }
    if (event.key == VK_MENU) {
        apply(VK_LMENU);
    }
}

// TakeInput for any event, in order: one that no window takes is dropped, a mouse event may
// call a window (its hit test).
__attribute__((noinline)) bool TakeAnyInput(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
    World& w = W();
    while (!w.input.empty()) {
        // A copy: the hit test of a mouse event may queue more input.
        const InputEvent event = w.input.front();
        MSG m;
        if (!InputMessage(event, &m)) {
            ApplyInput(event);
            w.input.pop_front();
            continue;
        }
        if (!MessageMatches(m, hwnd, min, max)) {
            return false;
        }
        *msg = m;
        if (remove) {
            w.input.pop_front();
            ApplyInput(event);
            w.acceleratorTranslated = false;
        }
        return true;
    }
    return false;
}

} // namespace

BOOL GetKeyMessage(LPMSG msg) {
    World& w = W();
    const InputEvent& event = w.input.front();
    // No key message is WM_QUIT.
    KeyMessage(event, KeyTarget(), msg);
    ApplyInput(event);
    w.input.pop_front();
    w.acceleratorTranslated = false;
    return TRUE;
}

bool TakeInput(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
    World& w = W();
    const InputEvent& event = w.input.front();
    const HWND target = KeyTarget();
    if (event.kind != InputEvent::Key || !target) {
        return TakeAnyInput(msg, hwnd, min, max, remove);
    }
    // A key that a window takes: no window is called on the way, so the event is read where it
    // lies. Without a filter the message is the one.
    if (hwnd || min || max) {
        MSG m;
        KeyMessage(event, target, &m);
        if (!MessageMatches(m, hwnd, min, max)) {
            return false;
        }
        *msg = m;
    } else {
        KeyMessage(event, target, msg);
    }
    if (remove) {
        ApplyInput(event);
        w.input.pop_front();
        w.acceleratorTranslated = false;
    }
    return true;
}

void ActivateWindow(HWND hwnd) {
    World& w = W();
    if (hwnd == w.active || !Find(hwnd)) {
        return;
    }
    HWND old = w.active;
    w.active = hwnd;
    if (old) {
        if (w.focus == old || IsChildOf(w.focus, old)) {
            HWND lost = w.focus;
            w.focus = nullptr;
            Deliver(lost, WM_KILLFOCUS, 0, 0, true);
        }
        Deliver(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd), true);
    }
    Deliver(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old), true);
}

void ActivateAgain() {
    World& w = W();
    const HWND hwnd = w.active;
    if (!hwnd) {
        return;
    }
    w.active = nullptr;
    if (w.focus) {
        HWND lost = w.focus;
        w.focus = nullptr;
        Deliver(lost, WM_KILLFOCUS, 0, 0, true);
    }
    Deliver(hwnd, WM_ACTIVATE, WA_INACTIVE, 0, true);
    w.active = hwnd;
    Deliver(hwnd, WM_ACTIVATE, WA_ACTIVE, 0, true);
}

void ForgetWindow(HWND hwnd) {
    World& w = W();
    if (w.focus == hwnd || IsChildOf(w.focus, hwnd)) {
        HWND lost = w.focus;
        w.focus = nullptr;
        Deliver(lost, WM_KILLFOCUS, 0, 0, true);
    }
    if (w.capture == hwnd) {
        w.capture = nullptr;
    }
    if (w.active == hwnd) {
        w.active = nullptr;
    }
    if (w.caretExists && w.caret.owner == hwnd) {
        w.caretExists = false;
        w.caret = Caret{};
    }
}

HWND Focus() {
    return W().focus;
}
HWND ActiveWindow() {
    return W().active;
}
HWND CaretOwner() {
    return W().caretExists ? W().caret.owner : nullptr;
}
bool CaretShown() {
    return W().caretExists && W().caret.hideCount == 0;
}
const std::vector<UINT>& Beeps() {
    return W().beeps;
}
const std::vector<CaretCall>& CaretCalls() {
    return W().caretCalls;
}

void ClearRecords() {
    World& w = W();
    w.beeps.clear();
    w.helpCalls.clear();
    w.libraryLoads.clear();
    w.caretCalls.clear();
    w.drawn.clear();
    w.trace.clear();
}

} // namespace standin

using namespace standin;

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg) {
        return FALSE;
    }
    UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) {
        return m == WM_KEYUP || m == WM_SYSKEYUP;
    }
    World& w = W();
    UINT charMessage = m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    if (msg->wParam == VK_PACKET) {
        PostMessageA(msg->hwnd, charMessage, static_cast<WPARAM>((msg->lParam >> 16) & 0xFF),
                     msg->lParam);
        return TRUE;
    }
    bool alt = Held(VK_MENU);
    bool control = Held(VK_CONTROL);
    // Control with Alt is no character on the US layout.
    if (alt && control) {
        return TRUE;
    }
    int c = CharacterOf(static_cast<UINT>(msg->wParam), Held(VK_SHIFT), control,
                        w.keys[VK_CAPITAL] & 1, w.keys[VK_NUMLOCK] & 1);
    if (c >= 0) {
        PostMessageA(msg->hwnd, charMessage, static_cast<WPARAM>(c), msg->lParam);
    }
    return TRUE;
}

namespace {

// The search of TranslateAcceleratorA among the entries from `first` to `last` (not included)
// of the table's order, the ones of the message's kind whose key has the low byte of wParam.
__attribute__((noinline)) int TranslateFrom(HWND hwnd, const AcceleratorTable& found, LPMSG msg,
                                            bool keyMessage, uint32_t first, uint32_t last) {
    for (uint32_t i = first; i < last; ++i) {
        const ACCEL& a = found.entries[found.order[i]];
        if (a.key != msg->wParam) {
            continue;
        }
        const BYTE held =
            static_cast<BYTE>((Held(VK_SHIFT) ? FSHIFT : 0) | (Held(VK_CONTROL) ? FCONTROL : 0) |
                              (Held(VK_MENU) ? FALT : 0));
        bool match;
        if (keyMessage) {
            match = (a.fVirt & (FSHIFT | FCONTROL | FALT)) == held;
        } else {
            // A character entry compares the character exactly; with FALT it needs the Alt key
            // to be held, whatever the message's context bit says; without FALT it must not be.
            match = static_cast<bool>(a.fVirt & FALT) == static_cast<bool>(held & FALT);
        }
        if (match) {
            W().acceleratorTranslated = true;
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}

} // namespace

int WINAPI TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg) {
    // Every test is one that fails only with 0, so the cheapest come first.
    if (!msg) {
        return 0;
    }
    const UINT m = msg->message;
    const bool keyMessage = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    if (!keyMessage && m != WM_CHAR && m != WM_SYSCHAR) {
        return 0;
    }
    const AcceleratorTable* found = FindAccelerators(table);
    if (!found) {
        return 0;
    }
    const int kind = keyMessage ? 1 : 0;
    const size_t byte = msg->wParam & 0xFF;
    const uint32_t first = found->first[kind][byte];
    const uint32_t last = found->first[kind][byte + 1];
    if (first == last || !hwnd || !Find(hwnd)) {
        return 0;
    }
    return TranslateFrom(hwnd, *found, msg, keyMessage, first, last);
}

HWND WINAPI SetFocus(HWND hwnd) {
    World& w = W();
    HWND previous = w.focus;
    if (!hwnd) {
        w.focus = nullptr;
        if (previous) {
            Deliver(previous, WM_KILLFOCUS, 0, 0, true);
        }
        return previous;
    }
    if (!Find(hwnd)) {
        return nullptr;
    }
    for (Window* each = Find(hwnd); each;
         each = (each->style & WS_CHILD) ? Find(each->parent) : nullptr) {
        if (each->style & WS_DISABLED) {
            return nullptr;
        }
    }
    if (hwnd == previous) {
        return previous;
    }
    HWND top = Root(hwnd);
    if (top != w.active) {
        ActivateWindow(top);
        previous = w.focus;
        if (previous == hwnd) {
            return previous;
        }
    }
    // The focus moves before the old window hears of it, so that GetFocus already names the new
    // window during WM_KILLFOCUS.
    w.focus = hwnd;
    if (previous) {
        Deliver(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0, true);
    }
    if (W().focus == hwnd) {
        Deliver(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0, true);
    }
    return previous;
}

HWND WINAPI GetFocus(void) {
    return W().focus;
}

HWND WINAPI SetCapture(HWND hwnd) {
    World& w = W();
    HWND previous = w.capture;
    w.capture = Find(hwnd) ? hwnd : nullptr;
    if (previous && previous != w.capture) {
        Deliver(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(w.capture), true);
    }
    return previous;
}

BOOL WINAPI ReleaseCapture(void) {
    World& w = W();
    HWND previous = w.capture;
    w.capture = nullptr;
    if (previous) {
        Deliver(previous, WM_CAPTURECHANGED, 0, 0, true);
    }
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    return W().capture;
}

BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP, int, int) {
    if (!Find(hwnd)) {
        return FALSE;
    }
    World& w = W();
    // A new caret starts hidden, with a hide count of one.
    w.caretExists = true;
    w.caret = Caret{hwnd, 1, POINT{0, 0}};
    return TRUE;
}

BOOL WINAPI DestroyCaret(void) {
    World& w = W();
    if (!w.caretExists) {
        return FALSE;
    }
    w.caretExists = false;
    w.caret = Caret{};
    return TRUE;
}

BOOL WINAPI SetCaretPos(int x, int y) {
    World& w = W();
    if (!w.caretExists) {
        return FALSE;
    }
    w.caret.position = POINT{x, y};
    return TRUE;
}

namespace {

// ShowCaret and HideCaret act only on the caret of the given window (any caret for null).
bool OwnsCaret(HWND hwnd) {
    World& w = W();
    return w.caretExists && (hwnd == nullptr || hwnd == w.caret.owner);
}

} // namespace

BOOL WINAPI ShowCaret(HWND hwnd) {
    World& w = W();
    bool ok = OwnsCaret(hwnd);
    bool wasShown = CaretShown();
    if (ok && w.caret.hideCount > 0) {
        --w.caret.hideCount;
    }
    w.caretCalls.push_back(CaretCall{hwnd, true, ok, wasShown});
    return ok;
}

BOOL WINAPI HideCaret(HWND hwnd) {
    World& w = W();
    bool ok = OwnsCaret(hwnd);
    bool wasShown = CaretShown();
    if (ok) {
        ++w.caret.hideCount;
    }
    w.caretCalls.push_back(CaretCall{hwnd, false, ok, wasShown});
    return ok;
}

BOOL WINAPI MessageBeep(UINT type) {
    W().beeps.push_back(type);
    return TRUE;
}
