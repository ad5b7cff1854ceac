// The window's look, measured in the running program: the icons its class gives the platform;
// the text of a check box's label at the size of the template's font at the display's scale, as
// the frame is;
// the help viewer that Alt+p opens;
// the rulers' marks in the grey of disabled text until zero filling is on and in the colour of
// text after; every tick mark of the two rulers under a nibble boundary of its binary field
// (within a pixel), with a positive and with a negative value, and again once the window has
// painted itself afresh; and the dialog and its static controls painting the same background
// colour.
//
//   e2e_look.exe PROGRAM
//
// With 0 typed and zero filling on, the binary fields hold 32 digits (a minus sign in front of the
// signed one for a negative value). A mark's place is the middle of the screen columns it paints
// in its ruler; a boundary's place is the left edge of the digit that follows it (for the last,
// the right edge of the last digit) from EM_POSFROMCHAR.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e/input.h"
#include "tests/e2e/marker.h"
#include "tests/e2e/program.h"

namespace {

const DWORD SettleTimeoutMs = 10000;
const DWORD PaintPauseMs = 700;
const DWORD ReadTimeoutMs = 2000;
const int Tolerance = 1;

// The fields typed into and measured, by their place in the window.
const int UnsignedBinary = IDC_FIELD_FIRST + 2;
const int SignedDecimal = IDC_FIELD_FIRST + 3;
const int SignedBinary = IDC_FIELD_FIRST + 5;

// The screen x of the boundary before character `index` of an edit control.
int BoundaryX(const Program& program, HWND edit, const std::string& text, int index) {
    const int length = static_cast<int>(text.size());
    const int at = index < length ? index : length - 1;
    DWORD_PTR packed = 0;
    SendMessageTimeoutA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(at), 0, SMTO_NORMAL,
                        ReadTimeoutMs, &packed);
    POINT p = {static_cast<short>(LOWORD(packed)), 0};
    ClientToScreen(edit, &p);
    return index < length ? p.x : p.x + program.CharacterWidth(text[length - 1]);
}

// The marks a ruler shows on the screen: each run of screen columns where some pixel of the
// ruler's client area differs from its bottom right one, as the run's first and last column.
struct Mark {
    int first;
    int last;
};

std::vector<Mark> PaintedMarks(HWND ruler) {
    RECT client;
    GetClientRect(ruler, &client);
    POINT origin = {0, 0};
    ClientToScreen(ruler, &origin);
    HDC screen = GetDC(nullptr);
    const COLORREF background =
        GetPixel(screen, origin.x + client.right - 1, origin.y + client.bottom - 1);
    std::vector<Mark> marks;
    bool inMark = false;
    for (int x = 0; x < client.right; ++x) {
        bool ink = false;
        for (int y = 0; y < client.bottom && !ink; ++y) {
            ink = GetPixel(screen, origin.x + x, origin.y + y) != background;
        }
        if (ink && !inMark) {
            marks.push_back(Mark{origin.x + x, origin.x + x});
        } else if (ink) {
            marks.back().last = origin.x + x;
        }
        inMark = ink;
    }
    ReleaseDC(nullptr, screen);
    return marks;
}

int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// The colour of a ruler's marks: of the pixels of its client area, the one farthest from its
// bottom right one, the background.
COLORREF InkColour(HWND ruler) {
    RECT client;
    GetClientRect(ruler, &client);
    POINT origin = {0, 0};
    ClientToScreen(ruler, &origin);
    HDC screen = GetDC(nullptr);
    const COLORREF background =
        GetPixel(screen, origin.x + client.right - 1, origin.y + client.bottom - 1);
    COLORREF ink = background;
    for (int x = 0; x < client.right; ++x) {
        for (int y = 0; y < client.bottom; ++y) {
            const COLORREF pixel = GetPixel(screen, origin.x + x, origin.y + y);
            if (Distance(pixel, background) > Distance(ink, background)) {
                ink = pixel;
            }
        }
    }
    ReleaseDC(nullptr, screen);
    return ink;
}

