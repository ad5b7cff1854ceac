// The rulers' tick marks, drawn by the program: the k-th '^' of a ruler's text is centred on the
// boundary after the 4k-th digit of a 32-digit text in the binary field above it.
//
// The platform's static control would lay the ruler text out in its font, which puts the marks
// under the nibbles only where six spaces and a caret are exactly as wide as four digits: the
// template's 8-point font at 96 dpi. At other display scales the platform picks a larger size of
// the font with other proportions, and the marks drift off by a few pixels a nibble. So the
// program draws the marks where the field's own font puts the boundaries. Everything else about
// the control (its text, enabled state, font and clicks) stays the platform's.
#include "window/window.h"

#include "state/state.h"

namespace {

const int MarkCount = 8;
// A nibble of the binary field: a mark stands after each of the 8 nibbles of a 32-digit text. The
// platform adds up the characters' advances (no kerning), so k nibbles are k times as wide.
const char Nibble[] = "0000";
// The ruler text: 58 characters.
const int RulerTextSize = 64;

// Paints the ruler as the platform's static control paints its text, but with each mark placed by
// the field's font.
void PaintRuler(HWND ruler) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(ruler, &paint);
    if (dc == nullptr) {
        return;
    }
    HWND field = State.valueEdits[ruler == State.signedRuler ? 5 : 2];
    RECT client;
    GetClientRect(ruler, &client);
    // What a static control does: the parent chooses the colours and the background brush.
    HBRUSH background = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(ruler), WM_CTLCOLORSTATIC,
                                                              reinterpret_cast<WPARAM>(dc),
                                                              reinterpret_cast<LPARAM>(ruler)));
    FillRect(dc, &client, background);
    if (!IsWindowEnabled(ruler)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(dc, TRANSPARENT);

    // Where the field's first digit stands, in the ruler's coordinates, wherever the ruler stands:
    // while the signed ruler is moved for a negative value, the digits start after the minus sign,
    // which is as wide as the move only in the template's font at 96 dpi.
    RECT text = {};
    SendMessageA(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    POINT start = {text.left, 0};
    MapWindowPoints(field, ruler, &start, 1);

    HGDIOBJ original =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(field, WM_GETFONT, 0, 0)));
    SIZE nibble = {};
    GetTextExtentPoint32A(dc, Nibble, sizeof Nibble - 1, &nibble);
    if (ruler == State.signedRuler && State.rulerShifted) {
        SIZE minus = {};
        GetTextExtentPoint32A(dc, "-", 1, &minus);
        start.x += minus.cx;
    }
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(ruler, WM_GETFONT, 0, 0)));

    char marks[RulerTextSize];
    const int length = GetWindowTextA(ruler, marks, RulerTextSize);
    // Each mark in its turn, one nibble further on.
    int boundary = start.x;
    int mark = 0;
    for (int i = 0; i < length && mark < MarkCount; ++i) {
        if (marks[i] == ' ') {
            continue;
        }
        boundary += nibble.cx;
        ++mark;
        SIZE width = {};
        GetTextExtentPoint32A(dc, &marks[i], 1, &width);
        TextOutA(dc, boundary - width.cx / 2, 0, &marks[i], 1);
    }
    SelectObject(dc, original);
    EndPaint(ruler, &paint);
}

LRESULT CALLBACK RulerProc(HWND ruler, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintRuler(ruler);
        return 0;
    }
    const LRESULT result = CallWindowProcA(reinterpret_cast<WNDPROC>(State.staticProcedure), ruler,
                                           message, wParam, lParam);
    // The platform's static control may paint its text at once when it is enabled, disabled or
    // given a text or a font, outside WM_PAINT; the marks are painted again over it.
    if (message == WM_ENABLE || message == WM_SETTEXT || message == WM_SETFONT) {
        InvalidateRect(ruler, nullptr, FALSE);
    }
    return result;
}

} // namespace

void DrawRulerMarks(HWND ruler) {
    const LONG_PTR previous =
        SetWindowLongPtrA(ruler, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RulerProc));
    if (previous != 0) {
        State.staticProcedure = previous;
    }
}
