// The converter window's commands and the propagation of the value into all six fields.
#pragma once

#include <windows.h>

// Handles one WM_COMMAND that passed the window procedure's guard; ends in DefWindowProcA and
// returns its result.
LRESULT HandleCommand(HWND window, WPARAM wParam, LPARAM lParam);

// Parses the active field and rewrites all six fields, the caption and the signed ruler.
void PropagateValue();
