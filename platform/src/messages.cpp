// The thread's message queue and the delivery of messages: sending, posting, retrieving with the
// idle handler, dispatching, and the default window procedure.
#include "platform.h"

#include <cstring>

namespace standin {

namespace {

__attribute__((noinline)) bool TakePosted(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
    World& w = W();
    for (size_t i = 0; i < w.posted.size(); ++i) {
        if (MessageMatches(w.posted[i], hwnd, min, max)) {
            *msg = w.posted[i];
            if (remove) {
                if (i == 0) {
                    w.posted.pop_front();
                } else {
                    w.posted.erase(i);
                }
                w.acceleratorTranslated = false;
            }
            return true;
        }
    }
    return false;
}

__attribute__((noinline)) bool TakeQuit(MSG* msg, bool remove) {
    World& w = W();
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(w.quitCode), 0, w.time, w.cursor};
    if (remove) {
        w.quitPending = false;
        w.acceleratorTranslated = false;
    }
    return true;
}

// Retrieval order as on Windows: posted messages, then WM_QUIT, then input.
inline bool TakeMessage(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
    World& w = W();
    if (!w.posted.empty()) {
        // Without a filter the first posted message is the one.
        if (!hwnd && min == 0 && max == 0) {
            *msg = w.posted.front();
            if (remove) {
                w.posted.pop_front();
                w.acceleratorTranslated = false;
            }
            return true;
        }
        if (TakePosted(msg, hwnd, min, max, remove)) {
            return true;
        }
    }
    if (w.quitPending) {
        return TakeQuit(msg, remove);
    }
    return !w.input.empty() && TakeInput(msg, hwnd, min, max, remove);
}

// Records the message and calls the procedure. Kept out of Deliver, which runs for every message
// and, with both of its ends calls in tail position, needs no registers of its own.
__attribute__((noinline)) LRESULT RecordAndCall(WNDPROC proc, HWND hwnd, UINT message,
                                                WPARAM wParam, LPARAM lParam, bool sent) {
    W().trace.push_back(TracedMessage{hwnd, message, wParam, lParam, sent});
    return proc(hwnd, message, wParam, lParam);
}

// The messages that DefWindowProcA acts on; it answers 0 to every other one.
bool HasDefaultAction(UINT message) {
    switch (message) {
        case WM_NCCREATE:
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_CLOSE:
        case WM_ACTIVATE:
        case WM_NCHITTEST:
        case WM_SYSKEYDOWN:
        case WM_SYSCHAR:
        case WM_SYSCOMMAND:
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
            return true;
        default:
            return false;
    }
}

// DeliverTo, written out where it is called from this file.
inline __attribute__((always_inline)) LRESULT DeliverHere(Window* w, UINT message, WPARAM wParam,
                                                          LPARAM lParam, bool sent) {
    const WNDPROC proc = w->proc;
    // An edit control that has the class's procedure is not looked up a second time.
    if (proc == W().directEdit) {
        return EditProc(w, message, wParam, lParam);
    }
    if (!proc) {
        return 0;
    }
    if (W().tracing) {
        return RecordAndCall(proc, w->handle, message, wParam, lParam, sent);
    }
    return proc(w->handle, message, wParam, lParam);
}

} // namespace

LRESULT DeliverTo(Window* w, UINT message, WPARAM wParam, LPARAM lParam, bool sent) {
    return DeliverHere(w, message, wParam, lParam, sent);
}

LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool sent) {
    Window* w = Find(hwnd);
    return w ? DeliverHere(w, message, wParam, lParam, sent) : 0;
}

void NotifyParent(const Window& control, WORD code) {
    // Only a child window has one, and a window's WS_CHILD never changes.
    if (control.parentWindow) {
        DeliverHere(control.parentWindow, WM_COMMAND, MAKEWPARAM(control.id, code),
                    reinterpret_cast<LPARAM>(control.handle), true);
    }
}

void NotifyParent(HWND control, WORD code) {
    if (const Window* w = Find(control)) {
        NotifyParent(*w, code);
    }
}

