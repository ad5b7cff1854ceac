// Takes the picture for the documentation: the real program in a desktop of the platform, with
// zero filling ticked and a value typed into the signed decimal field, given as a person gives
// them; the window with its frame and caption is saved as a 24-bit BMP.
//
//   e2e_screenshot.exe PROGRAM OUT.bmp VALUE
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "res/resource.h"
#include "res/version.h"
#include "tests/e2e/input.h"
#include "tests/e2e/program.h"

namespace {

const DWORD SettleTimeoutMs = 10000;
// Painting happens when the program's queue is empty, after the input is handled.
const DWORD PaintPauseMs = 700;
// The field that the value is typed into.
const int SignedDecimal = IDC_FIELD_FIRST + 3;

bool SaveBitmap(const RECT& area, const char* path) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);

    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height; // bottom-up, as a BMP file keeps its rows
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * static_cast<size_t>(height));
    const int rows = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (rows != height) {
        return false;
    }

    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                         std::fwrite(&info, sizeof info, 1, out) == 1 &&
                         std::fwrite(pixels.data(), pixels.size(), 1, out) == 1;
    return std::fclose(out) == 0 && written;
}

// Waits up to a second for a state that the program reaches once it has handled an input.
template <typename Reached>
bool WaitFor(Reached reached) {
    for (int i = 0; i < 20; ++i) {
        if (reached()) {
            return true;
        }
        Sleep(50);
    }
    return reached();
}

// Whether the caption is drawn as that of the active window: the top left pixel of its title
// bar, where the caption's colour runs from, in the active caption's colour.
bool CaptionActive(HWND window) {
    TITLEBARINFO bar = {};
    bar.cbSize = sizeof bar;
    if (!GetTitleBarInfo(window, &bar)) {
        return false;
    }
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, bar.rcTitleBar.left, bar.rcTitleBar.top);
    ReleaseDC(nullptr, screen);
    return colour == GetSysColor(COLOR_ACTIVECAPTION);
}

// Makes the window the active one until its caption is drawn so, for up to the settling time. In
// a desktop of its own on a display with no window manager the platform makes the new window the
// foreground window but draws its caption inactive; activated again, from the desktop's window,
// it draws it active.
bool Activate(Program& program) {
    HWND window = program.Dialog();
    std::string error;
    for (DWORD waited = 0; waited < SettleTimeoutMs && !CaptionActive(window); waited += 100) {
        SetForegroundWindow(GetDesktopWindow());
        SetForegroundWindow(window);
        if (!program.Settle(SettleTimeoutMs, error)) {
            return false;
        }
        Sleep(100);
    }
    return CaptionActive(window);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM OUT.bmp VALUE\n", argv[0]);
        return 2;
    }
    char exePath[MAX_PATH];
    GetFullPathNameA(argv[1], MAX_PATH, exePath, nullptr);
    Program program;
    std::string error;
    if (!program.Start(exePath, HookBesideThisProgram(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // In a desktop of its own the platform does not always make a new window the foreground.
    if (!program.BringToFront() || !program.Settle(SettleTimeoutMs, error)) {
        std::fprintf(stderr, "the window does not take input: %s\n", error.c_str());
        return 1;
    }
    if (!Activate(program)) {
        std::fprintf(stderr, "the window's caption is not drawn active\n");
        return 1;
    }

    // Each input is checked for its effect once the program has handled it; a click that the
    // platform lost is given again, and a picture of any other state than the one asked for is
    // not taken.
    HWND dialog = program.Dialog();
    const std::string value = argv[3];
    RECT box;
    GetWindowRect(program.Control(IDC_ZERO_FILL), &box); // the zero-filling box
    const POINT tick = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    bool ticked = false;
    for (int attempt = 0; attempt < 3 && !ticked; ++attempt) {
        input::MouseDown(tick);
        input::MouseUp(tick);
        ticked = program.Settle(SettleTimeoutMs, error) &&
                 WaitFor([&] { return IsDlgButtonChecked(dialog, IDC_ZERO_FILL) == BST_CHECKED; });
    }
    if (!ticked) {
        std::fprintf(stderr, "the click does not tick zero filling %s\n", error.c_str());
        return 1;
    }
    scenario::Key altC;
    altC.virtualKey = 'C';
    altC.alt = true;
    input::Press(altC);
    if (!input::TypeText(value) || !program.Settle(SettleTimeoutMs, error) ||
        !WaitFor([&] { return program.Text(program.Control(SignedDecimal)) == value; })) {
        std::fprintf(stderr, "the signed decimal field does not show %s but %s %s\n", value.c_str(),
                     program.Text(program.Control(SignedDecimal)).c_str(), error.c_str());
        return 1;
    }
    // The pointer goes where it covers nothing of the window.
    RECT window;
    GetWindowRect(dialog, &window);
    input::MouseMove(POINT{window.right + 20, window.bottom + 20});
    if (!program.Settle(SettleTimeoutMs, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Sleep(PaintPauseMs);
    if (GetForegroundWindow() != dialog || !CaptionActive(dialog) ||
        IsDlgButtonChecked(dialog, IDC_ZERO_FILL) != BST_CHECKED ||
        program.Text(program.Control(SignedDecimal)) != value ||
        program.Text(dialog) != VANTREL_TITLE) {
        std::fprintf(stderr, "the window changed before the picture; none is saved\n");
        return 1;
    }
    if (!SaveBitmap(window, argv[2])) {
        std::fprintf(stderr, "cannot save %s\n", argv[2]);
        return 1;
    }
    PostMessageA(program.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
    DWORD exitCode = 0;
    program.WaitForExit(SettleTimeoutMs, exitCode);
    return 0;
}
