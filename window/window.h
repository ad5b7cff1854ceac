// The converter window's commands and the propagation of the value into all six fields.
#pragma once

#include <windows.h>

// Handles one WM_COMMAND that passed the window procedure's guard; ends in DefWindowProcA and
// returns its result.
LRESULT HandleCommand(HWND window, WPARAM wParam, LPARAM lParam);

// Parses the active field and rewrites all six fields, the caption and the signed ruler.
void PropagateValue();

// The pixel figures of the converter window at `dpi` dots per inch: the signed ruler's move while
// the value is negative, and a ruler that stands moved is placed again by the new figure. The
// ruler's origin is read again first, since the platform may have laid the controls out afresh.
void ApplyDpi(HWND window, UINT dpi);

// Has the program draw the ruler's tick marks under the nibble boundaries of the binary field
// above it: the ruler's procedure takes over its painting and hands every other message to the
// static control's own procedure.
void DrawRulerMarks(HWND ruler);
