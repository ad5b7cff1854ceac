// The driver and observer of the Linux stand-in for the platform: what a test, a fuzzer or a front
// end uses to give the program input the way a person would, and to read back what the window
// shows. None of this exists on Windows.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace standin {

// Fixed metrics of the stand-in, in pixels (see platform/README.md).
enum Metrics {
    BaseUnitX = 6,       // dialog base unit: 4 horizontal dialog units are 6 pixels
    BaseUnitY = 13,      // 8 vertical dialog units are 13 pixels
    CaptionHeight = 19,  // caption bar of a WS_CAPTION window
    FrameWidth = 3,      // frame of a window with a caption or a dialog frame, each side
    BorderWidth = 1,     // WS_BORDER of a control, each side
    EditCharWidth = 6,   // a digit of an edit control's font; CharacterWidth gives every character
    EditTextLeft = 1,    // client x of the left edge of an edit control's first character
    EditTextMargins = 4, // of an edit control's client width, what its text may not take
    ComboHeight = 21,    // height of a closed drop-down list combo box
    ComboItemHeight = 13 // height of one item of its opened list
};

// The advance of a character in the dialog font, 8-point "MS Sans Serif" at 96 dpi, in pixels:
// digits and most lower-case letters are 6, a space, the minus sign and the full stop 3, "W" 11.
// Characters outside printable ASCII are taken as 6.
int CharacterWidth(unsigned char c);
// The width of the first `count` characters of a text in that font.
int TextWidth(const std::string& text, size_t count);

// Puts the whole platform back to its start: no windows, classes, queued messages, focus,
// caret, clipboard text or records; the desktop 1024 x 768; Num Lock on and every other key up;
// no idle handler or loop hook. The embedded resources and the module path stay.
void Reset();

// The module instance that WinMain receives; resources are looked up in it.
HINSTANCE ModuleInstance();
// Called by the code that vantrel_embed_resources generates: the bytes of a .res file that the
// module's resource functions read. The bytes must stay valid for the life of the process.
void RegisterModuleResources(const void* data, size_t size);
struct ResourceRegistration {
    ResourceRegistration(const void* data, size_t size) { RegisterModuleResources(data, size); }
};

void SetDesktopSize(int width, int height);
// The path that GetModuleFileNameA gives; by default the running executable's own path.
void SetModulePath(const std::string& path);

// GetMessageA calls the idle handler whenever the queue is empty. The handler gives the next
// input (it may post messages, press keys, click) or checks what the window shows, and returns
// true to be asked again (at once if it queued nothing), false when it has nothing more.
// GetMessageA ends the loop (returns 0 with a WM_QUIT record whose wParam is 0) when the handler
// returns false with the queue still empty, or when no handler is installed, so that a loop never
// waits for input that cannot come.
using IdleHandler = std::function<bool()>;
void SetIdleHandler(IdleHandler handler);
// True once GetMessageA ended the loop because the input ran out rather than on PostQuitMessage.
bool RanDry();

// GetMessageA calls the loop hook each time it is entered, before it looks at the queue: in a
// program's message loop that is right after the program has finished with the message before
// (the first call comes before any message). For checks that must hold between two messages.
using LoopHook = std::function<void()>;
void SetLoopHook(LoopHook hook);
// True when TranslateAcceleratorA turned the message that was last removed from the queue into
// a command.
bool AcceleratorTranslated();

// Runs a plain message loop (accelerators for `target` when `accelerators` is given, then
// TranslateMessage and DispatchMessageA) until the queue is empty. Returns false when WM_QUIT was
// retrieved. For tests of the platform that do not run a program's own loop.
bool PumpMessages(HACCEL accelerators = nullptr, HWND target = nullptr);

// Keyboard. Each call queues what the keyboard does; the messages are made when the loop
// retrieves them, for the window that has the focus then (the active window when none has it).
enum Modifier : unsigned { NoModifier = 0, WithShift = 1, WithControl = 2, WithAlt = 4 };
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
// Presses (down) or releases Control and Shift of `modifiers`, Control first down and last up: a
// mouse event that reports them held comes between the two calls.
void HoldModifiers(unsigned modifiers, bool down);
// Presses the modifiers, then the key, releases the key, then the modifiers in reverse order.
void PressKey(UINT virtualKey, unsigned modifiers = NoModifier);
// Types each character with the key of a US keyboard that makes it, with Shift where needed.
// Only printable ASCII, '\t', '\n' (Enter) and '\b' (Backspace) can be typed.
void TypeText(const std::string& text);
// Types one character of any code, as the keyboard delivers a character that no key of the
// layout makes: a key-down and a key-up of VK_PACKET that carry it, which TranslateMessage turns
// into WM_CHAR (WM_SYSCHAR while Alt is held) with that code.
void TypeCharacter(BYTE character);
// Sets the toggled state of Caps Lock or Num Lock without queueing key messages.
void SetToggle(UINT virtualKey, bool on);