// Prints the colour of a ruler's marks; false when it is not the system colour expected.
bool CheckInk(const Program& program, const char* name, int rulerId, int systemColour) {
    const COLORREF ink = InkColour(program.Control(rulerId));
    const COLORREF expected = GetSysColor(systemColour);
    const bool ok = ink == expected;
    std::printf("  %-30s %u %u %u%s\n", name, GetRValue(ink), GetGValue(ink), GetBValue(ink),
                ok ? "" : "  FAIL");
    return ok;
}

// Prints each painted mark's distance from its boundary, in pixels, from the middle of the
// mark's columns to the left edge of the digit that follows the boundary (for the last, the right
// edge of the last digit); false when one is farther than the tolerance or a mark is missing.
bool CheckRuler(const Program& program, const char* name, int rulerId, int fieldId) {
    HWND field = program.Control(fieldId);
    const std::string digits = program.Text(field);
    const int first = !digits.empty() && digits[0] == '-' ? 1 : 0;
    const std::vector<Mark> marks = PaintedMarks(program.Control(rulerId));
    bool ok = marks.size() == 8 && digits.size() == static_cast<size_t>(first + 32);
    std::printf("  %-30s", name);
    for (size_t mark = 0; mark < marks.size(); ++mark) {
        const int boundary =
            BoundaryX(program, field, digits, first + 4 * static_cast<int>(mark + 1));
        // In half pixels, so that a mark of an even number of columns has a middle.
        const int off = marks[mark].first + marks[mark].last - 2 * boundary;
        std::printf(" %+.1f", off / 2.0);
        ok = ok && std::abs(off) <= 2 * Tolerance;
    }
    std::printf("  (%d marks, %d digits)%s\n", static_cast<int>(marks.size()),
                static_cast<int>(digits.size()) - first, ok ? "" : "  off");
    return ok;
}

COLORREF PixelAt(POINT screen) {
    HDC dc = GetDC(nullptr);
    const COLORREF colour = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    return colour;
}

struct StaticControls {
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectStatic(HWND child, LPARAM found) {
    char name[16] = "";
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Static") == 0) {
        reinterpret_cast<StaticControls*>(found)->windows.push_back(child);
    }
    return TRUE;
}

// The dialog's background just inside its bottom left corner, where no control lies, against a
// point of each static control that its text does not cover: the bottom right corner of its
// client area.
bool CheckBackgrounds(const Program& program) {
    RECT client;
    GetClientRect(program.Dialog(), &client);
    POINT corner = {1, client.bottom - 2};
    ClientToScreen(program.Dialog(), &corner);
    const COLORREF dialog = PixelAt(corner);
    std::printf("  dialog background %u %u %u\n", GetRValue(dialog), GetGValue(dialog),
                GetBValue(dialog));
    StaticControls statics;
    EnumChildWindows(program.Dialog(), CollectStatic, reinterpret_cast<LPARAM>(&statics));
    bool ok = !statics.windows.empty();
    for (HWND control : statics.windows) {
        RECT r;
        GetClientRect(control, &r);
        POINT inside = {r.right - 1, r.bottom - 1};
        ClientToScreen(control, &inside);
        const COLORREF colour = PixelAt(inside);
        if (colour != dialog) {
            std::printf("  static \"%s\" paints %u %u %u  FAIL\n", program.Text(control).c_str(),
                        GetRValue(colour), GetGValue(colour), GetBValue(colour));
            ok = false;
        }
    }
    std::printf("  %d static controls%s\n", static_cast<int>(statics.windows.size()),
                ok ? " paint the dialog's background" : "");
    return ok;
}

struct IconSize {
    int width;
    int height;
    bool found;
};

IconSize ReadIconProperty(HWND window, const char* property) {
    const uintptr_t packed = reinterpret_cast<uintptr_t>(GetPropA(window, property));
    return IconSize{static_cast<int>(packed & 0xFFF), static_cast<int>(packed >> 12 & 0xFFF),
                    (packed >> 24 & 1) != 0};
}

