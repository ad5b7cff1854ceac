// Real input for the program under test, through SendInput and the clipboard.
#include "tests/e2e/input.h"

#include <cstdlib>
#include <cstring>

#include "tests/e2e/marker.h"

namespace input {

namespace {

// Keys of the block between the main keys and the keypad, which a keyboard sends with the
// extended flag.
bool Extended(UINT virtualKey) {
    switch (virtualKey) {
        case VK_INSERT:
        case VK_DELETE:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_APPS:
            return true;
        default:
            return false;
    }
}

void SendKey(UINT virtualKey, bool up) {
    INPUT event = {};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = static_cast<WORD>(virtualKey);
    event.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    event.ki.dwFlags =
        (up ? KEYEVENTF_KEYUP : 0) | (Extended(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &event, sizeof event);
}

bool Held(UINT virtualKey) {
    return (GetAsyncKeyState(static_cast<int>(virtualKey)) & 0x8000) != 0;
}

void SendButton(DWORD flags, int wheel = 0) {
    INPUT event = {};
    event.type = INPUT_MOUSE;
    event.mi.dwFlags = flags;
    event.mi.mouseData = static_cast<DWORD>(wheel);
    SendInput(1, &event, sizeof event);
}

const DWORD EchoPauseMs = 40;

DWORD lastPressTime = 0;
POINT lastPressPoint = {-1000, -1000};

} // namespace

void KeyDown(UINT virtualKey) {
    SendKey(virtualKey, false);
}

void KeyUp(UINT virtualKey) {
    SendKey(virtualKey, true);
}

void Press(const scenario::Key& key) {
    const UINT modifiers[] = {VK_CONTROL, VK_MENU, VK_SHIFT};
    const bool wanted[] = {key.control, key.alt, key.shift};
    for (int i = 0; i < 3; ++i) {
        if (wanted[i]) {
            KeyDown(modifiers[i]);
        }
    }
    KeyDown(key.virtualKey);
    KeyUp(key.virtualKey);
    for (int i = 2; i >= 0; --i) {
        if (wanted[i]) {
            KeyUp(modifiers[i]);
        }
    }
}

bool TypeText(const std::string& text) {
    for (const char c : text) {
        const SHORT scan = VkKeyScanA(c);
        if (scan == -1) {
            return false;
        }
        scenario::Key key;
        key.virtualKey = static_cast<unsigned>(scan & 0xFF);
        key.shift = (scan & 0x100) != 0 && !Held(VK_SHIFT);
        key.control = (scan & 0x200) != 0;
        key.alt = (scan & 0x400) != 0;
        Press(key);
    }
    return true;
}

void Marker() {
    KeyUp(MarkerKey);
}

void MouseDown(POINT screen, bool secondOfDouble) {
    if (!secondOfDouble) {
        const DWORD wait = GetDoubleClickTime() + 50;
        const bool nearby =
            std::abs(screen.x - lastPressPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
            std::abs(screen.y - lastPressPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
        const DWORD since = GetTickCount() - lastPressTime;
        if (nearby && since < wait) {
            Sleep(wait - since);
        }
    }
    MouseMove(screen);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    lastPressTime = GetTickCount();
    lastPressPoint = screen;
}

// The platform moves the pointer of the display too, and the display answers with a motion
// event of its own that reaches the program later, through its connection to the display. The
// pause lets that echo arrive before anything that follows, so that it can never land after a
// later move or after the marker.
void MouseMove(POINT screen) {
    POINT now = {};
    if (GetCursorPos(&now) && now.x == screen.x && now.y == screen.y) {
        return;
    }
    SetCursorPos(screen.x, screen.y);
    Sleep(EchoPauseMs);
}

void MouseUp(POINT screen) {
    MouseMove(screen);
    SendButton(MOUSEEVENTF_LEFTUP);
}

void RightClick(POINT screen) {
    MouseMove(screen);
    SendButton(MOUSEEVENTF_RIGHTDOWN);
    SendButton(MOUSEEVENTF_RIGHTUP);
}

void Wheel(POINT screen, int delta) {
    MouseMove(screen);
    SendButton(MOUSEEVENTF_WHEEL, delta);
}

bool OpenClipboardWaiting() {
    // Another program may hold the clipboard for a moment.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) {
            return true;
        }
        Sleep(20);
    }
    return false;
}

bool SetClipboardText(const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (memory == nullptr) {
        return false;
    }
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (!OpenClipboardWaiting()) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    if (!set) {
        GlobalFree(memory);
    }
    return set;
}

} // namespace input
