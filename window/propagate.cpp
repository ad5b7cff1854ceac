// Value propagation: the active field parsed, all six fields rewritten, caption and ruler kept.
#include "window/window.h"

#include <cstring>

#include "app/state.h"
#include "res/resource.h"

namespace {

const char PlainTitle[] = "Vantrel 1.02";
const char OverflowTitle[] = "Vantrel 1.02 - <Overflow>";

// The signed ruler moves this many pixels right while the signed fields show a minus sign.
const int32_t RulerShift = 3;

void WriteFields() {
    const bool empty = State.inputText[0] == 0;
    const bool loneMinus = std::strcmp(State.inputText, "-") == 0;
    for (int i = 0; i < FieldCount; ++i) {
        if (empty) {
            SetDlgItemTextA(State.dialog, IDC_FIELD_FIRST + i, "");
        } else if (loneMinus && i == State.activeField) {
            // The sign the user has just typed stays, and counts as negative for the ruler.
            State.negativeShown = 1;
        } else {
            FieldFormatters[i](State.currentValue, State.outputText, State.format, State.zeroFill);
            SetDlgItemTextA(State.dialog, IDC_FIELD_FIRST + i, State.outputText);
        }
    }
}

} // namespace

void PropagateValue() {
    State.updatingFields = 1;
    // The whole text is read, not a field's worth of digits: a pasted text may carry spaces or
    // separators that the parser skips, and its last digits must not be lost.
    GetDlgItemTextA(State.dialog, IDC_FIELD_FIRST + State.activeField, State.inputText,
                    InputTextSize);
    State.currentValue =
        FieldParsers[State.activeField](State.inputText, static_cast<uint32_t>(State.format));

    if (State.parseError == 0) {
        if (State.titleNormal == 0) {
            SetWindowTextA(State.dialog, PlainTitle);
            State.titleNormal = 1;
            State.overflowShown = 0;
        }
        State.negativeShown = static_cast<int32_t>(State.currentValue) < 0;
        WriteFields();
    } else if (State.overflowShown == 0) {
        MessageBeep(MB_ICONWARNING);
        SetWindowTextA(State.dialog, OverflowTitle);
        State.titleNormal = 0;
        State.overflowShown = 1;
    }

    if (State.negativeShown != State.rulerShifted) {
        const int32_t x = State.signedRulerOrigin.x + (State.negativeShown ? RulerShift : 0);
        SetWindowPos(State.signedRuler, nullptr, x, State.signedRulerOrigin.y, 0, 0,
                     SWP_NOZORDER | SWP_NOSIZE);
        State.rulerShifted = State.negativeShown;
    }
    State.updatingFields = 0;
}
