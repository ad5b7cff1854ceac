// The converter window's commands: the notifications of its controls and the accelerator keys.
#include "window/window.h"

#include <htmlhelp.h>

#include <cstring>

#include "editing/editing.h"
#include "res/resource.h"
#include "state/state.h"

namespace {

const char HelpFileAndTopic[] = "vnhelp.chm::/Home.html";

bool IsHexOrBinaryField(int32_t field) {
    return field == 1 || field == 2 || field == 4 || field == 5;
}

void OnFieldNotification(int32_t field, UINT code) {
    if (code == EN_SETFOCUS) {
        State.activeField = field;
        State.caretVisible = 1;
        State.fixedWidthEdit = State.zeroFill && IsHexOrBinaryField(field);
        State.caretUpdatePending = 1;
    } else if (code == EN_UPDATE) {
        State.recomputePending = 1;
        State.caretUpdatePending = 1;
    }
}

// The focus notification is sent again on purpose: it makes the field the active field even when
// the focus was already on it without it being active.
void FocusField(HWND window, int32_t field) {
    SetFocus(State.valueEdits[field]);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_FIELD_FIRST + field, EN_SETFOCUS), 0);
}

void FocusActiveField() {
    SetFocus(State.valueEdits[State.activeField]);
}

// The check box is not automatic: its check mark is the only record of the window's band.
void SwitchTopmost(HWND window) {
    const UINT flags = SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE;
    const UINT checked = IsDlgButtonChecked(window, IDC_TOPMOST);
    if (checked == BST_UNCHECKED) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags);
        CheckDlgButton(window, IDC_TOPMOST, BST_CHECKED);
    } else if (checked == BST_CHECKED) {
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
        CheckDlgButton(window, IDC_TOPMOST, BST_UNCHECKED);
    }
    FocusActiveField();
}

// The next after-message pass keeps the selection and length of before the switch, so the caret
// logic can move the selection by the change in length and stay on the same digits.
void SwitchZeroFill(HWND window) {
    const UINT checked = IsDlgButtonChecked(window, IDC_ZERO_FILL);
    if (checked == BST_UNCHECKED || checked == BST_CHECKED) {
        const bool on = checked == BST_UNCHECKED;
        State.zeroFill = on;
        State.fixedWidthEdit = on && IsHexOrBinaryField(State.activeField);
        EnableWindow(State.unsignedRuler, on);
        EnableWindow(State.signedRuler, on);
        CheckDlgButton(window, IDC_ZERO_FILL, on ? BST_CHECKED : BST_UNCHECKED);
        State.caretUpdatePending = 1;
        State.realignPending = 1;
    }
    FocusActiveField();
    State.recomputePending = 1;
    State.selectionHeld = 1;
    State.caretUpdatePending = 1;
}

// Fills the saved selection, not a fresh one, so that it works while another control holds the
// focus. The buffer holds any selection that 16-bit positions can describe.
void FillSelection(char digit) {
    const uint32_t start = State.savedSelection & 0xFFFFu;
    const uint32_t end = State.savedSelection >> 16;
    const uint32_t count = end > start ? end - start : 0;
    std::memset(State.fillText, digit, count);
    State.fillText[count] = 0;
    SendMessageA(State.valueEdits[State.activeField], EM_REPLACESEL, FALSE,
                 reinterpret_cast<LPARAM>(State.fillText));
    State.selectionHeld = 1;
    State.recomputePending = 1;
    State.caretUpdatePending = 1;
}

// A combo box without a selection reports CB_ERR; the width stays as it was then.
void TakeFormat() {
    const LRESULT chosen = SendMessageA(State.formatCombo, CB_GETCURSEL, 0, 0);
    if (chosen >= 0 && chosen < FormatCount) {
        State.format = static_cast<int32_t>(chosen);
    }
    FocusActiveField();
    State.recomputePending = 1;
    State.caretUpdatePending = 1;
}

// The help component is loaded when help is first asked for, not with the program: it is large,
// and most runs never show help. It is named by its full path in the system folder, so that no
// file of that name elsewhere (beside the program, in the current folder) is loaded instead.
// Its own dependencies are taken from the system folder alone where the platform knows how
// (LOAD_LIBRARY_SEARCH_SYSTEM32: Windows 8 and later, 7 with KB2533623), never from the
// program's folder; elsewhere that call fails and the full path alone is used. Loading it again
// later only counts another reference.
typedef HWND(WINAPI* HtmlHelpFunction)(HWND, LPCSTR, UINT, DWORD_PTR);

HtmlHelpFunction LoadHtmlHelp() {
    static const char Component[] = "\\hhctrl.ocx";
    char path[MAX_PATH + sizeof Component];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    std::memcpy(path + length, Component, sizeof Component);
    HMODULE component = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (component == nullptr) {
        component = LoadLibraryA(path);
    }
    if (component == nullptr) {
        return nullptr;
    }
    // The generic function type carries the address between the two function types.
    return reinterpret_cast<HtmlHelpFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(component, "HtmlHelpA")));
}

// The help file is named by its full path beside the program: a bare file name would let the
// help component search other folders, the current one among them, and open a planted file.
// Without a whole module path there is no safe name, and no help is shown.
void ShowHelp() {
    char path[MAX_PATH + sizeof HelpFileAndTopic];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    DWORD folderEnd = length;
    while (folderEnd > 0 && path[folderEnd - 1] != '\\' && path[folderEnd - 1] != '/') {
        --folderEnd;
    }
    std::memcpy(path + folderEnd, HelpFileAndTopic, sizeof HelpFileAndTopic);
    if (HtmlHelpFunction htmlHelp = LoadHtmlHelp()) {
        htmlHelp(nullptr, path, HH_DISPLAY_TOPIC, 0);
    }
}

void SwitchMode(HWND window) {
    State.insertMode = State.insertMode ? 0 : 1;
    UpdateCaretAndWeight();
    SetDlgItemTextA(window, IDC_MODE, State.insertMode ? "INS" : "OVR");
}

} // namespace

LRESULT HandleCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    const int32_t id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);

    if (id >= IDC_FIELD_FIRST && id <= IDC_FIELD_LAST) {
        OnFieldNotification(id - IDC_FIELD_FIRST, code);
        return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
    }
    if (id >= IDC_FOCUS_FIELD_FIRST && id <= IDC_FOCUS_FIELD_LAST &&
        id - IDC_FOCUS_FIELD_FIRST != State.activeField) {
        FocusField(window, id - IDC_FOCUS_FIELD_FIRST);
    }
    switch (id) {
        case IDC_FOCUS_FORMAT:
            SetFocus(State.formatCombo);
            break;
        case IDC_TOPMOST_KEY:
        case IDC_TOPMOST:
            SwitchTopmost(window);
            break;
        case IDC_ZERO_FILL_KEY:
        case IDC_ZERO_FILL:
            SwitchZeroFill(window);
            break;
        case IDC_FILL_ZEROS:
            FillSelection('0');
            break;
        case IDC_FILL_ONES:
            FillSelection('1');
            break;
        case IDC_FORMAT:
            if (code == CBN_SELCHANGE) {
                TakeFormat();
            }
            break;
        case IDC_HELP_BUTTON:
            ShowHelp();
            break;
        case IDC_MODE:
            SwitchMode(window);
            break;
        default:
            break;
    }
    return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
}
