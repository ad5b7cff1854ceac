// Field editing: the input filter before the dispatch, the caret and weight readout after it.
#pragma once

#include <windows.h>

// Sees every message that the loop retrieved and did not translate as an accelerator, after
// TranslateMessage. Returns 1 to have the message dispatched, 0 to swallow it.
int FilterInput(const MSG* message);

// Shows the caret or the block cursor of the active field as the mode asks, applies the saved
// selection and writes the weight readout.
void UpdateCaretAndWeight();
