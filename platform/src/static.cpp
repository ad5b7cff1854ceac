// The static control: text, and with SS_NOTIFY the clicks and the enabled state told to the
// parent. Without SS_NOTIFY it lets the mouse through to the window beneath.
#include "platform.h"

namespace standin {

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) {
        return 0;
    }
    bool notify = (w->style & SS_NOTIFY) != 0;
    switch (message) {
        case WM_NCHITTEST:
            return notify ? HTCLIENT : HTTRANSPARENT;
        case WM_LBUTTONDOWN:
            if (notify) {
                NotifyParent(hwnd, STN_CLICKED);
            }
            return 0;
        case WM_LBUTTONDBLCLK:
            if (notify) {
                NotifyParent(hwnd, STN_DBLCLK);
            }
            return 0;
        case WM_ENABLE:
            if (notify) {
                NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
            }
            return 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace standin
