// The window frame and the after-message pass.
#pragma once

#include <windows.h>

// The window procedure of the class "DialogClass", the converter window's class.
LRESULT CALLBACK ConverterWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs once after every message that the loop retrieved and did not translate as an
// accelerator: reads the active field's selection back, then carries out the pending requests.
void AfterMessage();