// The icons that the window's class gives the platform for the caption, the task bar and the
// task switcher: the large image at the platform's icon size, the small one at 16 by 16.
bool CheckClassIcons(Program& program) {
    PostMessageA(program.Dialog(), RegisterWindowMessageA(ClassIconsQuestion), 0, 0);
    std::string error;
    if (!program.Settle(SettleTimeoutMs, error)) {
        std::printf("  class icons: %s\n", error.c_str());
        return false;
    }
    const IconSize large = ReadIconProperty(program.Dialog(), LargeIconProperty);
    const IconSize small = ReadIconProperty(program.Dialog(), SmallIconProperty);
    const bool ok = large.found && large.width == GetSystemMetrics(SM_CXICON) &&
                    large.height == GetSystemMetrics(SM_CYICON) && small.found &&
                    small.width == 16 && small.height == 16;
    std::printf("  large %dx%d, small %dx%d, the platform's icon size %dx%d%s\n", large.width,
                large.height, small.width, small.height, GetSystemMetrics(SM_CXICON),
                GetSystemMetrics(SM_CYICON), ok ? "" : "  FAIL");
    return ok;
}

// The font a check box draws its label in, as the program's process reads it: its height less
// its internal leading is the template's point size at the display's scale, within a pixel, so
// that the text keeps its size beside the box, the caption and the buttons, which the platform
// scales too.
bool CheckTextSize(Program& program) {
    HWND box = program.Control(IDC_ZERO_FILL);
    RemovePropA(box, FontProperty);
    PostMessageA(box, RegisterWindowMessageA(FontQuestion), 0, 0);
    std::string error;
    if (!program.Settle(SettleTimeoutMs, error)) {
        std::printf("  text size: %s\n", error.c_str());
        return false;
    }
    const uintptr_t packed = reinterpret_cast<uintptr_t>(GetPropA(box, FontProperty));
    const int em = static_cast<int>(packed & 0xFFF);
    const int height = static_cast<int>(packed >> 12 & 0xFFF);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int expected = MulDiv(program.TemplatePoints(), dpi, 72);
    const bool ok = (packed >> 24 & 1) != 0 && std::abs(em - expected) <= Tolerance;
    std::printf("  %d dpi: the label's font %d pixels (%d with its leading), %d points are %d; "
                "the caption %d%s\n",
                dpi, em, height, program.TemplatePoints(), expected, GetSystemMetrics(SM_CYCAPTION),
                ok ? "" : "  FAIL");
    return ok;
}

// Gives an input, then waits until `done` holds once the program has handled it; gives it again
// up to `attempts` times when it had no effect (an input the platform lost).
template <typename Done>
bool GiveAndWait(Program& program, int attempts, void (*give)(), Done done, const char* what) {
    std::string error;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        give();
        if (!program.Settle(SettleTimeoutMs, error)) {
            std::printf("  %s: %s\n", what, error.c_str());
            return false;
        }
        for (int i = 0; i < 20 && !done(); ++i) {
            Sleep(50);
        }
        if (done()) {
            return true;
        }
    }
    std::printf("  %s: no effect\n", what);
    return false;
}

void PressAlt(char key) {
    scenario::Key k;
    k.virtualKey = static_cast<UINT>(key);
    k.alt = true;
    input::Press(k);
}

// Selects the whole text of the field with the focus: Home, then Shift+End.
void SelectAll() {
    scenario::Key home;
    home.virtualKey = VK_HOME;
    input::Press(home);
    scenario::Key end;
    end.virtualKey = VK_END;
    end.shift = true;
    input::Press(end);
}

