// The state of the stand-in: one Platform instance that holds every window, class, queue and
// record, and the helpers that the layers share. Internal to platform/src.
#pragma once

#include <windows.h>

#include "standin.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);

// State that a built-in control keeps beside its window, tagged with the control it belongs to.
struct ControlState {
    enum Kind { Edit, Button, Combo };
    explicit ControlState(Kind k) : kind(k) {}
    virtual ~ControlState() = default;
    const Kind kind;
};

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

// A window's text. It is kept in the window itself up to InlineSize characters and on the heap
// beyond, in storage that only grows: the program writes its fields over and over, and each
// write is then a copy, with no allocation and none of std::string's general replace.
class WindowText {
  public:
    WindowText() = default;
    // The storage may be the object's own, so the text never moves.
    WindowText(const WindowText&) = delete;
    WindowText& operator=(const WindowText&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // NUL-terminated.
    const char* data() const { return data_; }
    char operator[](size_t i) const { return data_[i]; }
    std::string str() const { return std::string(data_, size_); }
    std::string substr(size_t at, size_t count) const {
        return std::string(data_ + at, std::min(count, size_ - at));
    }

    void Assign(const char* text) { Assign(text, std::strlen(text)); }
    void Assign(const char* text, size_t count) {
        if (count > capacity_) {
            Grow(count, 0);
        }
        std::memcpy(data_, text, count);
        data_[count] = '\0';
        size_ = count;
    }
    // The `removed` characters at `at` (both within the text) replaced with `count` others,
    // which are not the text's own.
    void Replace(size_t at, size_t removed, const char* text, size_t count) {
        const size_t after = size_ - at - removed;
        if (size_ - removed + count > capacity_) {
            Grow(size_ - removed + count, size_);
        }
        char* const to = data_ + at;
        if (after < 16 && count < 16) {
            // A typed character and a short tail are moved here rather than by two calls.
            MoveShort(to + count, to + removed, after + 1);
            for (size_t i = 0; i < count; ++i) {
                to[i] = text[i];
            }
        } else {
            std::memmove(to + count, to + removed, after + 1);
            std::memcpy(to, text, count);
        }
        size_ = size_ - removed + count;
    }

  private:
    static constexpr size_t InlineSize = 47;
    // memmove for a few characters.
    static void MoveShort(char* to, const char* from, size_t count) {
        if (to > from) {
            for (size_t i = count; i-- > 0;) {
                to[i] = from[i];
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                to[i] = from[i];
            }
        }
    }
    // Storage for `count` characters and the NUL, with the first `kept` of the present ones
    // still in place.
    __attribute__((noinline)) void Grow(size_t count, size_t kept) {
        size_t capacity = capacity_;
        while (capacity < count) {
            capacity = capacity * 2 + 1;
        }
        std::unique_ptr<char[]> bigger(new char[capacity + 1]);
        std::memcpy(bigger.get(), data_, kept);
        bigger[kept] = '\0';
        heap_ = std::move(bigger);
        data_ = heap_.get();
        capacity_ = capacity;
    }
    char inline_[InlineSize + 1] = {};
    char* data_ = inline_;
    std::unique_ptr<char[]> heap_;
    size_t capacity_ = InlineSize;
    size_t size_ = 0;
};

struct Window {
    HWND handle = nullptr;
    std::string className; // as registered
    UINT classStyle = 0;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // for a child window; the owner of a popup
    // The parent's window, for a child window while its parent is there; notifications go to it.
    struct Window* parentWindow = nullptr;
    int id = 0;
    RECT rect{}; // in the parent's client coordinates, screen coordinates for a top-level window
    WindowText text;
    std::vector<HWND> children; // creation order, which is the order of tab stops and hit tests
    // The first child with each id, for GetDlgItem: an open-addressed table of a power of two
    // slots, at least twice as many as the ids, made again whenever a child comes or goes.
    struct Item {
        int id = 0;
        HWND item = nullptr; // null: an empty slot
        struct Window* window = nullptr;
    };
    std::vector<Item> items = std::vector<Item>(2); // never fewer than two slots
    size_t itemMask = 1;                            // items.size() - 1
    unsigned itemShift = 31;                        // 32 less the number of bits of a slot's index
    DLGPROC dialogProc = nullptr;
    UINT dpi = 96; // of a top-level window; a child has its top-level window's
    std::unique_ptr<ControlState> control;
    struct EditState* editState = nullptr; // control's, for an edit control
    bool destroying = false;
};

// A key or mouse event as the hardware gave it; it becomes a message when it is retrieved.
struct InputEvent {
    enum Kind { Key, Mouse } kind = Key;
    UINT key = 0; // virtual key; VK_LBUTTON for the left button
    bool down = false;
    bool alt = false;      // Alt was held when the key went down or up
    bool control = false;  // Control was held
    bool shift = false;    // Shift was held
    bool repeat = false;   // the key was already down
    bool second = false;   // the second press of a double click
    POINT screen{};        // mouse position
    UINT mouseMessage = 0; // WM_MOUSEMOVE, WM_LBUTTONDOWN or WM_LBUTTONUP
    BYTE character = 0;    // the character that a VK_PACKET key carries
};

struct Caret {
    HWND owner = nullptr;
    int hideCount = 0;
    POINT position{};
};

struct Resource {
    std::string type; // "#<number>" for a numeric type, else the upper-case name
    std::string name; // the same form
    const uint8_t* data = nullptr;
    DWORD size = 0;
};

struct IconImage {
    int width = 0;
    int height = 0;
    int bitCount = 0;
};

// Handles of windows, icons, cursors and accelerator tables are numbered in steps of 4 from
// FirstHandle, and never issued twice before Reset.
constexpr uintptr_t FirstHandle = 0x10014;
constexpr uintptr_t HandleStep = 4;

// The slot of a handle in a table indexed by handle number: the offset from the first handle
// turned right by two bits, so that an offset that is no multiple of 4 becomes a number past any
// slot and one comparison with the table's size rejects every value that is no handle.
static_assert(HandleStep == 4, "SlotOf divides by turning two bits");
inline uintptr_t SlotOf(const void* handle) {
    const uintptr_t offset = reinterpret_cast<uintptr_t>(handle) - FirstHandle;
    return offset >> 2 | offset << (sizeof offset * 8 - 2);
}

// An accelerator table, with its entries indexed by kind and key.
struct AcceleratorTable {
    std::vector<ACCEL> entries;
    // For each kind (0 a character, 1 a virtual key) and low byte of the key, the entries of that
    // kind whose key has that low byte, in the table's order: entries[order[i]] for
    // first[kind][byte] <= i < first[kind][byte + 1].
    std::vector<uint32_t> order;
    uint32_t first[2][257] = {};
};

// A first-in, first-out queue in one block of a power of two slots, which grows when it is
// full and is never given back: queuing and taking allocate nothing once it has its size. It
// always has a free slot, so that an element is stored before the queue grows.
template <class T>
class Queue {
  public:
    Queue() : slots_(16), mask_(15) {}
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    T& operator[](size_t i) { return slots_[(head_ + i) & mask_]; }
    T& front() { return slots_[head_]; }
    T& back() { return (*this)[count_ - 1]; }
    void push_back(const T& value) {
        (*this)[count_] = value;
        Added();
    }
    // The free slot after the last element, to be filled and then counted with Added.
    T& Free() { return (*this)[count_]; }
    void Added() {
        if (++count_ > mask_) {
            Grow();
        }
    }
    void pop_front() {
        head_ = (head_ + 1) & mask_;
        --count_;
    }
    void erase(size_t i) {
        for (; i + 1 < count_; ++i) {
            (*this)[i] = (*this)[i + 1];
        }
        --count_;
    }
    template <class Predicate>
    void remove_if(Predicate remove) {
        size_t kept = 0;
        for (size_t i = 0; i < count_; ++i) {
            if (!remove((*this)[i])) {
                (*this)[kept++] = (*this)[i];
            }
        }
        count_ = kept;
    }

