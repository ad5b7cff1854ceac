// Window classes and the window tree: registration, creation, destruction, geometry, text and the
// enabled and visible states.
#include "platform.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace standin {

namespace {

// Keeps every window in one table of slots reached through its handle, and gives the windowing
// calls of user32 over that table. A window is put in its slot and linked to its parent or to the
// top-level list before its creation messages go out, so handlers can already look it up.
// Destruction goes the other way: messages first, then the slots are emptied, then the lists and
// the message queue are cleaned. A child's rectangle is kept in its parent's client coordinates,
// so screen positions are summed up the parent chain on each request. Since delivered messages can
// change the tree, much of the code copies lists or looks handles up again around them.
std::string ExecutablePath() {
    char path[4096];
    // readlink writes no terminating zero, so the count it returns gives the string its length.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string("vantrel");
}

void CreateDesktop() {
    World& w = W();
    auto desktop = std::make_unique<Window>();
    desktop->handle = NewHandle();
    desktop->className = "#32769";
    desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    desktop->rect = RECT{0, 0, w.desktopWidth, w.desktopHeight};
    // The handle is noted before the move below, after which the local pointer is empty.
    w.desktop = desktop->handle;
    AddWindow(std::move(desktop));
}

// The desktop, the built-in classes and Num Lock on, in a world that has nothing yet.
void StartWorld() {
    CreateDesktop();
    RegisterBuiltInClasses();
    World& w = W();
    w.keys[VK_NUMLOCK] = w.physical[VK_NUMLOCK] = 1;
}

} // namespace

Platform::Platform() : modulePath(ExecutablePath()) {
    // Called while thePlatform is being made: its members are, so W() may be used.
    StartWorld();
}

// Priority 101 is the first open to programs, so this object is built before globals of ordinary
// priority, whose constructors may already call the windowing functions.
__attribute__((init_priority(101))) Platform thePlatform;

void Reset() {
    // The counter lies outside the world, so replacing the world doesn't set it back.
    ++TheStandIn().windowsFreed;
    TheStandIn().world = World{};
    StartWorld();
}

void SetModulePath(const std::string& path) {
    TheStandIn().modulePath = path;
}

// Changes the stored size and the desktop window's rectangle together; no message is sent about
// it.
void SetDesktopSize(int width, int height) {
    W().desktopWidth = width;
    W().desktopHeight = height;
    if (Window* d = Find(W().desktop)) {
        d->rect = RECT{0, 0, width, height};
    }
}

std::string Upper(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char above 127 can be.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// Gives the key under which W().classes holds a class. A string is only put in upper case, so the
// caller still has to look it up; an atom is searched for among the registered classes, and an
// unknown one gives an empty string.
std::string ClassNameOf(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) {
        return Upper(name);
    }
    for (auto& [key, cls] : W().classes) {
        if (cls.atom == LOWORD(name)) {
            return key;
        }
    }
    return std::string();
}

// Steps the counter before using it and never steps back, so a handle isn't given out twice in one
// world and an old one can't come to mean a newer window.
HWND NewHandle() {
    World& w = W();
    w.nextHandle += HandleStep;
    return reinterpret_cast<HWND>(w.nextHandle);
}

// The slot follows from the handle: the third step past FirstHandle is slot 3. A handle beyond the
// end grows the table, leaving any slots between empty, and windowSlots has to follow the table's
// size.
void AddWindow(std::unique_ptr<Window> window) {
    auto& windows = W().windows;
    size_t slot = (reinterpret_cast<uintptr_t>(window->handle) - FirstHandle) / HandleStep;
    if (slot >= windows.size()) {
        windows.resize(slot + 1);
        W().windowSlots = windows.size();
    }
    windows[slot] = std::move(window);
}

void RemoveWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) {
        return;
    }
    // A child made while its parent was being destroyed outlives it.
    for (HWND child : w->children) {
        if (Window* c = Find(child)) {
            c->parentWindow = nullptr;
        }
    }
    // Only the slot is emptied; the table keeps its length, because the positions of the other
    // windows follow from their handles.
    W().windows[SlotOf(hwnd)].reset();
    ++TheStandIn().windowsFreed;
}

