// HTML Help: the calls are recorded; the viewer of a topic is taken as opened and closed again at
// once, so the result is null: no viewer is left to name. The component that provides it,
// hhctrl.ocx, is found only by its full path in the system folder, as a program should load it.
#include "platform.h"

#include <htmlhelp.h>

#include <cstring>
#include <strings.h>

namespace {

const char SystemFolder[] = "C:\\windows\\system32";
const char HelpComponentPath[] = "C:\\windows\\system32\\hhctrl.ocx";

// The handle of the loaded help component: any address that is no other module's.
char helpComponentTag;

HMODULE HelpComponent() {
    return reinterpret_cast<HMODULE>(&helpComponentTag);
}

} // namespace

namespace standin {

const std::vector<HelpCall>& HelpCalls() {
    return W().helpCalls;
}

const std::vector<LibraryLoad>& LibraryLoads() {
    return W().libraryLoads;
}

void SetLibrarySearchFlags(bool known) {
    W().librarySearchFlags = known;
}

} // namespace standin

HWND WINAPI HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
    standin::W().helpCalls.push_back(
        standin::HelpCall{caller, file ? std::string(file) : std::string(), command, data});
    // On the platform the viewer of a topic is a window of its own that takes the foreground;
    // a person reads and closes it, and the window that was active is activated again. A window
    // that leaves WM_ACTIVATE to DefWindowProcA then has the focus itself, not the control that
    // had it before.
    if (command == HH_DISPLAY_TOPIC && file != nullptr) {
        standin::ActivateAgain();
    }
    return nullptr;
}

// As on the platform: the length without the terminator, or the size needed when it does not fit.
UINT WINAPI GetSystemDirectoryA(LPSTR buffer, UINT size) {
    const UINT length = static_cast<UINT>(sizeof SystemFolder - 1);
    if (buffer == nullptr || size <= length) {
        return length + 1;
    }
    std::memcpy(buffer, SystemFolder, sizeof SystemFolder);
    return length;
}

// Only the help component by its full path loads; a bare name would search folders that a
// program should not trust, and the stand-in refuses it so that tests notice.
namespace {

HMODULE Load(LPCSTR path, DWORD flags, bool extended) {
    HMODULE module = nullptr;
    if (path != nullptr && strcasecmp(path, HelpComponentPath) == 0) {
        module = HelpComponent();
    }
    standin::W().libraryLoads.push_back(standin::LibraryLoad{
        path ? std::string(path) : std::string(), flags, extended, module != nullptr});
    return module;
}

} // namespace

HMODULE WINAPI LoadLibraryA(LPCSTR path) {
    return Load(path, 0, false);
}

// The LOAD_LIBRARY_SEARCH_ flags, where the platform knows them, choose the folders of the
// library's dependencies; the library itself is still found by the path.
HMODULE WINAPI LoadLibraryExA(LPCSTR path, HANDLE file, DWORD flags) {
    const DWORD searchFlags = 0x00001F00;
    if (file != nullptr || ((flags & searchFlags) != 0 && !standin::W().librarySearchFlags)) {
        standin::W().libraryLoads.push_back(
            standin::LibraryLoad{path ? std::string(path) : std::string(), flags, true, false});
        return nullptr;
    }
    return Load(path, flags, true);
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
    if (module == HelpComponent() && name != nullptr && std::strcmp(name, "HtmlHelpA") == 0) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(HtmlHelpA));
    }
    if (module == standin::UserModule() && name != nullptr &&
        std::strcmp(name, "GetDpiForWindow") == 0) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(GetDpiForWindow));
    }
    return nullptr;
}
