// The program under test as a separate process.
#include "tests/e2e/program.h"

#include <vector>

#include "tests/e2e/input.h"
#include "tests/e2e/marker.h"

namespace {

// Starts another program, finds its window by process id and class name, and puts a hook on the
// thread that owns it. Start has to succeed first, because it fills in the process, window, thread
// and event that the other methods use. After that, a driver gives input, calls Settle to wait
// until it has been handled, and then reads texts, selection or focus. These reads mostly go
// through messages with a time limit, so a hung program cannot hang the driver. The destructor
// releases whatever was acquired, also after a Start that failed halfway.
const char ConverterClass[] = "DialogClass";
const DWORD StartTimeoutMs = 20000;
const DWORD ReadTimeoutMs = 5000;

// What FindProcessWindow looks for, and its answer. A null `except` excludes nothing, and `found`
// stays null when no window matches.
struct Search {
    DWORD processId;
    const char* className;
    HWND except;
    HWND found;
};

// Returning FALSE ends the enumeration at the first match, which makes EnumWindows itself return
// FALSE too; callers therefore look at `found` and not at that result. Hidden windows are passed
// over, so a window counts only once it is shown.
BOOL CALLBACK FindProcessWindow(HWND window, LPARAM lParam) {
    Search* search = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64];
    if (owner == search->processId && window != search->except && IsWindowVisible(window) &&
        GetClassNameA(window, name, sizeof name) > 0 && lstrcmpiA(name, search->className) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// Keeps everything up to and including the last separator: C:\t\e2e_look.exe gives
// C:\t\e2e_hook.dll. Without a separator, npos + 1 wraps to 0 and the bare file name is left.
std::string HookBesideThisProgram() {
    char own[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, own, MAX_PATH);
    const std::string path(own, length);
    return path.substr(0, path.find_last_of("\\/") + 1) + "e2e_hook.dll";
}

// The hook goes before the library that holds its procedure. Each member is tested on its own,
// since Start can stop after any step.
Program::~Program() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
    if (hookModule_ != nullptr) {
        FreeLibrary(hookModule_);
    }
    if (process_.hProcess != nullptr) {
        // A wait of zero only asks whether the process is still running; after TerminateProcess a
        // real wait is needed, because termination finishes asynchronously.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, StartTimeoutMs);
        }
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    if (markerTaken_ != nullptr) {
        CloseHandle(markerTaken_);
    }
    // The measuring window uses font_, so it is destroyed before the font.
    if (measure_ != nullptr) {
        DestroyWindow(measure_);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
    if (details_ != nullptr) {
        UnmapViewOfFile(details_);
    }
    if (detailsMapping_ != nullptr) {
        CloseHandle(detailsMapping_);
    }
}

// Has to run before Start for the hook to find the mapping in the program. A mapping of this name
// that already exists is opened with its old contents, hence the explicit zeroing; menuItems
// starts at -1 because 0 would mean an open menu without items.
bool Program::CountDetails() {
    detailsMapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                         sizeof(::Details), DetailsMappingName);
    details_ = detailsMapping_ != nullptr
                   ? static_cast<::Details*>(
                         MapViewOfFile(detailsMapping_, FILE_MAP_WRITE, 0, 0, sizeof(::Details)))
                   : nullptr;
    if (details_ == nullptr) {
        return false;
    }
    ZeroMemory(details_, sizeof(::Details));
    details_->driver = GetCurrentProcessId();
    details_->menuItems = -1;
    return true;
}

bool Program::ReadOpenMenu(DWORD timeoutMs) {
    if (details_ == nullptr) {
        return false;
    }
    // Settle proves only that the marker was taken, not that the question was answered, so the
    // counter is compared: 3 before and 3 after gives false.
    const LONG answered = details_->menuAnswers;
    static const UINT question = RegisterWindowMessageA(OpenMenuQuestion);
    PostThreadMessageA(thread_, question, 0, 0);
    std::string error;
    if (!Settle(timeoutMs, error)) {
        return false;
    }
    return details_->menuAnswers != answered;
}

// On failure, what was acquired so far stays in the members for the destructor to release.
bool Program::Start(const std::string& exePath, const std::string& hookPath, std::string& error,
                    const char* hookProcedure) {
    markerTaken_ = CreateEventA(nullptr, FALSE, FALSE, MarkerEventName);
    hookModule_ = LoadLibraryA(hookPath.c_str());
    const HOOKPROC procedure = hookModule_ != nullptr
                                   ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(
                                         GetProcAddress(hookModule_, hookProcedure)))
                                   : nullptr;
    if (markerTaken_ == nullptr || procedure == nullptr) {
        error = "cannot load the marker hook " + hookPath;
        return false;
    }
    if (!LoadTemplateFont(exePath)) {
        error = "cannot read the font of the window's template in " + exePath;
        return false;
    }

    // The program's own folder is its working folder, as when a person starts it from there.
    std::string folder = exePath.substr(0, exePath.find_last_of("\\/") + 1);
    // CreateProcess takes the command line as a writable buffer, so it gets a zero-terminated
    // copy.
    std::vector<char> commandLine(exePath.begin(), exePath.end());
    commandLine.push_back(0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process_)) {
        error = "cannot start " + exePath;
        return false;
    }
    // An idle process may not have shown its window yet, so the loop below goes on looking.
    WaitForInputIdle(process_.hProcess, StartTimeoutMs);
    const DWORD start = GetTickCount();
    Search search = {process_.dwProcessId, ConverterClass, nullptr, nullptr};
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is
    // 0x200, or 512 ms.
    while (search.found == nullptr && GetTickCount() - start < StartTimeoutMs) {
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            // Serves as both the pause between two searches and the check for an early exit.
            if (WaitForSingleObject(process_.hProcess, 10) == WAIT_OBJECT_0) {
                error = "the program ended before its window showed";
                return false;
            }
        }
    }
    if (search.found == nullptr) {
        error = "no converter window appeared";
        return false;
    }
    dialog_ = search.found;
    thread_ = GetWindowThreadProcessId(dialog_, nullptr);
    // A hook on another process's thread needs its procedure in a DLL, which the system loads into
    // that process.
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, procedure, hookModule_, thread_);
    if (hook_ == nullptr) {
        error = "cannot set the marker hook on the program's thread";
        return false;
    }
    return true;
}

