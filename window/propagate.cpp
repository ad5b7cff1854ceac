// Value propagation: the active field parsed, all six fields rewritten, caption and ruler kept.
#include "window/window.h"

#include <cstring>

#include "convert/convert.h"
#include "res/resource.h"
#include "res/version.h"
#include "state/state.h"

namespace {

const char PlainTitle[] = VANTREL_TITLE;
const char OverflowTitle[] = VANTREL_TITLE " - <Overflow>";

// The signed ruler moves this many pixels right while the signed fields show a minus sign, at
// 96 dpi; the window scales it with its DPI.
const int32_t RulerShift = 3;
const UINT BaseDpi = 96;

void PlaceSignedRuler() {
    const int32_t x = State.signedRulerOrigin.x + (State.rulerShifted ? State.rulerShift : 0);
    SetWindowPos(State.signedRuler, nullptr, x, State.signedRulerOrigin.y, 0, 0,
                 SWP_NOZORDER | SWP_NOSIZE);
    // The platform moves the ruler's picture with it; its marks follow the digits, which the
    // minus sign moves by its own width, not by the ruler's move.
    InvalidateRect(State.signedRuler, nullptr, FALSE);
}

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
        State.rulerShifted = State.negativeShown;
        PlaceSignedRuler();
    }
    State.updatingFields = 0;
}

void ApplyDpi(HWND window, UINT dpi) {
    if (dpi == 0) {
        dpi = BaseDpi;
    }
    RECT ruler;
    if (GetWindowRect(State.signedRuler, &ruler)) {
        POINT origin = {ruler.left, ruler.top};
        ScreenToClient(window, &origin);
        State.signedRulerOrigin = {origin.x - (State.rulerShifted ? State.rulerShift : 0),
                                   origin.y};
    }
    // Rounded to the nearest pixel: 3, 5 and 6 at 96, 144 and 192 dpi.
    State.rulerShift = static_cast<int32_t>((RulerShift * dpi * 2 + BaseDpi) / (BaseDpi * 2));
    if (State.rulerShifted) {
        PlaceSignedRuler();
    }
}