// Climbs while the window is a child with a live parent. A popup stops the climb even if it has an
// owner in its parent field. A handle of no window gives null.
HWND Root(HWND hwnd) {
    Window* w = Find(hwnd);
    while (w && (w->style & WS_CHILD) && Find(w->parent)) {
        w = Find(w->parent);
    }
    return w ? w->handle : nullptr;
}

// A window doesn't count as its own child, and an owner doesn't count as an ancestor, because the
// climb ends at the first window without WS_CHILD.
bool IsChildOf(HWND child, HWND ancestor) {
    for (Window* w = Find(child); w && (w->style & WS_CHILD); w = Find(w->parent)) {
        if (w->parent == ancestor) {
            return true;
        }
    }
    return false;
}

// Rebuilds the hash table from control id to child, and has to run after each change of the
// children list because the entries hold raw window pointers. The slot count is a power of two at
// least twice the number of children: for 3 children it goes 2, 4, 8, giving 3 bits, mask 7 and
// shift 29. With at least half the slots empty, a probe always comes to an end.
void IndexChildren(Window* w) {
    size_t slots = 2;
    unsigned bits = 1;
    while (slots < w->children.size() * 2) {
        slots *= 2;
        ++bits;
    }
    w->items.assign(slots, Window::Item{});
    w->itemMask = slots - 1;
    w->itemShift = 32 - bits;
    for (HWND child : w->children) {
        Window* c = Find(child);
        const int id = c->id;
        // On a collision the next slot is tried, wrapping round through the mask.
        for (size_t i = ItemSlot(*w, id);; i = (i + 1) & w->itemMask) {
            Window::Item& item = w->items[i];
            if (!item.item) {
                item = Window::Item{id, child, c};
                break;
            }
            if (item.id == id) {
                break; // an earlier child has the id
            }
        }
    }
}

// Adds each window's position and its frame insets up to the first window that isn't a child. A
// top-level window at (100, 50) with insets of 3 and 22, holding a frameless child at (10, 10),
// gives (113, 82) for the child. An unknown window gives (0, 0).
POINT ClientOrigin(HWND hwnd) {
    POINT origin{0, 0};
    for (Window* w = Find(hwnd); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
        RECT insets = NonClientInsets(w->style, w->exStyle);
        origin.x += w->rect.left + insets.left;
        origin.y += w->rect.top + insets.top;
    }
    return origin;
}

// Copies what fits and always ends it with a zero; the count leaves the zero out. "Hello" into a
// buffer of 4 gives "Hel" and 3.
void CopyText(const char* text, size_t length, LPSTR buffer, WPARAM size, LRESULT* copied) {
    *copied = 0;
    if (!buffer || size == 0) {
        return;
    }
    // Size is at least 1 here; with 0 the subtraction would wrap to a huge number.
    size_t n = std::min(length, static_cast<size_t>(size - 1));
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    *copied = static_cast<LRESULT>(n);
}

namespace {

WindowClass& AddClass(const char* name, UINT style, WNDPROC proc, int extra) {
    WindowClass cls;
    cls.name = name;
    cls.atom = W().nextAtom++;
    cls.style = style;
    cls.proc = proc;
    cls.windowExtra = extra;
    // An entry already under the same upper-case name is replaced.
    return W().classes[Upper(name)] = cls;
}

// Sends WM_MOVE and WM_SIZE after a change of a window's rectangle.
void SendMove(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) {
        return;
    }
    // The insets and the rectangle are copied before anything is sent, so both messages describe
    // the same change even if the WM_MOVE handler moves or destroys the window.
    RECT insets = NonClientInsets(w->style, w->exStyle);
    RECT r = w->rect;
    // WM_MOVE gives the client origin in the parent's client coordinates (screen coordinates for a
    // top-level window).
    POINT client{r.left + insets.left, r.top + insets.top};
    // A window smaller than its frame has a client area of 0, not a negative one. A width of 100
    // with insets of 3 on each side gives 94.
    int cw = std::max(0, (r.right - r.left - insets.left - insets.right));
    int ch = std::max(0, (r.bottom - r.top - insets.top - insets.bottom));
    Deliver(hwnd, WM_MOVE, 0, MAKELPARAM(client.x, client.y), true);
    Deliver(hwnd, WM_SIZE, 0, MAKELPARAM(cw, ch), true);
}

