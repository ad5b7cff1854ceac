// The driver's marker inside the program: a message hook that the driver sets on the program's
// thread, which signals a named event when the program's loop takes the driver's marker key.
//
// The driver ends the input of every step with the release of a key that no scenario uses. Input
// reaches the loop in the order it was given, and the loop asks for the next message only after
// it has handled the one before, posted characters included; so once the loop takes the marker,
// everything given before it has been handled.
//
// The hook also answers the driver's questions about the class icons and a control's font (see
// marker.h).
#include <windows.h>

#include <cstdint>

#include "tests/e2e/marker.h"

namespace {

HANDLE DescribeIcon(HICON icon) {
    ICONINFO info = {};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return nullptr;
    }
    BITMAP image = {};
    GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof image, &image);
    // A monochrome icon keeps its image and its mask in one bitmap of twice the height.
    const LONG height = info.hbmColor != nullptr ? image.bmHeight : image.bmHeight / 2;
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    DeleteObject(info.hbmMask);
    const uintptr_t packed = 1u << 24 | (static_cast<uintptr_t>(height) & 0xFFF) << 12 |
                             (static_cast<uintptr_t>(image.bmWidth) & 0xFFF);
    return reinterpret_cast<HANDLE>(packed);
}

void AnswerClassIcons(HWND window) {
    SetPropA(window, LargeIconProperty,
             DescribeIcon(reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON))));
    SetPropA(window, SmallIconProperty,
             DescribeIcon(reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICONSM))));
}

// The font the control draws in: the one WM_GETFONT gives, or the system font without one.
void AnswerFont(HWND control) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics = {};
    const bool measured = GetTextMetricsA(dc, &metrics) != FALSE;
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    const uintptr_t em = static_cast<uintptr_t>(metrics.tmHeight - metrics.tmInternalLeading);
    const uintptr_t packed =
        measured
            ? 1u << 24 | (static_cast<uintptr_t>(metrics.tmHeight) & 0xFFF) << 12 | (em & 0xFFF)
            : 0;
    SetPropA(control, FontProperty, reinterpret_cast<HANDLE>(packed));
}

} // namespace

LRESULT CALLBACK MarkerHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        if (message->message == WM_KEYUP && message->wParam == MarkerKey) {
            static HANDLE taken = OpenEventA(EVENT_MODIFY_STATE, FALSE, MarkerEventName);
            if (taken != nullptr) {
                SetEvent(taken);
            }
        }
        static const UINT question = RegisterWindowMessageA(ClassIconsQuestion);
        if (message->message == question) {
            AnswerClassIcons(message->hwnd);
        }
        static const UINT fontQuestion = RegisterWindowMessageA(FontQuestion);
        if (message->message == fontQuestion) {
            AnswerFont(message->hwnd);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
