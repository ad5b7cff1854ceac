// Terminal input decoding: control characters, escape sequences (xterm's cursor, editing and
// function keys with their modifier parameter, its modifyOtherKeys and CSI u forms, rxvt's keys
// with Shift and Control, the Linux console's function keys), the Escape prefix and the meta bit
// for Alt, xterm mouse reports in the SGR and the original encoding, and bracketed paste.
#include "front/term/input.h"

#include <cstring>

namespace term {

namespace {

const char PasteEnd[] = "\x1b[201~";

InputEvent KeyEvent(UINT virtualKey, unsigned modifiers) {
    InputEvent e;
    e.kind = InputEvent::Key;
    e.virtualKey = virtualKey;
    e.modifiers = modifiers;
    return e;
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Control, 8 Meta).
unsigned ModifiersOfParameter(int parameter) {
    if (parameter < 2) {
        return 0;
    }
    const int bits = parameter - 1;
    unsigned modifiers = 0;
    if (bits & 1) {
        modifiers |= Shift;
    }
    if (bits & (2 | 8)) {
        modifiers |= Alt;
    }
    if (bits & 4) {
        modifiers |= Control;
    }
    return modifiers;
}

// A character typed on its own or after the Escape prefix: control characters are keys with
// Control (or the keys that have them: Tab, Enter, Backspace, Escape), printable ones the key
// that types them.
bool CharacterEvent(unsigned char c, unsigned modifiers, InputEvent* event) {
    UINT vk = 0;
    bool shift = false;
    switch (c) {
        case '\t':
            *event = KeyEvent(VK_TAB, modifiers);
            return true;
        case '\r':
        case '\n':
            *event = KeyEvent(VK_RETURN, modifiers);
            return true;
        case 0x08:
        case 0x7F:
            *event = KeyEvent(VK_BACK, modifiers);
            return true;
        case 0x1B:
            *event = KeyEvent(VK_ESCAPE, modifiers);
            return true;
        case 0x00:
            *event = KeyEvent(VK_SPACE, modifiers | Control);
            return true;
        case 0x11:
            if (modifiers == 0) {
                event->kind = InputEvent::Quit;
                return true;
            }
            break;
        case 0x1A:
            if (modifiers == 0) {
                event->kind = InputEvent::Suspend;
                return true;
            }
            break;
        case 0x1C:
            *event = KeyEvent(VK_OEM_5, modifiers | Control);
            return true;
        case 0x1D:
            *event = KeyEvent(VK_OEM_6, modifiers | Control);
            return true;
        case 0x1E:
            *event = KeyEvent('6', modifiers | Control | Shift);
            return true;
        case 0x1F:
            *event = KeyEvent(VK_OEM_MINUS, modifiers | Control | Shift);
            return true;
        default:
            break;
    }
    if (c >= 0x01 && c <= 0x1A) {
        *event = KeyEvent('A' + (c - 1), modifiers | Control);
        return true;
    }
    if (KeyOfCharacter(static_cast<char>(c), &vk, &shift)) {
        *event = KeyEvent(vk, modifiers | (shift ? Shift : 0));
        return true;
    }
    return false;
}

// The length of the UTF-8 character that begins with `lead`, 0 when it cannot begin one.
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The key of a CSI sequence's final byte (cursor keys and the keys with a letter code).
UINT KeyOfFinal(char final) {
    switch (final) {
        case 'A':
            return VK_UP;
        case 'B':
            return VK_DOWN;
        case 'C':
            return VK_RIGHT;
        case 'D':
            return VK_LEFT;
        case 'H':
            return VK_HOME;
        case 'F':
            return VK_END;
        case 'P':
            return VK_F1;
        case 'Q':
            return VK_F2;
        case 'R':
            return VK_F3;
        case 'S':
            return VK_F4;
        default:
            return 0;
    }
}

// The key of a "CSI number ~" sequence.
UINT KeyOfTilde(int number) {
    switch (number) {
        case 1:
        case 7:
            return VK_HOME;
        case 2:
            return VK_INSERT;
        case 3:
            return VK_DELETE;
        case 4:
        case 8:
            return VK_END;
        case 5:
            return VK_PRIOR;
        case 6:
            return VK_NEXT;
        default:
            break;
    }
    // F1 to F12: 11-15, 17-21, 23-24.
    static const int function[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int i = 0; i < 12; ++i) {
        if (function[i] == number) {
            return static_cast<UINT>(VK_F1 + i);
        }
    }
    return 0;
}

// The keys of SS3 sequences: cursor keys in application mode, F1 to F4, and the keypad in
// application keypad mode.
UINT KeyOfSs3(char final) {
    if (final >= 'p' && final <= 'y') {
        return static_cast<UINT>(VK_NUMPAD0 + (final - 'p'));
    }
    switch (final) {
        case 'j':
            return VK_MULTIPLY;
        case 'k':
            return VK_ADD;
        case 'm':
            return VK_SUBTRACT;
        case 'n':
            return VK_DECIMAL;
        case 'o':
            return VK_DIVIDE;
        case 'M':
            return VK_RETURN;
        default:
            return KeyOfFinal(final);
    }
}

InputEvent MouseEvent(int code, int column, int row, bool release) {
    InputEvent e;
    e.kind = InputEvent::Mouse;
    e.button = code & 3;
    e.column = column;
    e.row = row;
    e.modifiers = ((code & 4) ? Shift : 0) | ((code & 16) ? Control : 0);
    if (code & 32) {
        e.action = InputEvent::Motion;
    } else if (release) {
        e.action = InputEvent::Release;
    } else {
        e.action = InputEvent::Press;
    }
    return e;
}

// A control sequence's numeric parameters. Each saturates at MaxParameter, and parameters past
// the last one kept are read and dropped: no number a terminal sends can wrap round, and no
// sequence however long makes the record grow.
const int MaxParameter = 65535;
const size_t MaxParameters = 8;

struct Parameters {
    int values[MaxParameters] = {};
    size_t count = 1;     // parameters kept
    bool dropped = false; // the digits now read belong to a parameter past the last kept
    bool given = false;   // a digit was seen