  private:
    __attribute__((noinline)) void Grow() {
        std::vector<T> bigger(slots_.size() * 2);
        for (size_t i = 0; i < count_; ++i) {
            bigger[i] = (*this)[i];
        }
        slots_.swap(bigger);
        mask_ = slots_.size() - 1;
        head_ = 0;
    }
    std::vector<T> slots_;
    size_t mask_;
    size_t head_ = 0;
    size_t count_ = 0;
};

// A device context of a painting in progress, while drawing is recorded.
struct PaintContext {
    HWND window;
    COLORREF textColour = 0x000000;
    int backgroundMode = OPAQUE;
};

// The module image survives Reset; everything in World does not.
struct World {
    std::map<std::string, WindowClass> classes; // key: the name in upper case
    ATOM nextAtom = 0xC000;
    // Indexed by handle number (see Find); empty where a handle is no window or a window is gone.
    std::vector<std::unique_ptr<Window>> windows;
    size_t windowSlots = 0; // windows.size(), kept apart so that Find reads one number
    std::vector<HWND> topLevel;
    uintptr_t nextHandle = FirstHandle - HandleStep;
    HWND desktop = nullptr;

    Queue<MSG> posted;
    Queue<InputEvent> input;
    bool quitPending = false;
    int quitCode = 0;
    DWORD time = 1000;
    POINT cursor{};

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    Caret caret;
    bool caretExists = false;

