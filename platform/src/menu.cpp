// A popup menu's modal loop, as the platform runs one inside the window procedure that opened
// it: the keys and clicks that arrive while it is open are the menu's, never the program's. The
// menu lies on the screen as the platform lays it out at 96 dpi: a 3-pixel frame around items
// 17 pixels high (20 for an item with a bitmap) and separators 9 high.
#include "platform.h"

#include <algorithm>
#include <cctype>

namespace standin {

namespace {

constexpr int MenuFrame = 3;

// The letter after '&' in an item's text, in lower case; 0 when it has none.
int Mnemonic(const MenuItem& item) {
    for (const char* p = item.text; p != nullptr && *p != 0; ++p) {
        if (p[0] == '&' && p[1] != 0) {
            return std::tolower(static_cast<unsigned char>(p[1]));
        }
    }
    return 0;
}

// The letter or digit that a key types, in lower case, for the keys of the letters and digits;
// 0 for any other key (the keypad's, the function keys', whose codes are letters' codes too).
int AccessKey(WPARAM key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        return std::tolower(static_cast<int>(key));
    }
    return 0;
}

bool Separator(const MenuItem& item) {
    return item.text == nullptr;
}

int ItemHeight(const MenuItem& item) {
    return Separator(item) ? 9 : item.tall ? 20 : 17;
}

// The next item from `from` in the direction of `step` that is not a separator, greyed ones
// included, going round at either end; from -1 (nothing highlighted) a step down is the first.
int NextItem(const MenuItem* items, int count, int from, int step) {
    if (from < 0) {
        from = step > 0 ? -1 : count;
    }
    for (int i = 1; i <= count; ++i) {
        int at = ((from + step * i) % count + count) % count;
        if (!Separator(items[at])) {
            return at;
        }
    }
    return -1;
}

// The item under a point of the screen: -1 outside the items (the frame, or outside the menu).
int ItemAt(const World& w, POINT screen) {
    const RECT& r = w.menuRect;
    if (screen.x < r.left + MenuFrame || screen.x >= r.right - MenuFrame) {
        return -1;
    }
    int top = r.top + MenuFrame;
    for (int i = 0; i < w.menuCount; ++i) {
        const int bottom = top + ItemHeight(w.menuItems[i]);
        if (screen.y >= top && screen.y < bottom) {
            return i;
        }
        top = bottom;
    }
    return -1;
}

bool InMenu(const World& w, POINT screen) {
    const RECT& r = w.menuRect;
    return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

} // namespace

int TrackMenu(const MenuItem* items, int count, POINT at, int width, int highlighted,
              bool* escapedOut) {
    bool escaped = false;
    int height = 2 * MenuFrame;
    for (int i = 0; i < count; ++i) {
        height += ItemHeight(items[i]);
    }
    {
        World& w = W();
        // Kept on the desktop, as the platform keeps a menu on the screen.
        at.x = std::max(0, std::min(at.x, w.desktopWidth - width));
        at.y = std::max(0, std::min(at.y, w.desktopHeight - height));
        w.menuOpen = true;
        w.menuItems = items;
        w.menuCount = count;
        w.menuHighlighted = highlighted;
        w.menuRect = RECT{at.x, at.y, at.x + width, at.y + height};
    }
    int chosen = 0;
    bool open = true;
    auto choose = [&](int item) {
        if (item >= 0 && items[item].enabled) {
            chosen = items[item].id;
        }
        open = false;
    };
    while (open) {
        MSG msg;
        // A press outside the menu closes it and is left in the queue for the window under it.
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // The idle handler may reset the platform: ask for the world again after it.
            const std::shared_ptr<const IdleHandler> idle = W().idle;
            if (!idle || !(*idle)()) {
                break;
            }
            continue;
        }
        const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                           msg.message == WM_LBUTTONDBLCLK;
        if (press && !InMenu(W(), msg.pt)) {
            break;
        }
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        switch (msg.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN: {
                const int letter = AccessKey(msg.wParam);
                if (msg.wParam == VK_ESCAPE || msg.wParam == VK_MENU || msg.wParam == VK_F10) {
                    escaped = msg.wParam == VK_ESCAPE;
                    open = false;
                } else if (msg.wParam == VK_DOWN || msg.wParam == VK_UP) {
                    highlighted =
                        NextItem(items, count, highlighted, msg.wParam == VK_DOWN ? 1 : -1);
                } else if (msg.wParam == VK_HOME || msg.wParam == VK_END) {
                    highlighted = NextItem(items, count, -1, msg.wParam == VK_HOME ? 1 : -1);
                } else if (msg.wParam == VK_RETURN || msg.wParam == VK_SPACE) {
                    // Space as Enter. A greyed item, or none, closes the menu and does nothing.
                    choose(highlighted);
                } else if (letter != 0) {
                    // The first item with that letter is chosen at once, greyed or not; a
                    // letter that no item has beeps and leaves the menu as it was (the owner's
                    // WM_MENUCHAR, which the platform's default answers with "ignore").
                    int item = 0;
                    while (item < count && Mnemonic(items[item]) != letter) {
                        ++item;
                    }
                    if (item < count) {
                        choose(item);
                    } else {
                        MessageBeep(MB_OK);
                    }
                }
                W().menuHighlighted = highlighted;
                break;
            }
            case WM_MOUSEMOVE:
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_LBUTTONDBLCLK: {
                // The pointer highlights the item under it, greyed or not; over a separator or
                // the frame none. Outside the menu it changes nothing.
                if (InMenu(W(), msg.pt)) {
                    const int item = ItemAt(W(), msg.pt);
                    highlighted = item >= 0 && Separator(items[item]) ? -1 : item;
                    W().menuHighlighted = highlighted;
                }
                break;
            }
            case WM_LBUTTONUP:
            case WM_RBUTTONUP: {
                // A release over an item that can be chosen chooses it; over a greyed item, a
                // separator or the frame the menu stays open.
                const int item = InMenu(W(), msg.pt) ? ItemAt(W(), msg.pt) : -1;
                if (item >= 0 && !Separator(items[item]) && items[item].enabled) {
                    choose(item);
                }
                break;
            }
            case WM_QUIT:
                // As every modal loop of the platform: the menu ends, and the loop outside it
                // gets the message again.
                PostQuitMessage(static_cast<int>(msg.wParam));
                open = false;
                break;
            case WM_KEYUP:
            case WM_SYSKEYUP:
            case WM_CHAR:
            case WM_SYSCHAR:
                break;
            default:
                DispatchMessageA(&msg);
                break;
        }
    }
    World& after = W();
    after.menuOpen = false;
    after.menuItems = nullptr;
    after.menuCount = 0;
    after.menuHighlighted = -1;
    after.menuRect = RECT{};
    if (escapedOut != nullptr) {
        *escapedOut = escaped;
    }
    return chosen;
}