    void Digit(int digit) {
        given = true;
        if (dropped) {
            return;
        }
        int& v = values[count - 1];
        v = v > (MaxParameter - digit) / 10 ? MaxParameter : v * 10 + digit;
    }
    void Next() {
        if (count < MaxParameters) {
            ++count;
        } else {
            dropped = true;
        }
    }
};

// The key of a character's code that a terminal reports with its modifiers (CSI u, and xterm's
// modifyOtherKeys): an ASCII character's key as if typed; no other code is a key of the layout.
bool CodeEvent(int code, unsigned modifiers, InputEvent* event) {
    return code >= 0 && code < 0x80 &&
           CharacterEvent(static_cast<unsigned char>(code), modifiers, event);
}

} // namespace

bool KeyOfCharacter(char character, UINT* virtualKey, bool* shift) {
    static const char ShiftedDigits[] = ")!@#$%^&*(";
    struct Pair {
        UINT vk;
        char plain;
        char shifted;
    };
    static const Pair Pairs[] = {
        {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
        {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_SPACE, ' ', ' '},
    };
    const char c = character;
    *shift = false;
    if (c >= 'a' && c <= 'z') {
        *virtualKey = static_cast<UINT>(c - 'a' + 'A');
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        *virtualKey = static_cast<UINT>(c);
        *shift = true;
        return true;
    }
    if (c >= '0' && c <= '9') {
        *virtualKey = static_cast<UINT>(c);
        return true;
    }
    if (const char* at = c != 0 ? std::strchr(ShiftedDigits, c) : nullptr) {
        *virtualKey = static_cast<UINT>('0' + (at - ShiftedDigits));
        *shift = true;
        return true;
    }
    for (const Pair& p : Pairs) {
        if (c == p.plain || c == p.shifted) {
            *virtualKey = p.vk;
            *shift = c != ' ' && c == p.shifted;
            return true;
        }
    }
    return false;
}

void InputDecoder::Feed(const char* bytes, size_t count) {
    buffer_.append(bytes, count);
}

void InputDecoder::Flush() {
    flushing_ = true;
}

bool InputDecoder::Next(InputEvent* event) {
    while (!buffer_.empty() || (pasting_ && flushing_)) {
        if (pasting_) {
            const size_t end = buffer_.find(PasteEnd);
            if (end == std::string::npos) {
                // Keep what could be the start of the end marker.
                const size_t keep = sizeof PasteEnd - 2;
                if (buffer_.size() > keep) {
                    paste_.append(buffer_, 0, buffer_.size() - keep);
                    buffer_.erase(0, buffer_.size() - keep);
                }
                if (!flushing_) {
                    return false;
                }
                paste_ += buffer_;
                buffer_.clear();
            } else {
                paste_.append(buffer_, 0, end);
                buffer_.erase(0, end + sizeof PasteEnd - 1);
            }
            pasting_ = false;
            event->kind = InputEvent::Paste;
            event->text.swap(paste_);
            paste_.clear();
            return true;
        }
        size_t used = 0;
        const Result result = Decode(&used, event, flushing_);
        if (result == NeedMore) {
            return false;
        }
        buffer_.erase(0, used);
        if (result == Done) {
            return true;
        }
    }
    flushing_ = false;
    return false;
}

InputDecoder::Result InputDecoder::Decode(size_t* used, InputEvent* event, bool final) {
    const unsigned char c = static_cast<unsigned char>(buffer_[0]);
    if (c == 0x1B) {
        return DecodeEscape(used, event, final);
    }
    if (c < 0x80) {
        *used = 1;
        return CharacterEvent(c, 0, event) ? Done : Skip;
    }
    // A UTF-8 character is a character that no key of the layout types; anything else with the
    // top bit set is the meta bit: Alt with the character below it.
    const size_t length = Utf8Length(c);
    if (length > 0) {
        size_t have = 1;
        while (have < length && have < buffer_.size() &&
               (static_cast<unsigned char>(buffer_[have]) & 0xC0) == 0x80) {
            ++have;
        }
        if (have == length) {
            *used = length;
            return Skip;
        }
        if (have == buffer_.size() && !final) {
            return NeedMore;
        }
    }
    *used = 1;
    return CharacterEvent(c & 0x7F, Alt, event) ? Done : Skip;
}

InputDecoder::Result InputDecoder::DecodeEscape(size_t* used, InputEvent* event, bool final) {
    if (buffer_.size() == 1) {
        if (!final) {
            return NeedMore;
        }
        *used = 1;
        *event = KeyEvent(VK_ESCAPE, 0);
        return Done;
    }
    const char second = buffer_[1];
    // Escape before a sequence: the sequence's key with Alt. Two Escapes at the end of what came
    // may be the start of one.
    if (second == 0x1B && buffer_.size() == 2 && !final) {
        return NeedMore;
    }
    if (second == 0x1B && buffer_.size() >= 3 && (buffer_[2] == '[' || buffer_[2] == 'O')) {
        size_t inner = 0;
        const std::string rest = buffer_.substr(1);
        InputDecoder nested;
        nested.buffer_ = rest;
        const Result result = nested.DecodeEscape(&inner, event, final);
        if (result == Done && event->kind == InputEvent::Key) {
            event->modifiers |= Alt;
        }
        *used = inner + 1;
        return result;
    }
    if (second == '[') {
        const Result result = DecodeCsi(2, used, event);
        if (result == NeedMore && final) {
            *used = 2;
            return CharacterEvent('[', Alt, event) ? Done : Skip;
        }
        return result;
    }
    if (second == 'O') {
        // SS3 and a final byte; older xterms put the modifier parameter between ("ESC O 2 A").
        size_t i = 2;
        Parameters p;
        while (i < buffer_.size() && buffer_[i] >= '0' && buffer_[i] <= '9') {
            p.Digit(buffer_[i++] - '0');
        }
        if (i == buffer_.size()) {
            if (!final) {
                return NeedMore;
            }
            *used = 2;
            return CharacterEvent('O', Alt, event) ? Done : Skip;
        }
        *used = i + 1;
        const char last = buffer_[i];
        if (last >= 'a' && last <= 'd' && i == 2) {
            // rxvt's cursor keys with Control.
            *event = KeyEvent(KeyOfFinal(static_cast<char>(last - 'a' + 'A')), Control);
            return Done;
        }
        const UINT vk = KeyOfSs3(last);
        if (vk == 0) {
            return Skip;
        }
        *event = KeyEvent(vk, ModifiersOfParameter(p.values[0]));
        return Done;
    }
    *used = 2;
    return CharacterEvent(static_cast<unsigned char>(second), Alt, event) ? Done : Skip;
}

InputDecoder::Result InputDecoder::DecodeCsi(size_t start, size_t* used, InputEvent* event) {
    // The original mouse encoding: CSI M and three bytes, each value + 32.
    if (start < buffer_.size() && buffer_[start] == 'M') {
        if (buffer_.size() < start + 4) {
            return NeedMore;
        }
        *used = start + 4;
        const int code = static_cast<unsigned char>(buffer_[start + 1]) - 32;
        const int column = static_cast<unsigned char>(buffer_[start + 2]) - 33;
        const int row = static_cast<unsigned char>(buffer_[start + 3]) - 33;
        const bool release = (code & 3) == 3 && !(code & 64);
        if (code & 64) {
            return Skip; // the wheel
        }
        *event = MouseEvent(release ? 0 : code, column, row, release);
        if (release) {
            event->modifiers = ((code & 4) ? Shift : 0) | ((code & 16) ? Control : 0);
        }
        return Done;
    }
    // The Linux console's F1 to F5: CSI [ and a letter.
    if (start < buffer_.size() && buffer_[start] == '[') {
        if (buffer_.size() < start + 2) {
            return NeedMore;
        }
        *used = start + 2;
        const char letter = buffer_[start + 1];
        if (letter < 'A' || letter > 'E') {
            return Skip;
        }
        *event = KeyEvent(static_cast<UINT>(VK_F1 + (letter - 'A')), 0);
        return Done;
    }
    size_t i = start;
    char marker = 0; // a private parameter's marker: '<' SGR mouse, '?' and '>' the terminal's
    if (i < buffer_.size() && (buffer_[i] == '<' || buffer_[i] == '?' || buffer_[i] == '>')) {
        marker = buffer_[i];
        ++i;
    }
    Parameters p;
    for (; i < buffer_.size(); ++i) {
        const char c = buffer_[i];
        if (c >= '0' && c <= '9') {
            p.Digit(c - '0');
        } else if (c == ';' || c == ':') {
            p.Next();
        } else if (c >= 0x40 && c <= 0x7E) {
            break;
        } else if (c == '$' && p.given && marker == 0) {
            break; // rxvt's editing key with Shift
        } else if (c < 0x20 || c > 0x3F) {
            // Not a sequence after all: take the introducer alone.
            *used = start;
            return Skip;
        }
    }
    if (i == buffer_.size()) {
        return NeedMore;
    }
    *used = i + 1;
    const char final = buffer_[i];
    if (marker == '<') {
        if ((final != 'M' && final != 'm') || p.count < 3 || (p.values[0] & 64)) {
            return Skip;
        }
        *event = MouseEvent(p.values[0], p.values[1] - 1, p.values[2] - 1, final == 'm');
        return Done;
    }
    const unsigned modifiers = p.count > 1 ? ModifiersOfParameter(p.values[1]) : 0;
    if (final == '~' && p.values[0] == 200) {
        pasting_ = true;
        return Skip;
    }
    if (final == '~' && p.values[0] == 27 && p.count >= 3) {
        // xterm's modifyOtherKeys: 27, the modifier parameter and the character's code.
        return CodeEvent(p.values[2], modifiers, event) ? Done : Skip;
    }
    // An editing or function key: xterm's with '~' and the modifier parameter, rxvt's with '$'
    // for Shift, '^' for Control and '@' for both.
    const unsigned rxvt = final == '$'   ? Shift
                          : final == '^' ? Control
                          : final == '@' ? Control | Shift
                                         : 0;
    if (final == '~' || (rxvt != 0 && p.given && marker == 0)) {
        const UINT vk = KeyOfTilde(p.values[0]);
        if (vk == 0) {
            return Skip;
        }
        *event = KeyEvent(vk, modifiers | rxvt);
        return Done;
    }
    if (final >= 'a' && final <= 'd' && !p.given && marker == 0) {
        // rxvt's cursor keys with Shift.
        *event = KeyEvent(KeyOfFinal(static_cast<char>(final - 'a' + 'A')), Shift);
        return Done;
    }
    if (final == 'Z') {
        *event = KeyEvent(VK_TAB, Shift | modifiers);
        return Done;
    }
    if (final == 'u' && p.given) {
        // The "fixterms" form: a character code and the modifier parameter.
        return CodeEvent(p.values[0], modifiers, event) ? Done : Skip;
    }
    const UINT vk = KeyOfFinal(final);
    if (vk == 0) {
        return Skip;
    }
    *event = KeyEvent(vk, modifiers);
    return Done;
}

} // namespace term