// Sends WM_NCDESTROY from the leaves up. The windows stay in the table meanwhile; DestroyWindow
// empties their slots afterwards.
void DestroyTree(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) {
        return;
    }
    // A copy, since a handler may add or remove children during the walk.
    std::vector<HWND> children = w->children;
    for (HWND child : children) {
        DestroyTree(child);
    }
    Deliver(hwnd, WM_NCDESTROY, 0, 0, true);
}

} // namespace

// The order settles the atoms, as AddClass hands them out one after another.
void RegisterBuiltInClasses() {
    AddClass("Button", CS_DBLCLKS | CS_VREDRAW | CS_HREDRAW | CS_PARENTDC, ButtonProc, 0);
    AddClass("Edit", CS_DBLCLKS | CS_PARENTDC, EditProc, 0);
    AddClass("Static", CS_DBLCLKS | CS_PARENTDC, StaticProc, 0);
    AddClass("ComboBox", CS_DBLCLKS | CS_VREDRAW | CS_HREDRAW | CS_PARENTDC, ComboProc, 0);
    AddClass("#32770", CS_SAVEBITS | CS_DBLCLKS, DialogProc, DLGWINDOWEXTRA);
}

// Returns a copy, so the caller may create or destroy windows while walking it.
std::vector<HWND> TopLevelWindows() {
    return W().topLevel;
}

HWND Control(HWND dialog, int id) {
    return GetDlgItem(dialog, id);
}

std::vector<HWND> Children(HWND window) {
    Window* w = Find(window);
    return w ? w->children : std::vector<HWND>();
}

bool IsLive(HWND window) {
    return Find(window) != nullptr;
}

std::string ClassName(HWND window) {
    Window* w = Find(window);
    return w ? w->className : std::string();
}

bool Enabled(HWND window) {
    return IsWindowEnabled(window);
}
bool Visible(HWND window) {
    return IsWindowVisible(window);
}

bool Topmost(HWND window) {
    Window* w = Find(window);
    return w && (w->exStyle & WS_EX_TOPMOST);
}

// An unknown window gives an empty rectangle, because the failed call leaves r as it was.
RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT ClientRect(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

} // namespace standin

using namespace standin;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName || !wc->lpfnWndProc ||
        wc->cbWndExtra < 0 || wc->cbClsExtra < 0) {
        return 0;
    }
    if (IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName) {
        return 0;
    }
    std::string key = Upper(wc->lpszClassName);
    auto existing = W().classes.find(key);
    // A class of the program's own may take the name of a system class, but not twice.
    if (existing != W().classes.end() && existing->second.instance != nullptr) {
        return 0;
    }
    WindowClass cls;
    cls.name = wc->lpszClassName;
    cls.atom = W().nextAtom++;
    cls.style = wc->style;
    cls.proc = wc->lpfnWndProc;
    cls.windowExtra = wc->cbWndExtra;
    // A null instance marks a system class in the test above, so a class registered without one
    // gets the module's.
    cls.instance = wc->hInstance ? wc->hInstance : ModuleInstance();
    cls.icon = wc->hIcon;
    cls.smallIcon = wc->hIconSm;
    cls.cursor = wc->hCursor;
    cls.background = wc->hbrBackground;
    // This may replace a built-in class. Windows made earlier aren't affected, as each holds its
    // own copy of the class name, style and procedure.
    W().classes[key] = cls;
    return cls.atom;
}

