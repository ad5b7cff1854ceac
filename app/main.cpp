// Program entry, the converter window's procedure frame, the message loop and the after-message
// pass.
#include <windows.h>

#include <cstdlib>

#include "app/app.h"
#include "convert/convert.h"
#include "editing/active.h"
#include "editing/editing.h"
#include "res/resource.h"
#include "state/state.h"
#include "window/window.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

const char ClassName[] = "DialogClass";
const char IconName[] = "VN";

bool AllocateBuffers() {
    State.fillText = static_cast<char*>(std::malloc(FillTextSize));
    State.inputText = static_cast<char*>(std::malloc(InputTextSize));
    State.outputText = static_cast<char*>(std::malloc(OutputTextSize));
    return State.fillText != nullptr && State.inputText != nullptr && State.outputText != nullptr;
}

ATOM RegisterConverterClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ConverterWndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, IconName);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = ClassName;
    windowClass.hIconSm = static_cast<HICON>(LoadImageA(instance, IconName, IMAGE_ICON, 16, 16, 0));
    return RegisterClassExA(&windowClass);
}

const DLGTEMPLATE* LockConverterTemplate(HINSTANCE instance) {
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(IDD_CONVERTER), RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    return loaded != nullptr ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

// Only the window's size enters; the desktop's left and top edges do not.
void CentreOnDesktop(HWND window) {
    RECT frame;
    RECT desktop;
    GetWindowRect(window, &frame);
    GetWindowRect(GetDesktopWindow(), &desktop);
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const LONG x = desktop.right - width > 0 ? desktop.right - width : 0;
    const LONG y = desktop.bottom - height > 0 ? desktop.bottom - height : 0;
    MoveWindow(window, x / 2, y / 2, width, height, FALSE);
}

// The window's DPI as the platform tells it where it can (Windows 10 from version 1607, and
// Wine): the system's, or the monitor's for a program aware of each monitor's DPI. Looked up at
// run time, so that the program still starts where the call is missing; there the figure is
// 96, as the platform then scales a program that is not aware of the DPI itself.
UINT WindowDpi(HWND window) {
    typedef UINT(WINAPI * DpiFunction)(HWND);
    HMODULE user = GetModuleHandleA("user32.dll");
    FARPROC found = user != nullptr ? GetProcAddress(user, "GetDpiForWindow") : nullptr;
    if (found == nullptr) {
        return 96;
    }
    return reinterpret_cast<DpiFunction>(reinterpret_cast<void (*)()>(found))(window);
}

void InitialiseWindow(HWND window) {
    CentreOnDesktop(window);
    for (int i = 0; i < FieldCount; ++i) {
        State.valueEdits[i] = GetDlgItem(window, IDC_FIELD_FIRST + i);
        SendMessageA(State.valueEdits[i], EM_SETLIMITTEXT, ValueTextLimit, 0);
    }
    State.unsignedRuler = GetDlgItem(window, IDC_UNSIGNED_RULER);
    State.signedRuler = GetDlgItem(window, IDC_SIGNED_RULER);
    State.formatCombo = GetDlgItem(window, IDC_FORMAT);
    DrawRulerMarks(State.unsignedRuler);
    DrawRulerMarks(State.signedRuler);

    // The window has been moved: the signed ruler's origin is taken here, with the window's DPI.
    ApplyDpi(window, WindowDpi(window));

    for (const char* name : FormatNames) {
        SendMessageA(State.formatCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SendMessageA(State.formatCombo, CB_SETCURSEL, static_cast<WPARAM>(State.format), 0);
    SetDlgItemTextA(window, IDC_MODE, State.insertMode ? "INS" : "OVR");
    SetFocus(State.valueEdits[State.activeField]);
}

// The window procedure is also handed over as the dialog procedure. The class procedure gets
// every message and never calls DefDlgProcA, so the platform never calls it in that role; the
// cast goes through the generic function type because the two return types differ on Windows.
DLGPROC AsDialogProcedure(WNDPROC procedure) {
    return reinterpret_cast<DLGPROC>(reinterpret_cast<void (*)()>(procedure));
}

} // namespace

LRESULT CALLBACK ConverterWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (State.updatingFields) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_INITDIALOG:
            InitialiseWindow(window);
            return 0;
        case WM_COMMAND:
            return HandleCommand(window, wParam, lParam);
        case WM_DPICHANGED: {
            // The window went to a monitor of another scale: it takes the rectangle that the
            // platform suggests, and the figures of the new DPI (both halves of wParam hold it).
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            ApplyDpi(window, LOWORD(wParam));
            return 0;
        }
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

void AfterMessage() {
    if (State.selectionHeld) {
        State.selectionHeld = 0;
    } else {
        State.savedSelection = ActiveGetSel();
        State.lastLineLength = ActiveLineLength();
    }
    if (State.recomputePending) {
        PropagateValue();
        State.recomputePending = 0;
    }
    if (State.caretUpdatePending) {
        UpdateCaretAndWeight();
        State.caretUpdatePending = 0;
    }
}

// The exit code of a start that could not show the window, so that whoever started the program
// sees that it failed; a window closed as usual ends with 0.
const int StartFailed = 1;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (!AllocateBuffers() || RegisterConverterClass(instance) == 0) {
        return StartFailed;
    }
    State.instance = instance;
    State.accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDA_CONVERTER));
    const DLGTEMPLATE* dialogTemplate = LockConverterTemplate(instance);
    if (dialogTemplate == nullptr) {
        return StartFailed;
    }
    AssignStartupValues();
    State.dialog = CreateDialogIndirectParamA(State.instance, dialogTemplate, nullptr,
                                              AsDialogProcedure(ConverterWndProc), 0);
    if (State.dialog == nullptr) {
        return StartFailed;
    }

    MSG message;
    BOOL got;
    while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
        if (State.accelerators != nullptr &&
            TranslateAcceleratorA(State.dialog, State.accelerators, &message)) {
            continue;
        }
        TranslateMessage(&message);
        if (FilterInput(&message)) {
            DispatchMessageA(&message);
        }
        AfterMessage();
    }
    // GetMessageA fails only for a bad window filter, which this loop does not use; should it
    // fail all the same, the loop ends as if the window had been closed.
    return got == 0 ? static_cast<int>(message.wParam) : 0;
}
