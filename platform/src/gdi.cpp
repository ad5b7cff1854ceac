// Drawing, on a platform without a display device: BeginPaint gives no device context, and each
// call on a device context fails as the platform's own calls fail on one that is not valid. The
// front ends draw the window from its tree. The system colours are Windows' defaults.
#include "platform.h"

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    if (paint) {
        *paint = PAINTSTRUCT{};
        if (standin::Find(hwnd))
            GetClientRect(hwnd, &paint->rcPaint);
    }
    return nullptr;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    return standin::Find(hwnd) != nullptr && paint != nullptr;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    return standin::Find(hwnd) != nullptr;
}

DWORD WINAPI GetSysColor(int index) {
    switch (index) {
        case COLOR_MENU:
        case COLOR_BTNFACE:
            return 0xF0F0F0;
        case COLOR_WINDOW:
            return 0xFFFFFF;
        case COLOR_GRAYTEXT:
            return 0x6D6D6D;
        default:
            return 0;
    }
}

HGDIOBJ WINAPI SelectObject(HDC, HGDIOBJ) {
    return nullptr;
}

COLORREF WINAPI SetTextColor(HDC, COLORREF) {
    return CLR_INVALID;
}

int WINAPI SetBkMode(HDC, int) {
    return 0;
}

int WINAPI FillRect(HDC, const RECT*, HBRUSH) {
    return 0;
}

BOOL WINAPI TextOutA(HDC, int, int, LPCSTR, int) {
    return FALSE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC, LPCSTR, int, LPSIZE) {
    return FALSE;
}
