// The driver's marker inside the program: a message hook that the driver sets on the program's
// thread, which signals a named event when the program's loop takes the driver's marker key.
//
// The driver ends the input of every step with the release of a key that no scenario uses. Input
// reaches the loop in the order it was given, and the loop asks for the next message only after
// it has handled the one before, posted characters included; so once the loop takes the marker,
// everything given before it has been handled.
//
// The hook also answers the driver's questions about the class icons and a control's font, and
// for the differential run counts the program's beeps and help calls and reads its open menu (see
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

Details* details = nullptr;

typedef BOOL(WINAPI* MessageBeepFunction)(UINT);
typedef FARPROC(WINAPI* GetProcAddressFunction)(HMODULE, LPCSTR);
typedef HWND(WINAPI* HtmlHelpFunction)(HWND, LPCSTR, UINT, DWORD_PTR);
MessageBeepFunction realMessageBeep = nullptr;
GetProcAddressFunction realGetProcAddress = nullptr;
HtmlHelpFunction realHtmlHelp = nullptr;

BOOL WINAPI CountedMessageBeep(UINT kind) {
    const LONG n = InterlockedIncrement(&details->beeps);
    if (n <= MostBeeps) {
        details->beepKinds[n - 1] = kind;
    }
    return realMessageBeep(kind);
}

HWND WINAPI CountedHtmlHelp(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
    InterlockedIncrement(&details->helpCalls);
    return realHtmlHelp(caller, file, command, data);
}

// The help component's function is looked up by name when the help is first shown.
FARPROC WINAPI LookUp(HMODULE module, LPCSTR name) {
    FARPROC found = realGetProcAddress(module, name);
    if (found != nullptr && HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 &&
        lstrcmpA(name, "HtmlHelpA") == 0) {
        realHtmlHelp = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void (*)()>(found));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(CountedHtmlHelp));
    }
    return found;
}

// Points the program's import of `function` from `library` at `replacement`; the address it had
// goes into `original`.
void Redirect(const char* library, const char* function, void (*replacement)(),
              void (**original)()) {
    BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return;
    }
    for (const IMAGE_IMPORT_DESCRIPTOR* d =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         d->Name != 0; ++d) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), library) != 0) {
            continue;
        }
        const IMAGE_THUNK_DATA* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (d->OriginalFirstThunk != 0 ? d->OriginalFirstThunk : d->FirstThunk));
        IMAGE_THUNK_DATA* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const IMAGE_IMPORT_BY_NAME* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), function) != 0) {
                continue;
            }
            DWORD protection = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE,
                           &protection);
            *original = reinterpret_cast<void (*)()>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
        }
    }
}

void StartCounting() {
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, DetailsMappingName);
    if (mapping == nullptr) {
        return;
    }
    Details* shared =
        static_cast<Details*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(Details)));
    if (shared == nullptr || shared->driver == GetCurrentProcessId()) {
        return;
    }
    details = shared;
    void (*original)() = nullptr;
    Redirect("user32.dll", "MessageBeep", reinterpret_cast<void (*)()>(CountedMessageBeep),
             &original);
    realMessageBeep = reinterpret_cast<MessageBeepFunction>(original);
    original = nullptr;
    Redirect("kernel32.dll", "GetProcAddress", reinterpret_cast<void (*)()>(LookUp), &original);
    realGetProcAddress = reinterpret_cast<GetProcAddressFunction>(original);
}

BOOL CALLBACK FindMenu(HWND window, LPARAM lParam) {
    char name[16] = {};
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) > 0 &&
        lstrcmpA(name, "#32768") == 0) {
        *reinterpret_cast<HWND*>(lParam) = window;
    }
    return TRUE;
}

// The items of the popup menu of this thread that is open, the last one opened.
void AnswerOpenMenu() {
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMenu, reinterpret_cast<LPARAM>(&window));
    HMENU menu = window != nullptr
                     ? reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0))
                     : nullptr;
    const int count = menu != nullptr ? GetMenuItemCount(menu) : -1;
    details->menuItems = count < MostMenuItems ? count : MostMenuItems;
    for (int i = 0; i < details->menuItems; ++i) {
        MenuItemSeen& seen = details->items[i];
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = seen.text;
        info.cch = sizeof seen.text - 1;
        seen.text[0] = 0;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) {
            info.fState = 0;
            info.fType = 0;
        }
        seen.state = info.fState;
        seen.type = info.fType;
        seen.screen = RECT{};
        GetMenuItemRect(window, menu, static_cast<UINT>(i), &seen.screen);
    }
    InterlockedIncrement(&details->menuAnswers);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID);

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        StartCounting();
    }
    return TRUE;
}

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
        static const UINT menuQuestion = RegisterWindowMessageA(OpenMenuQuestion);
        if (message->message == menuQuestion && details != nullptr) {
            AnswerOpenMenu();
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
