// The button control: push buttons, check boxes (automatic or not), radio buttons and group
// boxes. A click, or Space on the focused button, sends BN_CLICKED to the parent.
#include "platform.h"

namespace standin {

namespace {

ButtonState* State(HWND hwnd) {
    return StateOf<ButtonState>(hwnd);
}

// The window must exist: the result of Find is used without a check, so callers look the window up
// first.
UINT Type(HWND hwnd) {
    return Find(hwnd)->style & BS_TYPEMASK;
}

// The check state changes before the parent is told, so a parent that asks for it while handling
// BN_CLICKED gets the new value. Types outside the cases keep their state and only notify.
void Clicked(HWND hwnd) {
    ButtonState* b = State(hwnd);
    switch (Type(hwnd)) {
        case BS_AUTOCHECKBOX:
            b->check = b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
            break;
        case BS_AUTO3STATE:
            // Cycles unchecked (0), checked (1), indeterminate (2) and back: (2 + 1) % 3 is 0.
            b->check = (b->check + 1) % 3;
            break;
        case BS_AUTORADIOBUTTON:
            b->check = BST_CHECKED;
            break;
        default:
            break;
    }
    NotifyParent(hwnd, BN_CLICKED);
}

// The coordinates are signed because a captured pointer can be left of or above the client area: a
// low word of 0xFFFB is -5, not 65531. The right and bottom edges are outside.
bool Inside(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    return x >= 0 && y >= 0 && x < r.right && y < r.bottom;
}

} // namespace

UINT CheckState(HWND button) {
    ButtonState* b = State(button);
    return b ? b->check : 0;
}

bool Pushed(HWND button) {
    ButtonState* b = State(button);
    return b && b->pushed;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    // The state must exist before the lookup below; until then messages go to the default
    // procedure. WM_NCCREATE itself still ends there, through the default case.
    if (message == WM_NCCREATE) {
        w->control = std::make_unique<ButtonState>();
    }
    ButtonState* b = State(hwnd);
    if (!b) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    bool groupBox = Type(hwnd) == BS_GROUPBOX;
    switch (message) {
        case WM_NCHITTEST:
            // A transparent hit passes the mouse on to the windows that the group box surrounds.
            return groupBox ? HTTRANSPARENT : HTCLIENT;
        case WM_GETDLGCODE:
            switch (Type(hwnd)) {
                case BS_PUSHBUTTON:
                    return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
                case BS_DEFPUSHBUTTON:
                    return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
                case BS_RADIOBUTTON:
                case BS_AUTORADIOBUTTON:
                    return DLGC_BUTTON | DLGC_RADIOBUTTON;
                case BS_GROUPBOX:
                    return DLGC_STATIC;
                default:
                    return DLGC_BUTTON;
            }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (groupBox) {
                return 0;
            }
            SetFocus(hwnd);
            // The focus change runs other handlers, which may destroy this button, so the state is
            // looked up again and b is not used after it.
            if (!State(hwnd)) {
                return 0;
            }
            // With the capture, moves and the release arrive here even when the pointer has left
            // the button.
            SetCapture(hwnd);
            if (ButtonState* pressed = State(hwnd)) {
                pressed->pushed = true;
                pressed->pressed = true;
            }
            return 0;
        case WM_MOUSEMOVE:
            // Pressed, the button looks pushed only while the pointer is over it.
            if (b->pressed) {
                b->pushed = Inside(hwnd, lParam);
            }
            return 0;
        case WM_LBUTTONUP:
            if (!b->pressed) {
                return 0;
            }
            // Both flags are cleared before the capture is released and the parent notified, so
            // handlers run from there find the press already over.
            b->pressed = false;
            b->pushed = false;
            if (GetCapture() == hwnd) {
                ReleaseCapture();
            }
            if (Inside(hwnd, lParam)) {
                Clicked(hwnd);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && !groupBox) {
                // Only pushed is set, not pressed, so mouse moves leave a Space press alone.
                b->pushed = true;
            }
            return 0;
        case WM_KEYUP:
            // Losing the focus clears pushed, so a Space released afterwards does not click.
            if (wParam == VK_SPACE && b->pushed) {
                b->pushed = false;
                Clicked(hwnd);
            }
            return 0;
        case WM_SETFOCUS:
            if (w->style & BS_NOTIFY) {
                NotifyParent(hwnd, BN_SETFOCUS);
            }
            return 0;
        case WM_KILLFOCUS:
            b->pushed = false;
            b->pressed = false;
            if (w->style & BS_NOTIFY) {
                NotifyParent(hwnd, BN_KILLFOCUS);
            }
            return 0;
        case WM_CAPTURECHANGED:
            b->pushed = false;
            b->pressed = false;
            return 0;
        case BM_GETCHECK:
            return b->check;
        case BM_SETCHECK:
            if (Type(hwnd) != BS_PUSHBUTTON && Type(hwnd) != BS_DEFPUSHBUTTON && !groupBox) {
                b->check = static_cast<UINT>(wParam) & 3;
            }
            return 0;
        case BM_GETSTATE:
            // A checked, pushed button with the focus gives 1 | 4 | 8 = 13.
            return b->check | (b->pushed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
        case BM_SETSTATE:
            b->pushed = wParam != 0;
            return 0;
        case BM_CLICK:
            Clicked(hwnd);
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace standin