    uint8_t keys[256] = {};     // the thread's key state, as of the last retrieved message
    uint8_t physical[256] = {}; // what the driver holds down now
    std::string clipboard;
    DWORD clipboardSequence = 0; // counts the writes to it (PutOnClipboard)

    // Indexed by handle number, as windows are.
    std::vector<std::unique_ptr<AcceleratorTable>> accelerators;
    std::map<uintptr_t, IconImage> icons;
    HCURSOR arrowCursor = nullptr;

    // Shared, so that a caller keeps the handler it calls alive with a count rather than a copy:
    // the handler may reset the platform or set another.
    std::shared_ptr<const IdleHandler> idle;
    bool ranDry = false;
    bool menuOpen = false;
    HWND lastPress = nullptr; // the window that the last left button press went to
    const struct MenuItem* menuItems = nullptr; // the open menu's, while menuOpen
    int menuCount = 0;
    int menuHighlighted = -1;
    RECT menuRect = {};                       // the open menu's, on the screen
    std::shared_ptr<const LoopHook> loopHook; // shared as idle is
    bool acceleratorTranslated = false;       // for the message last removed from the queue
    int desktopWidth = 1024;
    int desktopHeight = 768;

    std::vector<UINT> beeps;
    std::vector<HelpCall> helpCalls;
    std::vector<LibraryLoad> libraryLoads;
    bool librarySearchFlags = true;
    std::vector<CaretCall> caretCalls;
    bool recordDrawing = false;
    std::map<uintptr_t, PaintContext> paintContexts; // by handle
    std::vector<DrawnText> drawn;
    bool tracing = false;
    // EditProc while no message is traced, so that an edit control with the class's procedure
    // is recognised with one comparison; another value, which no window has, while they are.
    WNDPROC directEdit = EditProc;
    std::vector<TracedMessage> trace;
};

struct Platform {
    Platform(); // the world as Reset leaves it, the running executable's path
    std::vector<Resource> resources;
    std::string modulePath;
    World world;
    // Counts the windows freed, by their destruction or by Reset: a Window that a caller holds
    // is still there for as long as the count has not changed.
    uint64_t windowsFreed = 0;
};

// The one instance of the stand-in. It is made before every static object of the default
// priority, so that the static constructors that register the module's resources find it made.
extern Platform thePlatform;
inline Platform& TheStandIn() {
    return thePlatform;
}
inline World& W() {
    return thePlatform.world;
}

// Windows.
// The window of a handle, null for any other value: a handle's number is its index in
// World::windows, and since no handle is issued twice, a stale one finds an empty slot or none.
inline Window* Find(HWND hwnd) {
    const uintptr_t slot = SlotOf(hwnd);
    const World& w = W();
    return slot < w.windowSlots ? w.windows.data()[slot].get() : nullptr;
}
// The accelerator table of a handle, null for any other value.
inline const AcceleratorTable* FindAccelerators(HACCEL handle) {
    const uintptr_t slot = SlotOf(handle);
    const auto& tables = W().accelerators;
    return slot < tables.size() ? tables[slot].get() : nullptr;
}
HWND NewHandle();
void AddWindow(std::unique_ptr<Window> window); // takes the slot of window->handle
void RemoveWindow(HWND hwnd);                   // empties the slot of a destroyed window
HWND Root(HWND hwnd);
// The handle that GetModuleHandleA gives for user32.dll, in which GetProcAddress finds the calls
// that a program looks up because older versions of the platform lack them.
HMODULE UserModule();
POINT ClientOrigin(HWND hwnd); // screen position of the client area's top left corner
inline RECT NonClientInsets(DWORD style, DWORD exStyle) {
    int frame = 0;
    if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME) || (style & WS_THICKFRAME) ||
        (exStyle & WS_EX_DLGMODALFRAME)) {
        frame = FrameWidth;
    } else if (style & WS_BORDER) {
        frame = BorderWidth;
    }
    if (exStyle & WS_EX_CLIENTEDGE) {
        frame += 2;
    }
    int caption = (style & WS_CAPTION) == WS_CAPTION ? CaptionHeight : 0;
    return RECT{frame, frame + caption, frame, frame};
}
// As GetClientRect gives it.
inline RECT ClientRectOf(const Window& w) {
    RECT insets = NonClientInsets(w.style, w.exStyle);
    LONG width = w.rect.right - w.rect.left - insets.left - insets.right;
    LONG height = w.rect.bottom - w.rect.top - insets.top - insets.bottom;
    return RECT{0, 0, std::max(0, width), std::max(0, height)};
}
void RegisterBuiltInClasses();
std::string Upper(const std::string& text);
std::string ClassNameOf(LPCSTR name); // a name or an atom, as the key of World::classes
bool IsChildOf(HWND child, HWND ancestor);
void IndexChildren(Window* w); // makes w->items again from w->children
// The window of the first child of `parent` with the id, null for none.
Window* ItemWindow(HWND parent, int id);
// The slot where the search for a child's id in w->items starts: the top bits of the id times
// 2^32 over the golden ratio, so that ids in runs and in steps spread.
inline size_t ItemSlot(const Window& w, int id) {
    return (static_cast<uint32_t>(id) * 0x9E3779B1u) >> w.itemShift;
}
// Copies as much of a text as a buffer of `size` characters holds with its NUL.
void CopyText(const char* text, size_t length, LPSTR buffer, WPARAM size, LRESULT* copied);
// Every write to the clipboard, which GetClipboardSequenceNumber counts.
void PutOnClipboard(std::string text);

