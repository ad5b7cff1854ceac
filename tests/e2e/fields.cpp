// Reads the value fields of a converter window that another process started: the test of the
// desktop package (scripts/test-package) starts the program through its launcher, types with the
// X server's own input, and reads here what the window shows, from outside through WM_GETTEXT.
//
//   e2e_fields.exe CAPTION [TEXT...]
//
// Prints the six fields of the visible converter window with that caption, one a line in field
// order. With texts, first waits until the fields show them (the typed keys may still be on
// their way to the program), for at most half a minute. Exits with 1 when there is no such
// window, or when the fields never showed the texts.
#include <windows.h>

#include <cstdio>
#include <string>

#include "res/resource.h"

namespace {

const int Fields = 6;
const int Tries = 300;
const DWORD TryMs = 100;
const DWORD ReadTimeoutMs = 5000;

bool Read(HWND window, std::string (&texts)[Fields]) {
    for (int i = 0; i < Fields; ++i) {
        char text[256] = "";
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutA(GetDlgItem(window, IDC_FIELD_FIRST + i), WM_GETTEXT, sizeof text,
                                 reinterpret_cast<LPARAM>(text), SMTO_NORMAL, ReadTimeoutMs,
                                 &length)) {
            return false;
        }
        texts[i] = text;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 2 + Fields) {
        std::fprintf(stderr, "usage: e2e_fields.exe CAPTION [TEXT x %d]\n", Fields);
        return 2;
    }
    const HWND window = FindWindowA("DialogClass", argv[1]);
    if (window == nullptr || !IsWindowVisible(window)) {
        std::fprintf(stderr, "no converter window \"%s\"\n", argv[1]);
        return 1;
    }
    std::string texts[Fields];
    bool shown = false;
    for (int attempt = 0; attempt < Tries && !shown; ++attempt) {
        if (attempt > 0) {
            Sleep(TryMs);
        }
        if (!Read(window, texts)) {
            std::fprintf(stderr, "the window did not answer\n");
            return 1;
        }
        shown = true;
        for (int i = 0; i < Fields && argc > 2; ++i) {
            shown = shown && texts[i] == argv[2 + i];
        }
    }
    for (const std::string& text : texts) {
        std::printf("%s\n", text.c_str());
    }
    return shown ? 0 : 1;
}