void SetIdleHandler(IdleHandler handler) {
    W().idle = handler ? std::make_shared<const IdleHandler>(std::move(handler)) : nullptr;
}

bool RanDry() {
    return W().ranDry;
}

void SetLoopHook(LoopHook hook) {
    W().loopHook = hook ? std::make_shared<const LoopHook>(std::move(hook)) : nullptr;
}

bool AcceleratorTranslated() {
    return W().acceleratorTranslated;
}

bool PumpMessages(HACCEL accelerators, HWND target) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            return false;
        }
        if (accelerators && TranslateAcceleratorA(target, accelerators, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

namespace {

// What World::directEdit holds while messages are traced: no window has it as its procedure.
LRESULT CALLBACK NoWindowsProcedure(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

} // namespace

void TraceMessages(bool on) {
    W().tracing = on;
    W().directEdit = on ? NoWindowsProcedure : static_cast<WNDPROC>(EditProc);
}
const std::vector<TracedMessage>& Trace() {
    return W().trace;
}

} // namespace standin

using namespace standin;

LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    return w ? DeliverHere(w, message, wParam, lParam, true) : 0;
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !Find(hwnd)) {
        return FALSE;
    }
    World& w = W();
    w.posted.push_back(MSG{hwnd, message, wParam, lParam, w.time, w.cursor});
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    W().quitPending = true;
    W().quitCode = exitCode;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg) {
        return FALSE;
    }
    return TakeMessage(msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0);
}

namespace {

// The wait of GetMessageA for a message: the loop hook, then the queue and the idle handler in
// turn. The hook and the handler are held while they run, by a count: they may reset the
// platform or set others. In the page (Emscripten) this is written out inside GetMessageA: the
// page waits for input in the idle handler, and its list of the functions that may be on the
// stack then names GetMessageA. On the host it is a function of its own, so that the messages
// that GetMessageA takes at once do not pay for the registers that the loop keeps.
#ifdef __EMSCRIPTEN__
#define STANDIN_WAIT inline __attribute__((always_inline))
#else
#define STANDIN_WAIT __attribute__((noinline))
#endif
STANDIN_WAIT BOOL WaitForMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (W().loopHook) {
        const std::shared_ptr<const LoopHook> hook = W().loopHook;
        (*hook)();
    }
    for (;;) {
        if (TakeMessage(msg, hwnd, filterMin, filterMax, true)) {
            return msg->message != WM_QUIT;
        }
        const std::shared_ptr<const IdleHandler> idle = W().idle;
        if (!idle || !(*idle)()) {
            if (TakeMessage(msg, hwnd, filterMin, filterMax, true)) {
                return msg->message != WM_QUIT;
            }
            W().ranDry = true;
            *msg = MSG{nullptr, WM_QUIT, 0, 0, W().time, W().cursor};
            return FALSE;
        }
    }
}

} // namespace

BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) {
        return -1;
    }
    World& w = W();
    // When nothing is to be called and nothing filtered: the first posted message is taken at
    // once, and a key that a window takes is made its message without the loop.
    if (!w.loopHook && !hwnd && filterMin == 0 && filterMax == 0) {
        if (!w.posted.empty()) {
            *msg = w.posted.front();
            w.posted.pop_front();
            w.acceleratorTranslated = false;
            return msg->message != WM_QUIT;
        }
        if (!w.quitPending && !w.input.empty() && w.input.front().kind == InputEvent::Key &&
            KeyTarget()) {
            return GetKeyMessage(msg);
        }
    }
    return WaitForMessage(msg, hwnd, filterMin, filterMax);
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) {
        return 0;
    }
    Window* w = Find(msg->hwnd);
    return w ? DeliverHere(w, msg->message, msg->wParam, msg->lParam, false) : 0;
}