// Links the window into the tree, sends WM_NCCREATE and WM_CREATE, and shows it last. Null comes
// back for an unknown class, a child without a live parent, a refusal by either message, or a
// window destroyed by its own handlers.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    if (!className) {
        return nullptr;
    }
    auto found = W().classes.find(ClassNameOf(className));
    if (found == W().classes.end()) {
        return nullptr;
    }
    const WindowClass& cls = found->second;
    if ((style & WS_CHILD) && !Find(parent)) {
        return nullptr;
    }

    auto window = std::make_unique<Window>();
    HWND hwnd = NewHandle();
    window->handle = hwnd;
    window->className = cls.name;
    window->classStyle = cls.style;
    window->proc = cls.proc;
    // The visible bit is held back until creation has succeeded; ShowWindow then finds the window
    // hidden and activates a top-level one.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    window->parent = parent;
    // For a child the menu argument carries the control id.
    window->id = (style & WS_CHILD) ? static_cast<int>(reinterpret_cast<uintptr_t>(menu)) : 0;
    if (!(style & WS_CHILD) && (exStyle & WS_EX_TOPMOST)) {
        window->exStyle |= WS_EX_TOPMOST;
    }
    window->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    AddWindow(std::move(window));
    if (style & WS_CHILD) {
        Window* p = Find(parent);
        Find(hwnd)->parentWindow = p;
        p->children.push_back(hwnd);
        // Done before any message, so the parent's index already knows the child when its handlers
        // run.
        IndexChildren(p);
    } else {
        W().topLevel.push_back(hwnd);
    }

    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    // The handlers get the size and style as the caller gave them, while the window itself has
    // negative sizes raised to 0 and no visible bit yet.
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // Zero from WM_NCCREATE or -1 from WM_CREATE refuses the window; after the first refusal
    // WM_CREATE isn't sent.
    if (!Deliver(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs), true) ||
        Deliver(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs), true) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // A handler may have destroyed the window while reporting success.
    if (!Find(hwnd)) {
        return nullptr;
    }
    if (style & WS_VISIBLE) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w || hwnd == W().desktop) {
        return FALSE;
    }
    // A handler that destroys the window again during its own destruction ends here, so the
    // messages aren't sent twice.
    if (w->destroying) {
        return TRUE;
    }
    w->destroying = true;
    w->style &= ~WS_VISIBLE;
    ForgetWindow(hwnd);
    // WM_DESTROY reaches the window before its children; WM_NCDESTROY reaches them first.
    std::vector<HWND> order{hwnd};
    for (size_t i = 0; i < order.size(); ++i) {
        if (Window* each = Find(order[i])) {
            for (HWND child : each->children) {
                order.push_back(child);
            }
        }
    }
    for (HWND each : order) {
        // Looked up again, because an earlier handler may have destroyed this window by itself.
        if (Window* ew = Find(each)) {
            ew->destroying = true;
        }
        ForgetWindow(each);
        Deliver(each, WM_DESTROY, 0, 0, true);
    }
    DestroyTree(hwnd);
    World& world = W();
    // Slots are emptied only after the last WM_NCDESTROY, so handlers can still use the handles of
    // the whole tree.
    for (HWND each : order) {
        RemoveWindow(each);
    }
    // Only hwnd has to leave a children list, as the parents of the other windows went with them.
    // The index is rebuilt where the list changed, or it would keep a pointer to the freed window.
    for (auto& window : world.windows) {
        if (!window) {
            continue;
        }
        auto& c = window->children;
        const size_t before = c.size();
        c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
        if (c.size() != before) {
            IndexChildren(window.get());
        }
    }
    auto& top = world.topLevel;
    top.erase(std::remove(top.begin(), top.end(), hwnd), top.end());
    // Messages still queued for the destroyed windows are never delivered.
    auto gone = [&](const MSG& m) { return m.hwnd && !Find(m.hwnd); };
    world.posted.remove_if(gone);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    return Find(hwnd) != nullptr;
}

// Returns whether the window was visible before, not whether the call worked. Commands other than
// SW_HIDE all just show it.
BOOL WINAPI ShowWindow(HWND hwnd, int command) {
    Window* w = Find(hwnd);
    if (!w) {
        return FALSE;
    }
    BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        w->style &= ~WS_VISIBLE;
        return wasVisible;
    }
    w->style |= WS_VISIBLE;
    // Showing a top-level window activates it.
    if (!(w->style & WS_CHILD) && !wasVisible) {
        ActivateWindow(hwnd);
    }
    return wasVisible;
}

HWND WINAPI GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->parent : nullptr;
}

HWND WINAPI GetDesktopWindow(void) {
    return W().desktop;
}

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    switch (index) {
        case GWL_STYLE:
            return static_cast<LONG>(w->style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(w->exStyle);
        case GWL_ID:
            return w->id;
        default:
            return 0;
    }
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = Find(hwnd);
    if (!w || !rect) {
        return FALSE;
    }
    POINT origin{0, 0};
    // Only a child needs the shift to the screen: at (5, 5) in a parent whose client origin is
    // (100, 50), it starts at (105, 55).
    if (w->style & WS_CHILD) {
        origin = ClientOrigin(w->parent);
    }
    *rect = RECT{w->rect.left + origin.x, w->rect.top + origin.y, w->rect.right + origin.x,
                 w->rect.bottom + origin.y};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = Find(hwnd);
    if (!w || !rect) {
        return FALSE;
    }
    *rect = ClientRectOf(*w);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    Window* w = Find(hwnd);
    if (!w) {
        return FALSE;
    }
    w->rect = RECT{x, y, x + width, y + height};
    // Sent even when the rectangle stays the same, unlike in SetWindowPos.
    SendMove(hwnd);
    return TRUE;
}

