// The fuzzer's input language: an input is a sequence of things a person can do with the
// converter window, each a byte that names the kind of action and a few bytes for its details.
// Every byte sequence is a valid input; bytes missing at the end read as zero.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

enum class Op : uint8_t {
    KeyDown,         // key
    KeyUp,           // key
    Press,           // key, modifiers: the modifiers down, the key down and up, the modifiers up
    Type,            // character: printable ASCII, Tab, Enter or Backspace, by its key
    Character,       // code: any character code, as the keyboard delivers one without a key
    Paste,           // length (one or two bytes), pattern length, pattern: Shift+Insert
    MouseDown,       // control, x, y: anywhere in or around any control or the window
    MouseMove,       // control, x, y
    MouseUp,         // control, x, y
    Click,           // control, x, y
    DoubleClick,     // control, x, y
    EditMouseDown,   // field, position: at a character boundary of a value field
    EditMouseMove,   // field, position
    EditMouseUp,     // field, position
    EditClick,       // field, position
    EditDoubleClick, // field, position
    EditDrag,        // field, from, to
    ChooseWidth,     // item of the width box, opened and clicked
    ClickNamed,      // named control: a click in its middle
    RightClick,      // control, x, y: over a value field it opens the field's context menu
    PasteFromMenu,   // as Paste, through the focused control's context menu: a right click, P
    ChangeDpi,       // scale, x, y: the window moved to a monitor of another scale (WM_DPICHANGED)
    Restart,         // width, height, failure: the window closed, the program started again
    Count
};

// How the program starts: on a desktop of its size (0 keeps the stand-in's 1024 x 768), and
// with the platform failing it where it can.
struct StartUp {
    enum Failure : uint8_t {
        None,
        ClassTaken,     // a class of the program's name is already registered
        ControlRefused, // a control's class, the process's own, refuses WM_NCCREATE
        ControlFailed,  // it fails WM_CREATE
        FailureCount
    } failure = None;
    int width = 0;
    int height = 0;
    int control = 0; // which class: an index into StartUpClasses
};
extern const char* const StartUpClasses[];
extern const size_t StartUpClassCount;

// Makes the platform as `start` says, before WinMain runs.
void Prepare(const StartUp& start);

// The DPIs that ChangeDpi moves the window to: 100% to 500%, as the platform offers them.
extern const UINT Dpis[];
extern const size_t DpiCount;

// The keys that a key byte names, those that the program treats specially first.
extern const UINT Keys[];
extern const size_t KeyCount;
// The controls that a named-control byte names, by control id.
extern const int NamedControls[];
extern const size_t NamedControlCount;
// Characters that the Type action types, indexed by its byte (taken modulo the count).
extern const char Typeable[];
extern const size_t TypeableCount;

// Reading an input; past its end every byte is zero.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return next_ >= size_; }
    uint8_t Next() { return next_ < size_ ? data_[next_++] : 0; }
    uint8_t Peek() const { return next_ < size_ ? data_[next_] : 0; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

// What an action did besides input.
struct Played {
    bool restart = false; // Restart: the window is closed; the next start is in `start`
    StartUp start;
    bool dpiChanged = false; // ChangeDpi: the window was given `suggested`
    RECT suggested{};
};

// Reads the next action and gives it to the converter window through the stand-in's driver.
Played PlayNext(Reader& input);
// Reads a Restart action's start-up, for an input that begins with one.
StartUp StartUpFrom(Reader& input);

// Writing an input, for seeds made from the scenario files. Each call appends one action.
class Writer {
  public:
    const std::string& Bytes() const { return bytes_; }
    void KeyDown(UINT key);
    void KeyUp(UINT key);
    void Press(UINT key, unsigned modifiers);
    void Type(char c);
    // A paste through the focused control's context menu when `fromMenu`, else Shift+Insert.
    void Paste(const std::string& text, bool fromMenu = false);
    void Edit(Op op, int field, int position);
    void EditDrag(int field, int from, int to);
    void ChooseWidth(int item);
    void ClickNamed(int id);
    void Restart(const StartUp& start);

  private:
    void Put(Op op) { Put(static_cast<uint8_t>(op)); }
    void Put(uint8_t byte) { bytes_.push_back(static_cast<char>(byte)); }
    void PutKey(UINT key);
    std::string bytes_;
};

} // namespace fuzz
