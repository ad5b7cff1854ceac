// Floor programs for the start-up and typing figures: the least a program does that is built
// like the converter. Each registers the converter's window class, creates its window from
// dialog template 100 and runs a plain message loop. Built three ways:
//   template_floor: the converter's own template (res/vantrel.rc), no logic;
//   writes_floor:   the same, and on each change of the unsigned decimal field its value written
//                   into all six fields, as plain field writes, the caret put back at the end;
//   edit_floor:     a template with one edit control (edit_floor.rc), no logic;
//   paint_witness:  writes_floor whose six fields note the return of each of their WM_PAINTs
//                   (paint_clock.h), for the check of the typing benchmark's paint clock.
#include <windows.h>

#include <cstdlib>

#ifdef FLOOR_WRITES
#include "convert/convert.h"
#include "state/state.h"
#endif
#ifdef FLOOR_WITNESS
#include "bench/startup/paint_clock.h"
#endif

namespace {

#ifdef FLOOR_WRITES
bool writing = false;

void WriteAllFields(HWND window) {
    char text[64];
    GetDlgItemTextA(window, 5001, text, sizeof text);
    const uint32_t value = static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
    writing = true;
    for (int field = 0; field < FieldCount; ++field) {
        FieldFormatters[field](value, text, 2, 0);
        SetDlgItemTextA(window, 5001 + field, text);
    }
    writing = false;
    const LRESULT length = SendDlgItemMessageA(window, 5001, WM_GETTEXTLENGTH, 0, 0);
    SendDlgItemMessageA(window, 5001, EM_SETSEL, static_cast<WPARAM>(length), length);
}
#endif

#ifdef FLOOR_WITNESS
WNDPROC editProc = nullptr;
PaintWitness* witness = nullptr;

LRESULT CALLBACK WitnessProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcA(editProc, field, message, wParam, lParam);
    const int i = GetDlgCtrlID(field) - 5001;
    if (message == WM_PAINT && i >= 0 && i < MaxWatchedFields) {
        QueryPerformanceCounter(&witness->lastReturn[i]);
        InterlockedIncrement(&witness->paints[i]);
    }
    return result;
}

// Maps the witness's block, which the check has made (or this makes, if it starts first), and
// puts WitnessProc in front of the six fields' own procedure.
bool WitnessPaints(HWND window) {
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(PaintWitness), PaintWitnessName);
    witness = mapping != nullptr ? static_cast<PaintWitness*>(MapViewOfFile(
                                       mapping, FILE_MAP_WRITE, 0, 0, sizeof(PaintWitness)))
                                 : nullptr;
    if (witness == nullptr) {
        return false;
    }
    for (int i = 0; i < MaxWatchedFields; ++i) {
        editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            GetDlgItem(window, 5001 + i), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WitnessProc)));
    }
    return true;
}
#endif

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
#ifdef FLOOR_WITNESS
            if (!WitnessPaints(window)) {
                DestroyWindow(window);
                return 0;
            }
#endif
            SetFocus(GetDlgItem(window, 5001));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            break;
#ifdef FLOOR_WRITES
        case WM_COMMAND:
            if (!writing && LOWORD(wParam) == 5001 && HIWORD(wParam) == EN_CHANGE) {
                WriteAllFields(window);
            }
            break;
#endif
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FloorProc;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
    windowClass.lpszClassName = "DialogClass";
    if (RegisterClassExA(&windowClass) == 0) {
        return 1;
    }
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(100), RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    const DLGTEMPLATE* dialogTemplate =
        loaded != nullptr ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
    if (dialogTemplate == nullptr ||
        CreateDialogIndirectParamA(
            instance, dialogTemplate, nullptr,
            reinterpret_cast<DLGPROC>(reinterpret_cast<void (*)()>(FloorProc)), 0) == nullptr) {
        return 1;
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