namespace {

// The system menu of a top-level window, as the platform draws it for a window with a caption, a
// system menu and a minimize box: below the caption at the left border, its first item
// highlighted. The chosen command comes back as WM_SYSCOMMAND. The platform's Restore, Size and
// Maximize are greyed for this style; Move and Minimize need a window manager's frame that the
// stand-in does not have, so they do nothing here.
__attribute__((noinline)) void SystemMenu(HWND hwnd, DWORD style) {
    const bool minimizable = (style & WS_MINIMIZEBOX) != 0;
    const MenuItem items[] = {
        {"&Restore", SC_RESTORE, false, true},
        {"&Move", SC_MOVE, true},
        {"&Size", SC_SIZE, (style & WS_THICKFRAME) != 0},
        {"Mi&nimize", SC_MINIMIZE, minimizable, true},
        {"Ma&ximize", SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) != 0, true},
        {nullptr, 0, false},
        {"&Close\tAlt+F4", SC_CLOSE, true, true},
    };
    // Its top-left corner at the client area's left edge, a pixel above the client area.
    const POINT client = ClientOrigin(hwnd);
    // Escape closes the menu but leaves the window in the keyboard's menu mode, from which
    // the menu may open again.
    bool escaped = false;
    int chosen = 0;
    do {
        chosen = TrackMenu(items, static_cast<int>(sizeof items / sizeof items[0]),
                           POINT{client.x, client.y - 1}, 162, 0, &escaped);
    } while (chosen == 0 && escaped && IsWindow(hwnd) && KeyboardMenuMode());
    if (chosen != 0 && IsWindow(hwnd)) {
        PostMessageA(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(chosen), 0);
    }
}

__attribute__((noinline)) LRESULT DefaultAction(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    switch (message) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
                w->text.Assign(cs->lpszName);
            }
            return TRUE;
        }
        case WM_SETTEXT:
            w->text.Assign(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
            return TRUE;
        case WM_GETTEXT: {
            LRESULT copied;
            CopyText(w->text.data(), w->text.size(), reinterpret_cast<LPSTR>(lParam), wParam,
                     &copied);
            return copied;
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_ACTIVATE:
            // An activated window takes the focus unless one of its children already has it.
            if (LOWORD(wParam) != WA_INACTIVE && !IsChildOf(W().focus, hwnd)) {
                SetFocus(hwnd);
            }
            return 0;
        case WM_NCHITTEST:
            return HTCLIENT;
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the top-level window; Shift+F10 asks for the context menu.
            if (wParam == VK_F4 && (lParam & (1 << 29))) {
                PostMessageA(Root(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            } else if (wParam == VK_F10 && ShiftHeld()) {
                SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
            }
            return 0;
        case WM_SYSCHAR:
            // Alt+Space opens the window's system menu.
            if (wParam == ' ') {
                SendMessageA(Root(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
            }
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                SendMessageA(hwnd, WM_CLOSE, 0, 0);
            } else if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == ' ' &&
                       (w->style & WS_SYSMENU)) {
                SystemMenu(hwnd, w->style);
            }
            return 0;
        case WM_RBUTTONUP: {
            POINT screen = {static_cast<int16_t>(LOWORD(lParam)),
                            static_cast<int16_t>(HIWORD(lParam))};
            ClientToScreen(hwnd, &screen);
            SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                         MAKELPARAM(screen.x, screen.y));
            return 0;
        }
        case WM_CONTEXTMENU:
            // A child that does not show a menu of its own passes the request to its parent.
            if ((w->style & WS_CHILD) && w->parent) {
                return SendMessageA(w->parent, WM_CONTEXTMENU, wParam, lParam);
            }
            return 0;
        default:
            return 0;
    }
}

} // namespace

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Most messages that reach here have no default action; they are answered without a lookup,
    // and the most frequent of them, a control's notification, before any other.
    if (message == WM_COMMAND) {
        return 0;
    }
    // The Applications key asks for the context menu when it is released.
    if (message == WM_KEYUP) {
        return wParam == VK_APPS
                   ? SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1)
                   : 0;
    }
    return HasDefaultAction(message) ? DefaultAction(hwnd, message, wParam, lParam) : 0;
}
