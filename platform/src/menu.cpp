// A popup menu's modal loop, as the platform runs one inside the window procedure that opened
// it: the keys and clicks that arrive while it is open are the menu's, never the program's.
#include "platform.h"

#include <cctype>

namespace standin {

namespace {

// The letter after '&' in an item's text, in lower case; 0 when it has none.
int Mnemonic(const MenuItem& item) {
    for (const char* p = item.text; *p != 0; ++p) {
        if (p[0] == '&' && p[1] != 0) {
            return std::tolower(static_cast<unsigned char>(p[1]));
        }
    }
    return 0;
}

int NextEnabled(const MenuItem* items, int count, int from, int step) {
    for (int i = 1; i <= count; ++i) {
        int at = ((from + step * i) % count + count) % count;
        if (items[at].enabled) {
            return at;
        }
    }
    return -1;
}

} // namespace

int TrackMenu(const MenuItem* items, int count) {
    World& w = W();
    w.menuOpen = true;
    w.menuItems = items;
    w.menuCount = count;
    w.menuHighlighted = -1;
    int highlighted = -1;
    int chosen = 0;
    bool open = true;
    while (open) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The idle handler may reset the platform: ask for the world again after it.
            const std::shared_ptr<const IdleHandler> idle = W().idle;
            if (!idle || !(*idle)()) {
                break;
            }
            continue;
        }
        switch (msg.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN: {
                const int letter = std::tolower(static_cast<int>(msg.wParam & 0xFF));
                if (msg.wParam == VK_ESCAPE || msg.wParam == VK_MENU || msg.wParam == VK_F10) {
                    open = false;
                } else if (msg.wParam == VK_DOWN || msg.wParam == VK_UP) {
                    highlighted = NextEnabled(items, count, highlighted < 0 ? -1 : highlighted,
                                              msg.wParam == VK_DOWN ? 1 : -1);
                    if (highlighted < 0 && msg.wParam == VK_UP) {
                        highlighted = NextEnabled(items, count, count, -1);
                    }
                    W().menuHighlighted = highlighted;
                } else if (msg.wParam == VK_RETURN) {
                    chosen = highlighted >= 0 ? items[highlighted].id : 0;
                    open = false;
                } else if (std::isalnum(letter)) {
                    // The first enabled item with that letter is chosen at once; a letter that
                    // no enabled item has leaves the menu open.
                    for (int i = 0; i < count; ++i) {
                        if (items[i].enabled && Mnemonic(items[i]) == letter) {
                            chosen = items[i].id;
                            open = false;
                            break;
                        }
                    }
                }
                break;
            }
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                // The menu is not laid out on the screen here: any click closes it.
                open = false;
                break;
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
            case WM_MOUSEMOVE:
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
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
    return chosen;
}

bool MenuOpen() {
    return W().menuOpen;
}

std::vector<MenuEntry> OpenMenu() {
    const World& w = W();
    std::vector<MenuEntry> entries;
    for (int i = 0; w.menuOpen && i < w.menuCount; ++i) {
        entries.push_back(
            MenuEntry{w.menuItems[i].text, w.menuItems[i].enabled, i == w.menuHighlighted});
    }
    return entries;
}

} // namespace standin