// Mouse, at a point in the client coordinates of `window`. The messages go to the window under
// the point when the loop retrieves them (or to the window that captured the mouse), with the
// state of Shift and Control as currently held by the driver.
void MouseDown(HWND window, POINT client);
void MouseMove(HWND window, POINT client);
void MouseUp(HWND window, POINT client);
// A right button press and release: over an edit control it opens the control's context menu,
// which then takes the keys and clicks that follow until it closes.
void RightClick(HWND window, POINT client);
bool MenuOpen(); // a popup menu is open and takes the input
// The open popup menu's items, for a front end to draw (empty when none is open): each text
// with the '&' before its letter, whether it can be chosen, the one the keys or the pointer
// moved to, whether it is a separator, and where it lies on the screen.
struct MenuEntry {
    std::string text;
    bool enabled;
    bool highlighted;
    bool separator;
    RECT rect;
};
std::vector<MenuEntry> OpenMenu();
RECT OpenMenuRect(); // the open menu's rectangle on the screen, frame included
// A left click at the middle of item `index` of the open menu.
void ClickMenuItem(int index);
void Click(HWND window, POINT client);
void DoubleClick(HWND window, POINT client);
// The second press of a double click, for a mouse whose first press and release were given
// just before at the same point: a WM_LBUTTONDBLCLK where the window's class takes double
// clicks, else a plain press. A mouse up ends it.
void DoubleClickDown(HWND window, POINT client);
// The middle of the window's client area.
POINT Centre(HWND window);
// The client point of the boundary before character `position` of an edit control.
POINT EditPoint(HWND edit, int position);
// Click at a character boundary of an edit control; drag from one boundary to another.
void ClickEdit(HWND edit, int position);
void DragEdit(HWND edit, int from, int to);
void DoubleClickEdit(HWND edit, int position);
// Opens a drop-down list combo box with a click, unless it is open, and clicks its item `index`.
void ChooseComboItem(HWND combo, int index);
// What the close button of a captioned window does.
void CloseWindow(HWND window);
// What the platform does when a top-level window is moved to a monitor of another scale: the
// window's DPI becomes `dpi`, and WM_DPICHANGED is sent with the rectangle it suggests for the
// window (screen coordinates). The stand-in's own metrics stay those of 96 dpi.
void ChangeDpi(HWND window, UINT dpi, RECT suggested);

// Clipboard text for the edit controls' paste, copy and cut. SetClipboardText writes it as
// another program does, which changes GetClipboardSequenceNumber.
void SetClipboardText(const std::string& text);
std::string ClipboardText();

// Observation. None of these sends a message.
struct Selection {
    int start; // the lower position
    int end;   // the higher position
    int caret; // where the caret stands: start or end
    bool operator==(const Selection& other) const {
        return start == other.start && end == other.end;
    }
};
struct CaretCall {
    HWND window; // the argument
    bool show;   // ShowCaret, else HideCaret
    bool result;
    bool wasShown; // the caret was shown before the call (false when it did not exist)
};
struct HelpCall {
    HWND caller;
    std::string file; // empty for a null file argument
    UINT command;
    DWORD_PTR data;
};
struct LibraryLoad {
    std::string path;
    DWORD flags;   // LoadLibraryExA's; 0 for LoadLibraryA
    bool extended; // LoadLibraryExA, else LoadLibraryA
    bool loaded;
};
struct IconInfo {
    int width;
    int height;
    int bitCount;
};

std::vector<HWND> TopLevelWindows();     // in creation order
HWND Control(HWND dialog, int id);       // the first child with that id, or null
std::vector<HWND> Children(HWND window); // in creation order, which is the tab order
bool IsLive(HWND window);
std::string ClassName(HWND window); // as registered
std::string Text(HWND window);      // caption, control text, or a combo box's selected item
Selection EditSelection(HWND edit);
int EditLimit(HWND edit);
HWND Focus();
HWND ActiveWindow();
HWND CaretOwner(); // null when no caret exists
bool CaretShown(); // a caret exists and its hide count is 0
bool Enabled(HWND window);
bool Visible(HWND window);
bool Topmost(HWND window);
UINT CheckState(HWND button);
bool Pushed(HWND button);
int ComboSelection(HWND combo);
std::vector<std::string> ComboItems(HWND combo);
bool ComboDropped(HWND combo);
RECT WindowRect(HWND window); // screen coordinates
RECT ClientRect(HWND window); // client coordinates
IconInfo IconOf(HICON icon);  // zero sizes for an unknown handle
const std::vector<UINT>& Beeps();
const std::vector<HelpCall>& HelpCalls();
const std::vector<LibraryLoad>& LibraryLoads();
// Whether LoadLibraryExA knows the LOAD_LIBRARY_SEARCH_ flags (true); false models Windows 7
// without KB2533623 and older, where a call with them fails. Reset makes it true again.
void SetLibrarySearchFlags(bool known);
const std::vector<CaretCall>& CaretCalls();
// Drawing: off after Reset, when BeginPaint gives no device context. Recorded, a painting gets a
// device context that draws nowhere, measures text in the dialog font and records each text
// drawn: in which window, where in its client area, and in which colour.
void RecordDrawing(bool on);
struct DrawnText {
    HWND window;
    int x;
    int y;
    std::string text;
    COLORREF colour;
};
const std::vector<DrawnText>& DrawnTexts();
// Forgets beeps, help calls, library loads, caret calls, drawn texts and traced messages.
void ClearRecords();

// A trace of the messages that reach window procedures, for tests of ordering.
struct TracedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool sent; // through SendMessageA (or by the platform itself), else dispatched from the queue
};
void TraceMessages(bool on);
const std::vector<TracedMessage>& Trace();

} // namespace standin