// Messages.
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool sent);
LRESULT DeliverTo(Window* w, UINT message, WPARAM wParam, LPARAM lParam, bool sent);
// WM_COMMAND with a notification code from a child control to its parent; nothing for a window
// that is no child. What the parent does may destroy the control, so a caller that has the
// control's Window passes it for the first notification only, and the handle for the others.
void NotifyParent(const Window& control, WORD code);
void NotifyParent(HWND control, WORD code);

// Input.
// Whether a message passes the window and range filter of GetMessageA and PeekMessageA.
inline bool MessageMatches(const MSG& m, HWND hwnd, UINT min, UINT max) {
    if (hwnd && m.hwnd != hwnd && !IsChildOf(m.hwnd, hwnd)) {
        return false;
    }
    if (min == 0 && max == 0) {
        return true;
    }
    return m.message >= min && m.message <= max;
}
// The message that the first queued input event makes (the queue has one), as TakeMessage
// does for posted ones; an event that no window of the thread receives leaves the queue on the
// way.
bool TakeInput(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove);
// The window that a key goes to: the one with the focus, the active window when none has it.
inline HWND KeyTarget() {
    const World& w = W();
    return w.focus ? w.focus : w.active;
}
// GetMessageA without a filter and with no loop hook, no posted message and no WM_QUIT due,
// when the first input is a key that a window takes: its message, made and taken.
BOOL GetKeyMessage(LPMSG msg);
void ActivateWindow(HWND hwnd);
// A window of another program takes the foreground and is closed again: the active window loses
// the focus, is deactivated and activated again, and takes the focus as its WM_ACTIVATE gives it.
void ActivateAgain();
void ForgetWindow(HWND hwnd); // focus, capture, activation and caret of a window being destroyed
inline bool ShiftHeld() {
    return (W().keys[VK_SHIFT] & 0x80) != 0;
}
inline bool ControlHeld() {
    return (W().keys[VK_CONTROL] & 0x80) != 0;
}