// Windows may refuse SetForegroundWindow, so the answer comes from asking again which window is in
// front.
bool Program::BringToFront() {
    if (GetForegroundWindow() != dialog_) {
        SetForegroundWindow(dialog_);
    }
    return GetForegroundWindow() == dialog_;
}

bool Program::Settle(DWORD timeoutMs, std::string& error) {
    // Clears a signal left by a marker that came after an earlier call had timed out; otherwise
    // this call would return at once.
    ResetEvent(markerTaken_);
    input::Marker();
    // The event stands first because the lowest signalled index is reported: a marker taken just
    // before the program ended still counts as taken.
    HANDLE waits[] = {markerTaken_, process_.hProcess};
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, timeoutMs);
    if (woke != WAIT_OBJECT_0) {
        error = woke == WAIT_OBJECT_0 + 1 ? "the program ended"
                                          : "the program did not take the input in time";
        return false;
    }
    // The marker has been taken but not yet handled; a sent message is handled only when the
    // loop asks for its next message, after that.
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(dialog_, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result)) {
        error = "the program does not answer";
        return false;
    }
    return true;
}

// On a timeout exitCode is left as the caller set it.
bool Program::WaitForExit(DWORD timeoutMs, DWORD& exitCode) {
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
        return false;
    }
    GetExitCodeProcess(process_.hProcess, &exitCode);
    return true;
}

std::string Program::Text(HWND window) const {
    // The buffer starts zeroed, so a control that copies nothing reads as an empty string.
    std::vector<char> text(65536);
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, ReadTimeoutMs, &length)) {
        return "<no answer>";
    }
    return std::string(text.data());
}

void Program::Selection(HWND edit, int& start, int& end) const {
    // Start is in the low word and end in the high one: 0x00050002 is 2 to 5. Without an answer
    // both become 0.
    DWORD_PTR packed = 0;
    SendMessageTimeoutA(edit, EM_GETSEL, 0, 0, SMTO_NORMAL, ReadTimeoutMs, &packed);
    start = LOWORD(packed);
    end = HIWORD(packed);
}

// GetFocus would tell only of the calling thread, so the focus is read from the program's thread.
HWND Program::Focus() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread_, &info) ? info.hwndFocus : nullptr;
}

// Leaves out the main window and looks once without waiting, so call Settle first; null when there
// is none.
HWND Program::FindWindowOfClass(const char* className) const {
    Search search = {process_.dwProcessId, className, dialog_, nullptr};
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

// Skips a field of a dialog template that is either an ordinal (0xFFFF and a number), nothing
// (0), or a string.
const WORD* SkipNameOrOrdinal(const WORD* at) {
    if (*at == 0xFFFF) {
        return at + 2;
    }
    // An empty field is a single zero word: the loop does not run and one word is skipped.
    while (*at != 0) {
        ++at;
    }
    return at + 1;
}

} // namespace

// The font is read from the program's own template, so that a change of the resource script
// needs no change here.
bool Program::LoadTemplateFont(const std::string& exePath) {
    HMODULE module = LoadLibraryExA(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return false;
    }
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(100), MAKEINTRESOURCEA(5));
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const DLGTEMPLATE* dialog =
        loaded != nullptr ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
    if (dialog != nullptr && (dialog->style & DS_SETFONT) != 0) {
        // The fields after the fixed header vary in length, so the point size can be reached only
        // by walking over them in order. With DS_SETFONT the size comes next, then the face name.
        const WORD* at = reinterpret_cast<const WORD*>(dialog + 1);
        at = SkipNameOrOrdinal(at); // menu
        at = SkipNameOrOrdinal(at); // class
        at = SkipNameOrOrdinal(at); // caption
        const int points = *at++;
        points_ = points;
        HDC screen = GetDC(nullptr);
        // A negative height asks for the character height without internal leading: 8 points at 96
        // dpi give -11.
        const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        font_ = CreateFontW(height, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, reinterpret_cast<const wchar_t*>(at));
    }
    // The face name lies inside the module, so the font is created before this.
    FreeLibrary(module);
    return font_ != nullptr;
}

// Puts the character between two zeros and subtracts its position from that of the zero after it:
// 7 and 14 give 7. The hidden edit control is made once and kept with font_, so Start must have
// loaded the font before the first call.
int Program::CharacterWidth(char c) const {
    // Measured between two digits: an edit control tells no position after its last character.
    if (measure_ == nullptr) {
        measure_ = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 400, 24, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        SendMessageA(measure_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    const char text[] = {'0', c, '0', '\0'};
    SetWindowTextA(measure_, text);
    const int at = static_cast<SHORT>(LOWORD(SendMessageA(measure_, EM_POSFROMCHAR, 1, 0)));
    const int after = static_cast<SHORT>(LOWORD(SendMessageA(measure_, EM_POSFROMCHAR, 2, 0)));
    return after - at;
}
