// The drop-down list combo box: a list of texts and a selection, chosen with the arrow keys while
// it has the focus, or with the mouse from its opened list.
#include "platform.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

namespace standin {

namespace {

ComboState* State(HWND hwnd) {
    return StateOf<ComboState>(hwnd);
}

int Count(HWND hwnd) {
    return static_cast<int>(State(hwnd)->items.size());
}

// The item of the opened list under a client point, or -1.
int ItemAt(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    int top = static_cast<int>(r.bottom) + BorderWidth;
    if (x < 0 || x >= r.right || y < top) {
        return -1;
    }
    int index = (y - top) / ComboItemHeight;
    return index < Count(hwnd) ? index : -1;
}

// The opened list follows the pointer: the item under it becomes the selection, without a
// notification (the platform's list tracks the pointer over it, and what the box shows and
// CB_GETCURSEL give is that item).
void Track(HWND hwnd, LPARAM lParam) {
    ComboState* c = State(hwnd);
    const int item = ItemAt(hwnd, lParam);
    if (c && c->dropped && item >= 0) {
        c->selection = item;
    }
}

// The list opened where the pointer already is gets the move that the platform gives a window
// appearing under a pointer that has not moved: it selects the item under the pointer.
void Open(HWND hwnd) {
    ComboState* c = State(hwnd);
    if (c->dropped) {
        return;
    }
    NotifyParent(hwnd, CBN_DROPDOWN);
    if (!(c = State(hwnd))) {
        return;
    }
    c->dropped = true;
    SetCapture(hwnd);
    POINT pointer = W().cursor;
    ScreenToClient(hwnd, &pointer);
    Track(hwnd, MAKELPARAM(pointer.x, pointer.y));
}

// The opened list closes with the end of the choice told first: CBN_SELENDOK when the item it
// shows is taken, CBN_SELENDCANCEL when it is not (the selection stays whatever the keys or the
// pointer made it), then CBN_CLOSEUP.
void Close(HWND hwnd, bool chosen) {
    ComboState* c = State(hwnd);
    if (!c || !c->dropped) {
        return;
    }
    NotifyParent(hwnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!(c = State(hwnd)) || !c->dropped) {
        return;
    }
    c->dropped = false;
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    NotifyParent(hwnd, CBN_CLOSEUP);
}

// Every choice notifies, also one that keeps the selection where it was. In the closed box the
// choice is made at once (CBN_SELENDOK, CBN_SELCHANGE); in the opened list it only moves the
// selection (CBN_SELCHANGE), and the list's closing ends it.
void Choose(HWND hwnd, int index) {
    ComboState* c = State(hwnd);
    if (!c || c->items.empty()) {
        return;
    }
    c->selection = std::clamp(index, 0, static_cast<int>(c->items.size()) - 1);
    if (!c->dropped) {
        NotifyParent(hwnd, CBN_SELENDOK);
    }
    NotifyParent(hwnd, CBN_SELCHANGE);
}

// An item taken from the opened list, with the mouse or by its first character: the list closes
// between the end of the choice and the change.
void ChooseFromList(HWND hwnd, int index) {
    State(hwnd)->selection = index;
    Close(hwnd, true);
    NotifyParent(hwnd, CBN_SELCHANGE);
}

// A typed character chooses the next item, after the chosen one and round to it, whose text
// starts with that character in either case, and notifies as the arrow keys of the closed box
// do, also when that is the item already chosen; from the opened list it takes the item. No item
// starting with it: nothing happens.
void ChooseByCharacter(HWND hwnd, WPARAM character) {
    ComboState* c = State(hwnd);
    const int count = Count(hwnd);
    const int typed = std::tolower(static_cast<int>(character & 0xFF));
    for (int step = 1; step <= count; ++step) {
        const int i = (std::max(c->selection, -1) + step) % count;
        const std::string& item = c->items[static_cast<size_t>(i)];
        if (item.empty() || std::tolower(static_cast<unsigned char>(item[0])) != typed) {
            continue;
        }
        if (c->dropped) {
            ChooseFromList(hwnd, i);
        } else {
            c->selection = i;
            NotifyParent(hwnd, CBN_SELENDOK);
            NotifyParent(hwnd, CBN_SELCHANGE);
        }
        return;
    }
}

// How far PageUp and PageDown move, opened or closed: one item less than the opened list shows
// at once, as many whole items as its height below the box holds, at least one (so a list of one
// item's height does not move).
int PageStep(const ComboState* c) {
    const int shown = (c->droppedHeight - ComboHeight - 2 * BorderWidth) / ComboItemHeight;
    return std::max(shown, 1) - 1;
}

bool OnCombo(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    return x >= 0 && y >= 0 && x < r.right && y < r.bottom;
}

int Insert(HWND hwnd, int at, LPCSTR text) {
    ComboState* c = State(hwnd);
    std::string item = text ? text : "";
    if (Find(hwnd)->style & CBS_SORT) {
        at = 0;
        while (at < Count(hwnd) &&
               strcasecmp(c->items[static_cast<size_t>(at)].c_str(), item.c_str()) <= 0) {
            ++at;
        }
    } else if (at < 0 || at > Count(hwnd)) {
        if (at > Count(hwnd)) {
            return CB_ERR;
        }
        at = Count(hwnd);
    }
    c->items.insert(c->items.begin() + at, item);
    if (c->selection >= at) {
        ++c->selection;
    }
    return at;
}

} // namespace

int ComboSelection(HWND combo) {
    ComboState* c = State(combo);
    return c ? c->selection : -1;
}

std::vector<std::string> ComboItems(HWND combo) {
    ComboState* c = State(combo);
    return c ? c->items : std::vector<std::string>();
}

bool ComboDropped(HWND combo) {
    ComboState* c = State(combo);
    return c && c->dropped;
}

std::string ComboText(HWND combo) {
    ComboState* c = State(combo);
    if (!c || c->selection < 0) {
        return std::string();
    }
    return c->items[static_cast<size_t>(c->selection)];
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    if (message == WM_NCCREATE) {
        auto state = std::make_unique<ComboState>();
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        state->droppedHeight = cs ? cs->cy : 0;
        w->control = std::move(state);
        // The window is as high as the closed box; the height it was made with is the height of
        // the opened list.
        w->rect.bottom = w->rect.top + ComboHeight;
        return TRUE;
    }
    ComboState* c = State(hwnd);
    if (!c) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_GETTEXT: {
            // The count returned is the smaller of the item's length and the buffer size, as Wine
            // returns it; the copy itself is cut to the buffer and terminated.
            std::string text = ComboText(hwnd);
            LRESULT copied;
            CopyText(text.data(), text.size(), reinterpret_cast<LPSTR>(lParam), wParam, &copied);
            return lParam && wParam
                       ? static_cast<LRESULT>(std::min(text.size(), static_cast<size_t>(wParam)))
                       : 0;
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(ComboText(hwnd).size());
        case WM_SETTEXT:
            return CB_ERR;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            NotifyParent(hwnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            Close(hwnd, false);
            NotifyParent(hwnd, CBN_KILLFOCUS);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            bool alt = message == WM_SYSKEYDOWN;
            if (wParam == VK_F4 || (alt && (wParam == VK_DOWN || wParam == VK_UP))) {
                if (c->dropped) {
                    Close(hwnd, false);
                } else {
                    Open(hwnd);
                }
                return 0;
            }
            if (alt) {
                return DefWindowProcA(hwnd, message, wParam, lParam);
            }
            switch (wParam) {
                case VK_DOWN:
                case VK_RIGHT:
                    Choose(hwnd, c->selection + 1);
                    break;
                case VK_UP:
                case VK_LEFT:
                    Choose(hwnd, c->selection < 0 ? 0 : c->selection - 1);
                    break;
                case VK_HOME:
                    Choose(hwnd, 0);
                    break;
                case VK_END:
                    Choose(hwnd, Count(hwnd) - 1);
                    break;
                case VK_PRIOR:
                    Choose(hwnd, std::max(c->selection, 0) - PageStep(c));
                    break;
                case VK_NEXT:
                    Choose(hwnd, std::max(c->selection, 0) + PageStep(c));
                    break;
                case VK_RETURN:
                    Close(hwnd, true);
                    break;
                case VK_ESCAPE:
                    Close(hwnd, false);
                    break;
                default:
                    break;
            }
            return 0;
        }
        case WM_CHAR:
            ChooseByCharacter(hwnd, wParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!c->dropped) {
                if (GetFocus() != hwnd) {
                    SetFocus(hwnd);
                }
                if (State(hwnd)) {
                    Open(hwnd);
                }
            } else if (!OnCombo(hwnd, lParam) && ItemAt(hwnd, lParam) < 0) {
                Close(hwnd, false);
            } else if (OnCombo(hwnd, lParam)) {
                Close(hwnd, false);
            }
            return 0;
        case WM_MOUSEMOVE:
            Track(hwnd, lParam);
            return 0;
        case WM_LBUTTONUP:
            if (c->dropped) {
                int item = ItemAt(hwnd, lParam);
                if (item >= 0) {
                    ChooseFromList(hwnd, item);
                }
            }
            return 0;
        case WM_CAPTURECHANGED:
            c->dropped = false;
            return 0;
        case CB_ADDSTRING:
            return Insert(hwnd, -1, reinterpret_cast<LPCSTR>(lParam));
        case CB_INSERTSTRING:
            return Insert(hwnd, static_cast<int>(wParam), reinterpret_cast<LPCSTR>(lParam));
        case CB_DELETESTRING: {
            int i = static_cast<int>(wParam);
            if (i < 0 || i >= Count(hwnd)) {
                return CB_ERR;
            }
            c->items.erase(c->items.begin() + i);
            if (c->selection == i) {
                c->selection = -1;
            } else if (c->selection > i) {
                --c->selection;
            }
            return Count(hwnd);
        }
        case CB_RESETCONTENT:
            c->items.clear();
            c->selection = -1;
            return CB_OKAY;
        case CB_GETCOUNT:
            return Count(hwnd);
        case CB_GETCURSEL:
            return c->selection;
        case CB_SETCURSEL: {
            int i = static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(wParam)));
            if (i < 0 || i >= Count(hwnd)) {
                c->selection = -1;
                return CB_ERR;
            }
            c->selection = i;
            return i;
        }
        case CB_GETLBTEXT: {
            int i = static_cast<int>(wParam);
            if (i < 0 || i >= Count(hwnd) || !lParam) {
                return CB_ERR;
            }
            const std::string& item = c->items[static_cast<size_t>(i)];
            std::memcpy(reinterpret_cast<char*>(lParam), item.c_str(), item.size() + 1);
            return static_cast<LRESULT>(item.size());
        }
        case CB_GETLBTEXTLEN: {
            int i = static_cast<int>(wParam);
            if (i < 0 || i >= Count(hwnd)) {
                return CB_ERR;
            }
            return static_cast<LRESULT>(c->items[static_cast<size_t>(i)].size());
        }
        case CB_SHOWDROPDOWN:
            if (wParam) {
                Open(hwnd);
            } else {
                Close(hwnd, false);
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return c->dropped;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace standin
