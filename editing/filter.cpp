// The input filter: every retrieved message passes here between TranslateMessage and the dispatch.
#include "editing/editing.h"

#include "convert/convert.h"
#include "editing/active.h"
#include "res/resource.h"
#include "state/state.h"

namespace {

// The working selection of one call: the saved selection, and the active field's length.
struct Snapshot {
    uint32_t start;
    uint32_t end;
    int32_t length;
};

bool IsValueField(HWND window) {
    const int id = GetDlgCtrlID(window);
    return id >= IDC_FIELD_FIRST && id <= IDC_FIELD_LAST;
}

// Backspace (8) passes everywhere; every other character by the active field's class.
bool Accepts(uint32_t c, uint32_t start) {
    return c == 8 || FieldTakesCharacter(State.activeField, c, start);
}

// Stores a selection of the program's own, which the after-message pass must not read back.
void Hold(uint32_t start, uint32_t end) {
    State.savedSelection = PackSelection(start, end);
    State.selectionHeld = 1;
}

void RequestRewrite() {
    State.recomputePending = 1;
    State.caretUpdatePending = 1;
}

// Removes the character before the caret and swallows the Backspace character that
// TranslateMessage has already queued for this key.
void DeleteCharacterBefore(uint32_t start) {
    ActiveSetSel(PackSelection(start - 1, start));
    ActiveDeleteSel();
    State.passNextChar = 0;
}

int OnBackspace(const Snapshot& at) {
    State.shiftSelecting = 0;
    if (at.start == 0) {
        return 1;
    }
    RequestRewrite();
    if (State.fixedWidthEdit) {
        // The re-format puts a zero in front, so the digits right of the caret keep their
        // columns, and so does the selection.
        DeleteCharacterBefore(at.start);
        Hold(at.start, at.end);
        return 0;
    }
    if (State.insertMode) {
        return 1;
    }
    DeleteCharacterBefore(at.start);
    Hold(at.start - 1, at.end - 1);
    return 0;
}

int OnDelete(const Snapshot& at) {
    State.shiftSelecting = 0;
    if (static_cast<int32_t>(at.start) >= at.length) {
        return 1;
    }
    RequestRewrite();
    if (State.fixedWidthEdit) {
        if (at.start == at.end) {
            ActiveSetSel(PackSelection(at.start, at.start + 1));
        }
        ActiveDeleteSel();
        Hold(at.start + 1, at.start + 1);
        return 0;
    }
    if (State.insertMode || State.caretVisible) {
        return 1;
    }
    ActiveDeleteSel();
    return 0;
}

// Left and Right ask for a caret update; with Shift they extend the control's own selection.
// Returns true when the key is the control's to handle: in insert mode, or with Shift.
bool ArrowPassesOn(bool shift) {
    State.caretUpdatePending = 1;
    if (shift) {
        State.shiftSelecting = 1;
    }
    return State.insertMode || shift;
}

// Overwrite mode moves the block cursor itself.
int OnLeft(const Snapshot& at, bool shift) {
    if (ArrowPassesOn(shift)) {
        return 1;
    }
    const uint32_t length = static_cast<uint32_t>(at.length);
    if (at.start == length) {
        Hold(length - 1, length);
    } else if (at.start == 0) {
        Hold(0, 0);
    } else {
        Hold(at.start - 1, at.start);
    }
    return 0;
}

int OnRight(const Snapshot& at, bool shift) {
    if (ArrowPassesOn(shift)) {
        return 1;
    }
    const uint32_t length = static_cast<uint32_t>(at.length);
    if (at.end == 0) {
        Hold(0, 1);
    } else if (at.end == length) {
        Hold(length, length);
    } else {
        Hold(at.end, at.end + 1);
    }
    return 0;
}

int OnKeyDown(const MSG* message, const Snapshot& at) {
    if (message->wParam == VK_SHIFT) {
        State.shiftDown = 1;
    }
    if (message->hwnd != State.valueEdits[State.activeField]) {
        return 1;
    }
    const bool shift = State.shiftDown != 0;
    const uint32_t length = static_cast<uint32_t>(at.length);
    switch (message->wParam) {
        case VK_BACK:
            return OnBackspace(at);
        case VK_DELETE:
            return OnDelete(at);
        case VK_HOME:
            State.caretUpdatePending = 1;
            if (State.insertMode) {
                return 1;
            }
            Hold(0, shift ? at.end : 0);
            return 0;
        case VK_END:
            State.caretUpdatePending = 1;
            if (State.insertMode) {
                return 1;
            }
            Hold(shift ? at.start : length, length);
            return 0;
        case VK_LEFT:
            return OnLeft(at, shift);
        case VK_RIGHT:
            return OnRight(at, shift);
        default:
            return 1;
    }
}

void OnKeyUp(const MSG* message) {
    if (message->wParam == VK_SHIFT) {
        State.shiftSelecting = 0;
        RequestRewrite();
        State.shiftDown = 0;
    }
}

// Tab moves along the tab stops from any control of the window; the character itself is
// always swallowed.
void MoveFocusOnTab() {
    HWND focused = GetFocus();
    const int id = focused != nullptr ? GetDlgCtrlID(focused) : 0;
    if (id >= IDC_TAB_FIRST && id <= IDC_TAB_LAST) {
        SetFocus(GetNextDlgTabItem(State.dialog, focused, State.shiftDown));
    }
    State.passNextChar = 0;
}

int OnChar(const MSG* message, const Snapshot& at) {
    State.shiftSelecting = 0;
    const uint32_t c = static_cast<uint32_t>(message->wParam);
    bool signTyped = false;
    if (c == '\t') {
        MoveFocusOnTab();
    } else if (message->hwnd == State.valueEdits[State.activeField]) {
        RequestRewrite();
        if (!Accepts(c, at.start)) {
            State.recomputePending = 0;
            State.caretUpdatePending = 0;
            MessageBeep(MB_ICONWARNING);
            State.passNextChar = 0;
        } else {
            signTyped = c == '-';
        }
    }
    // A digit typed at a bare caret in fixed-width insert mode keeps the caret where it was
    // while the re-format shifts the digits in from the right. A minus sign, taken only at
    // position 0, is not held: it keeps column 0, and the caret must follow it, or the next
    // digit would land in front of the sign.
    if (State.fixedWidthEdit && State.insertMode && at.start == at.end && !signTyped) {
        State.selectionHeld = 1;
    }
    if (State.passNextChar) {
        return 1;
    }
    State.passNextChar = 1;
    return 0;
}

} // namespace

int FilterInput(const MSG* message) {
    HWND edit = State.valueEdits[State.activeField];
    const bool editFocused = GetFocus() == edit;
    if (!State.selectionHeld && editFocused) {
        State.savedSelection = ActiveGetSel();
    }
    const Snapshot at = {State.savedSelection & 0xFFFFu, State.savedSelection >> 16,
                         ActiveLineLength()};
    if (State.mouseSelecting && editFocused) {
        State.caretUpdatePending = 1;
    }

    switch (message->message) {
        case WM_KEYDOWN:
            return OnKeyDown(message, at);
        case WM_KEYUP:
            OnKeyUp(message);
            return 1;
        case WM_CHAR:
            return OnChar(message, at);
        case WM_LBUTTONDOWN:
            if (IsValueField(message->hwnd)) {
                State.caretUpdatePending = 1;
                State.mouseSelecting = 1;
            }
            return 1;
        case WM_LBUTTONUP:
            State.caretUpdatePending = 1;
            State.mouseSelecting = 0;
            return 1;
        default:
            return 1;
    }
}
