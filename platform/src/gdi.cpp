// Drawing, on a platform without a display device. Unless drawing is recorded, BeginPaint gives
// no device context, and each call on a device context fails as the platform's own calls fail
// on one that is not valid: the front ends draw the window from its tree. With drawing recorded
// (standin::RecordDrawing), BeginPaint gives a device context that draws nowhere: it measures
// text in the dialog font, keeps the text colour and the background mode as a device context
// does, and records each text drawn. The system colours are Windows' defaults.
#include "platform.h"

namespace {

// The device context of a painting in progress, null for any other handle.
standin::PaintContext* Context(HDC dc) {
    auto& contexts = standin::W().paintContexts;
    const auto found = contexts.find(reinterpret_cast<uintptr_t>(dc));
    return found == contexts.end() ? nullptr : &found->second;
}

// The height of a line of the dialog font: 8 points at 96 dpi.
const LONG FontHeight = 13;

} // namespace

namespace standin {

void RecordDrawing(bool on) {
    W().recordDrawing = on;
}

const std::vector<DrawnText>& DrawnTexts() {
    return W().drawn;
}

} // namespace standin

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    if (!paint) {
        return nullptr;
    }
    *paint = PAINTSTRUCT{};
    if (!standin::Find(hwnd)) {
        return nullptr;
    }
    GetClientRect(hwnd, &paint->rcPaint);
    if (!standin::W().recordDrawing) {
        return nullptr;
    }
    HDC dc = reinterpret_cast<HDC>(standin::NewHandle());
    standin::W().paintContexts[reinterpret_cast<uintptr_t>(dc)] = standin::PaintContext{hwnd};
    paint->hdc = dc;
    return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (paint) {
        standin::W().paintContexts.erase(reinterpret_cast<uintptr_t>(paint->hdc));
    }
    return standin::Find(hwnd) != nullptr && paint != nullptr;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    return standin::Find(hwnd) != nullptr;
}

DWORD WINAPI GetSysColor(int index) {
    switch (index) {
        case COLOR_MENU:
        case COLOR_BTNFACE:
            return 0xF0F0F0;
        case COLOR_WINDOW:
            return 0xFFFFFF;
        case COLOR_GRAYTEXT:
            return 0x6D6D6D;
        default:
            return 0;
    }
}

// The stand-in has one font and no other drawing objects: there is none to select.
HGDIOBJ WINAPI SelectObject(HDC, HGDIOBJ) {
    return nullptr;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour) {
    standin::PaintContext* c = Context(dc);
    if (!c) {
        return CLR_INVALID;
    }
    const COLORREF previous = c->textColour;
    c->textColour = colour;
    return previous;
}

int WINAPI SetBkMode(HDC dc, int mode) {
    standin::PaintContext* c = Context(dc);
    if (!c || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    const int previous = c->backgroundMode;
    c->backgroundMode = mode;
    return previous;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH) {
    return Context(dc) != nullptr && rect != nullptr;
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    standin::PaintContext* c = Context(dc);
    if (!c || !text || count < 0) {
        return FALSE;
    }
    standin::W().drawn.push_back(standin::DrawnText{
        c->window, x, y, std::string(text, static_cast<size_t>(count)), c->textColour});
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
    if (!Context(dc) || !text || count < 0 || !size) {
        return FALSE;
    }
    size->cx = standin::TextWidth(std::string(text, static_cast<size_t>(count)),
                                  static_cast<size_t>(count));
    size->cy = FontHeight;
    return TRUE;
}
