// Terminal input decoding: the bytes a terminal sends for keys, mouse reports and pastes, turned
// into the keys of a US keyboard with their modifiers, pointer events and pasted text.
#pragma once

#include <windows.h>

#include <string>

namespace term {

// Modifier bits, the same values as standin::Modifier.
const unsigned Shift = 1;
const unsigned Control = 2;
const unsigned Alt = 4;

struct InputEvent {
    enum Kind {
        Key,    // a key with its modifiers
        Mouse,  // a press, release or move of a mouse button
        Paste,  // text the terminal pasted (bracketed paste)
        Quit,   // the user asked to close the window (Ctrl+Q)
        Suspend // the user asked to suspend the program (Ctrl+Z)
    } kind = Key;
    UINT virtualKey = 0;
    unsigned modifiers = 0;
    // Mouse: the button (0 left, 1 middle, 2 right), what happened, the cell (0-based) and the
    // Shift and Control state the terminal reported with it.
    enum Action { Press, Release, Motion } action = Press;
    int button = 0;
    int column = 0;
    int row = 0;
    std::string text; // Paste
};

// The key of a US keyboard that types a printable ASCII character, and whether it needs Shift.
// False for any other character.
bool KeyOfCharacter(char character, UINT* virtualKey, bool* shift);

// Decodes a byte stream. Feed bytes as they come and take events until Next returns false. A
// sequence that could still be the start of a longer one (a lone Escape, a partial escape
// sequence or UTF-8 character) waits in the buffer: when no more bytes arrive soon, call Flush,
// which takes it as what it is on its own (Escape, or Alt with the next character).
class InputDecoder {
  public:
    void Feed(const char* bytes, size_t count);
    bool Next(InputEvent* event);
    // Also while a paste is open: its end marker may never come, and a pause ends it.
    bool Waiting() const { return !buffer_.empty() || pasting_; }
    void Flush();

  private:
    enum Result { Done, NeedMore, Skip };
    Result Decode(size_t* used, InputEvent* event, bool final);
    Result DecodeEscape(size_t* used, InputEvent* event, bool final);
    Result DecodeCsi(size_t start, size_t* used, InputEvent* event);
    std::string buffer_;
    bool flushing_ = false;
    bool pasting_ = false;
    std::string paste_;
};

} // namespace term
