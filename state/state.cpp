// The one instance of the run-time state and its start-up values.
#include "state/state.h"

// Static storage zeroes the whole record before any code runs, so handles and buffer pointers
// start null.
ConverterState State;

void AssignStartupValues() {
    State.currentValue = 0;
    State.parseError = 0;
    State.insertMode = 1;
    // Already set, so the first after-message pass writes the fields without an edit.
    State.recomputePending = 1;
    State.shiftSelecting = 0;
    State.passNextChar = 1;
    State.selectionHeld = 0;
    State.caretUpdatePending = 1;
    State.caretVisible = 1;
    State.realignPending = 0;
    State.fixedWidthEdit = 0;
    State.mouseSelecting = 0;
    State.negativeShown = 0;
    State.rulerShifted = 0;
    State.titleNormal = 1;
    State.overflowShown = 0;
    State.updatingFields = 0;
    State.activeField = 0;
    // Index 2 is the 32-bit width.
    State.format = 2;
}