// Alt+p, as the Help button: the platform's help viewer opens on the help file beside the program
// (it opens no window when it cannot read the file), and its caption is the file's title.
bool CheckHelp(Program& program) {
    std::string error;
    if (!program.BringToFront()) {
        std::printf("  the converter window is not the foreground window\n");
        return false;
    }
    PressAlt('P');
    if (!program.Settle(SettleTimeoutMs, error)) {
        std::printf("  %s\n", error.c_str());
        return false;
    }
    HWND viewer = program.FindWindowOfClass("HH Parent");
    if (viewer == nullptr) {
        std::printf("  no help viewer opened  FAIL\n");
        return false;
    }
    const std::string title = program.Text(viewer);
    std::printf("  the help viewer shows \"%s\"%s\n", title.c_str(), title.empty() ? "  FAIL" : "");
    PostMessageA(viewer, WM_CLOSE, 0, 0);
    return !title.empty();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    setvbuf(stdout, nullptr, _IONBF, 0);
    char exePath[MAX_PATH];
    GetFullPathNameA(argv[1], MAX_PATH, exePath, nullptr);
    Program program;
    std::string error;
    if (!program.Start(exePath, HookBesideThisProgram(), error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    if (!program.BringToFront() || !program.Settle(SettleTimeoutMs, error)) {
        std::printf("the window does not take input: %s\n", error.c_str());
        return 1;
    }
    HWND dialog = program.Dialog();
    std::printf("class icons:\n");
    bool icons = CheckClassIcons(program);
    std::printf("text size:\n");
    const bool textSize = CheckTextSize(program);
    // The fields are empty at start-up: a value first, then zero filling fills them to 32 digits.
    bool ok = GiveAndWait(
        program, 1,
        [] {
            PressAlt('D');
            input::TypeText("0");
        },
        [&] { return program.Text(program.Control(SignedBinary)) == "0"; }, "typing 0");
    // The rulers are disabled until zero filling is on, and show it in their colour.
    bool colours = true;
    if (ok) {
        Sleep(PaintPauseMs);
        std::printf("ruler colours:\n");
        colours = CheckInk(program, "unsigned, disabled", IDC_UNSIGNED_RULER, COLOR_GRAYTEXT);
        colours =
            CheckInk(program, "signed, disabled", IDC_SIGNED_RULER, COLOR_GRAYTEXT) && colours;
    }
    ok = ok && GiveAndWait(
                   program, 3, [] { PressAlt('Z'); },
                   [&] { return IsDlgButtonChecked(dialog, IDC_ZERO_FILL) == BST_CHECKED; },
                   "zero filling");
    if (ok) {
        Sleep(PaintPauseMs);
        colours =
            CheckInk(program, "unsigned, enabled", IDC_UNSIGNED_RULER, COLOR_WINDOWTEXT) && colours;
        colours =
            CheckInk(program, "signed, enabled", IDC_SIGNED_RULER, COLOR_WINDOWTEXT) && colours;
    }
    if (ok) {
        std::printf("ruler marks from nibble boundaries, in pixels:\n");
        bool rulers = CheckRuler(program, "unsigned, 0", IDC_UNSIGNED_RULER, UnsignedBinary);
        rulers = CheckRuler(program, "signed, 0", IDC_SIGNED_RULER, SignedBinary) && rulers;
        ok = GiveAndWait(
                 program, 1,
                 [] {
                     PressAlt('C');
                     SelectAll();
                     input::TypeText("-1");
                 },
                 [&] { return program.Text(program.Control(SignedDecimal)) == "-1"; },
                 "typing -1") &&
             ok;
        if (ok) {
            Sleep(PaintPauseMs);
            rulers =
                CheckRuler(program, "unsigned, 4294967295", IDC_UNSIGNED_RULER, UnsignedBinary) &&
                rulers;
            rulers =
                CheckRuler(program, "signed, -1 (ruler moved)", IDC_SIGNED_RULER, SignedBinary) &&
                rulers;
            // The platform may move a window's picture with it rather than have it painted
            // again; the marks must also stand right when the ruler paints itself afresh, as it
            // does when the window has been covered.
            RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            if (program.Settle(SettleTimeoutMs, error)) {
                Sleep(PaintPauseMs);
                rulers = CheckRuler(program, "signed, -1, painted again", IDC_SIGNED_RULER,
                                    SignedBinary) &&
                         rulers;
            } else {
                std::printf("  painting again: %s\n", error.c_str());
                rulers = false;
            }
        }
        ok = ok && rulers;
    }
    RECT window;
    GetWindowRect(dialog, &window);
    input::MouseMove(POINT{window.right + 20, window.bottom + 20});
    if (program.Settle(SettleTimeoutMs, error)) {
        Sleep(PaintPauseMs);
        std::printf("background colours:\n");
        ok = CheckBackgrounds(program) && ok;
    } else {
        std::printf("%s\n", error.c_str());
        ok = false;
    }
    std::printf("help:\n");
    ok = CheckHelp(program) && ok && colours && icons && textSize;
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    DWORD exitCode = 0;
    program.WaitForExit(SettleTimeoutMs, exitCode);
    std::printf("look: %s\n", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}