bool KeyboardMenuMode() {
    bool altDown = false;
    for (;;) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            const std::shared_ptr<const IdleHandler> idle = W().idle;
            if (!idle || !(*idle)()) {
                return false;
            }
            continue;
        }
        // A press ends the mode and is left in the queue for the window under it.
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
            msg.message == WM_LBUTTONDBLCLK) {
            return false;
        }
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        switch (msg.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                if (msg.wParam == VK_ESCAPE) {
                    return false;
                }
                if (msg.wParam == VK_DOWN || msg.wParam == VK_RETURN || msg.wParam == VK_SPACE) {
                    return true;
                }
                if (msg.wParam == VK_MENU) {
                    altDown = true;
                } else if (AccessKey(msg.wParam) != 0) {
                    // No menu bar has the letter: as a letter that no item has.
                    MessageBeep(MB_OK);
                }
                break;
            case WM_KEYUP:
            case WM_SYSKEYUP:
                if (msg.wParam == VK_MENU && altDown) {
                    return false;
                }
                break;
            case WM_CHAR:
            case WM_SYSCHAR:
                break;
            case WM_QUIT:
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            default:
                DispatchMessageA(&msg);
                break;
        }
    }
}

bool MenuOpen() {
    return W().menuOpen;
}

std::vector<MenuEntry> OpenMenu() {
    const World& w = W();
    std::vector<MenuEntry> entries;
    int top = w.menuRect.top + MenuFrame;
    for (int i = 0; w.menuOpen && i < w.menuCount; ++i) {
        const MenuItem& item = w.menuItems[i];
        const int bottom = top + ItemHeight(item);
        entries.push_back(MenuEntry{
            item.text ? item.text : "", item.enabled && !Separator(item), i == w.menuHighlighted,
            Separator(item),
            RECT{w.menuRect.left + MenuFrame, top, w.menuRect.right - MenuFrame, bottom}});
        top = bottom;
    }
    return entries;
}

RECT OpenMenuRect() {
    return W().menuRect;
}

} // namespace standin