// The DPI is read from the top-level window, so a child reports that of the window it sits in.
UINT WINAPI GetDpiForWindow(HWND hwnd) {
    Window* w = Find(Root(hwnd));
    return w ? w->dpi : 0;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Find(hwnd);
    if (!w) {
        return FALSE;
    }
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        LONG width = r.right - r.left, height = r.bottom - r.top;
        r = RECT{x, y, x + width, y + height};
    }
    // Sizes from the corner already moved: (10, 10, 110, 60) moved to (20, 30) with size 40 by 40
    // becomes (20, 30, 60, 70).
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + cx;
        r.bottom = r.top + cy;
    }
    bool changed = r.left != w->rect.left || r.top != w->rect.top || r.right != w->rect.right ||
                   r.bottom != w->rect.bottom;
    // Stored before showing, so that handlers run by the activation see the new place.
    w->rect = r;
    if (!(flags & SWP_NOZORDER) && !(w->style & WS_CHILD)) {
        if (insertAfter == HWND_TOPMOST) {
            w->exStyle |= WS_EX_TOPMOST;
        } else if (insertAfter == HWND_NOTOPMOST) {
            w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
        }
    }
    if (flags & SWP_SHOWWINDOW) {
        ShowWindow(hwnd, SW_SHOW);
    }
    if (flags & SWP_HIDEWINDOW) {
        ShowWindow(hwnd, SW_HIDE);
    }
    if (changed) {
        SendMove(hwnd);
    }
    return TRUE;
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    if ((from && !Find(from)) || (to && !Find(to))) {
        return 0;
    }
    // No window stands for the screen.
    const POINT a = from ? ClientOrigin(from) : POINT{0, 0};
    const POINT b = to ? ClientOrigin(to) : POINT{0, 0};
    // The same shift holds for every point: from origin (113, 82) to origin (100, 50) it is (13,
    // 32). It is also returned, x in the low word and y in the high one, so a shift of zero looks
    // like a failure.
    const LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    if (!Find(hwnd) || !point) {
        return FALSE;
    }
    POINT origin = ClientOrigin(hwnd);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    if (!Find(hwnd) || !point) {
        return FALSE;
    }
    POINT origin = ClientOrigin(hwnd);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    // FALSE for a handle of no window, as SendMessageA's 0 is.
    return static_cast<BOOL>(
        SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    // Leaves an empty string for the caller when the handle names no window.
    buffer[0] = '\0';
    if (!Find(hwnd)) {
        return 0;
    }
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

// Returns whether the window was disabled before. If nothing changes, no WM_ENABLE is sent.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Find(hwnd);
    if (!w) {
        return FALSE;
    }
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (static_cast<bool>(enable) == !wasDisabled) {
        return wasDisabled;
    }
    if (enable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        // A window that is disabled loses the focus, and so do its children.
        HWND focus = W().focus;
        if (focus == hwnd || IsChildOf(focus, hwnd)) {
            SetFocus(nullptr);
        }
        if (W().capture == hwnd) {
            ReleaseCapture();
        }
    }
    Deliver(hwnd, WM_ENABLE, static_cast<WPARAM>(enable ? TRUE : FALSE), 0, true);
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

// Only the window procedure can be set. The old one is returned so that the new one can pass
// messages on through CallWindowProcA.
LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Find(hwnd);
    if (!w || index != GWLP_WNDPROC || value == 0) {
        return 0;
    }
    const WNDPROC previous = w->proc;
    w->proc = reinterpret_cast<WNDPROC>(value);
    return reinterpret_cast<LONG_PTR>(previous);
}

LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    return procedure ? procedure(hwnd, message, wParam, lParam) : 0;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    for (Window* w = Find(hwnd); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
        if (!(w->style & WS_VISIBLE)) {
            return FALSE;
        }
    }
    // The loop also ends without a result for a handle of no window, which must not count as
    // visible.
    return Find(hwnd) != nullptr;
}