// Controls' window procedures.
// A popup menu item: its text with the '&' before its letter (null for a separator), the command
// it gives, whether it can be chosen, and whether it carries a bitmap (which makes it taller).
struct MenuItem {
    const char* text;
    int id;
    bool enabled;
    bool tall = false;
};
// Runs a popup menu's modal loop until an item is chosen (its id is returned) or the menu is
// closed (0); the input that arrives meanwhile is the menu's. The menu's top-left corner is at
// `at` (screen), kept on the desktop; `width` is its width, `highlighted` the item highlighted
// as it opens (-1 for none). `escaped`, when given, tells whether Escape closed it.
int TrackMenu(const MenuItem* items, int count, POINT at, int width, int highlighted = -1,
              bool* escaped = nullptr);
// The window's keyboard menu mode, which Escape in a system menu opened by the keyboard leaves
// the window in: the keys are the mode's, a letter beeps, and Escape, Alt or a click ends it
// (false); Down, Enter or Space ask for the system menu again (true).
bool KeyboardMenuMode();

// EditProc for a window already found: what Deliver calls for an edit control whose procedure
// is the class's own. It answers the frequent messages and hands the others to
// EditProcGeneral. The context menu's loop, which may wait for input in the idle handler, runs
// inside both, and a front end that waits there lists the functions of that path by name (the
// page lists "standin::EditProc*"). SetEditText is WM_SETTEXT (of a text that is there) once
// the control has its state, with the result that SetWindowTextA gives.
LRESULT EditProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProcGeneral(Window* w, EditState* e, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetEditText(Window* w, EditState* e, LPCSTR text);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);
std::string ComboText(HWND combo); // the selected item's text, empty for none

// Resources.
const Resource* FindModuleResource(LPCSTR name, LPCSTR type);
std::string ResourceKey(LPCSTR name);

// The state of a control of kind T, null for a window of another kind or none.
template <class T>
T* StateOf(Window* w) {
    return w && w->control && w->control->kind == T::OfKind ? static_cast<T*>(w->control.get())
                                                            : nullptr;
}
template <class T>
T* StateOf(HWND hwnd) {
    return StateOf<T>(Find(hwnd));
}

struct EditState : ControlState {
    static constexpr Kind OfKind = Edit;
    EditState() : ControlState(OfKind) {}
    int anchor = 0; // where the selection began
    int caret = 0;  // where it ends; the caret stands here
    // EM_GETSEL's result for them, made whenever they change: each position cut to 16 bits, also
    // past 65535.
    DWORD packed = 0;
    int limit = 30000;
    bool dragging = false;
    bool modified = false;
    // The one change that EM_UNDO takes back: the `undoRemoved` characters it removed, the first
    // of undoTexts[undoSlot] (the other slot takes what an undo removes, and the two change
    // places), and the `undoInserted` characters at `undoAt` that it put in. Empty when both
    // counts are 0, which is all that emptying it writes.
    int undoAt = 0;
    int undoInserted = 0;
    int undoRemoved = 0;
    int undoSlot = 0;
    WindowText undoTexts[2];
};
struct ButtonState : ControlState {
    static constexpr Kind OfKind = Button;
    ButtonState() : ControlState(OfKind) {}
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool pressed = false; // the mouse button went down on it and has the capture
};
struct ComboState : ControlState {
    static constexpr Kind OfKind = Combo;
    ComboState() : ControlState(OfKind) {}
    std::vector<std::string> items;
    int selection = -1;
    bool dropped = false;
    int droppedHeight = 0;
};

} // namespace standin
