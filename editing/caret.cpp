// The caret, the block cursor of overwrite mode and the weight readout.
#include "editing/editing.h"

#include <cstring>

#include "convert/convert.h"
#include "editing/active.h"
#include "res/resource.h"
#include "state/state.h"

namespace {

// Appends a number as printf's "%d" writes it, and returns the end of the text.
char* AppendNumber(char* out, int32_t number) {
    char digits[34];
    FormatSignedDec(static_cast<uint32_t>(number), digits, Format32Bit, 0);
    for (const char* p = digits; *p != 0; ++p) {
        *out++ = *p;
    }
    *out = 0;
    return out;
}

// The weight of a character is its position counted from the right end, 0 for the last one.
// "-" stands where there is no digit to tell: behind the text, in front of a negative sign, or
// at a bare caret in overwrite mode. The readout holds two full 32-bit numbers, so a long text
// pasted into a field cannot overrun it. A selection stored past the end of a text that the
// re-format has shortened reads as ending at the end: no position behind the text is named.
// The control is written only when its text changes: most keys leave the readout as it was, and
// the platform would repaint it for nothing.
void WriteWeight(int32_t s, int32_t e, int32_t length) {
    if (e > length) {
        e = length;
    }
    const int32_t weight = length - s - 1;
    const bool signedField = State.activeField >= 3;
    char text[WeightTextSize] = {};
    if ((!State.insertMode && State.caretVisible) ||
        (signedField && s == 0 && static_cast<int32_t>(State.currentValue) < 0) || weight < 0) {
        text[0] = '-';
        text[1] = 0;
    } else if (e - s >= 2) {
        char* end = AppendNumber(text, weight);
        std::memcpy(end, " <- ", 4);
        AppendNumber(end + 4, length - e);
    } else {
        AppendNumber(text, weight);
    }
    if (std::strcmp(text, State.weightText) != 0) {
        std::memcpy(State.weightText, text, sizeof text);
        SetDlgItemTextA(State.dialog, IDC_WEIGHT, State.weightText);
    }
}

} // namespace

void UpdateCaretAndWeight() {
    int32_t s = static_cast<int32_t>(State.savedSelection & 0xFFFFu);
    int32_t e = static_cast<int32_t>(State.savedSelection >> 16);
    const int32_t length = ActiveLineLength();
    HWND edit = State.valueEdits[State.activeField];

    // Zero filling came or went: follow the digits by the change in the text's length.
    if (State.realignPending) {
        const int32_t change = length - State.lastLineLength;
        s = s + change < 0 ? 0 : s + change;
        e = e + change < 0 ? 0 : e + change;
        State.realignPending = 0;
    }

    // Overwrite mode shows the caret only at the very start or the end of the text.
    const bool showCaret = State.insertMode ? State.caretVisible == 0
                                            : State.caretVisible == 0 && (e == 0 || s == length);
    if (showCaret) {
        if (e == s + 1) {
            e = s;
        }
        ShowCaret(edit);
        State.caretVisible = 1;
    }

    if (!State.insertMode) {
        if (State.caretVisible && s != length && e != 0) {
            HideCaret(edit);
            State.caretVisible = 0;
        }
        // A selection being made with the mouse or Shift is left alone: no block is formed.
        if (!State.mouseSelecting && !State.shiftSelecting && s == e && !State.caretVisible) {
            e = s + 1;
        }
    }

    State.savedSelection = PackSelection(static_cast<uint32_t>(s), static_cast<uint32_t>(e));
    if ((!State.mouseSelecting && !State.shiftSelecting) || s == e) {
        ActiveSetSel(State.savedSelection);
    }
    WriteWeight(s, e, length);
}
