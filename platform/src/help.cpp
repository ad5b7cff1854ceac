// HTML Help: the calls are recorded; no viewer ever opens, so the result is null, as it is on
// the platform when the help file cannot be shown.
#include "platform.h"

#include <htmlhelp.h>

namespace standin {

const std::vector<HelpCall>& HelpCalls() {
    return W().helpCalls;
}

} // namespace standin

HWND WINAPI HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
    standin::W().helpCalls.push_back(
        standin::HelpCall{caller, file ? std::string(file) : std::string(), command, data});
    return nullptr;
}
