/* Which fonts and system colours a Wine prefix gives the converter window: the face that an
   8-point "MS Sans Serif" resolves to at the display's DPI, whether it is a bitmap font, its
   height, widths and the dialog base units that follow from it; whether Marlett (the caption
   buttons' symbols) is there; the caption's font; and the colours of the window and control
   backgrounds.
   Built with probe.c: cmake --build --preset win32 --target probe (README.md). */
#include <windows.h>

#include <stdio.h>

static void Face(HDC dc, const char* name, int points) {
    HFONT font = CreateFontA(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                             0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, name);
    HGDIOBJ old = SelectObject(dc, font);
    char face[64] = "";
    TEXTMETRICA tm;
    SIZE all, ruler;
    int w0 = 0, w1 = 0, wcaret = 0, wspace = 0, wminus = 0;
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static const char rulerText[] = "        ^      ^      ^      ^      ^      ^      ^      ^";
    GetTextFaceA(dc, sizeof face, face);
    GetTextMetricsA(dc, &tm);
    GetCharWidth32A(dc, '0', '0', &w0);
    GetCharWidth32A(dc, '1', '1', &w1);
    GetCharWidth32A(dc, '^', '^', &wcaret);
    GetCharWidth32A(dc, ' ', ' ', &wspace);
    GetCharWidth32A(dc, '-', '-', &wminus);
    GetTextExtentPoint32A(dc, letters, 52, &all);
    GetTextExtentPoint32A(dc, rulerText, sizeof rulerText - 1, &ruler);
    /* A ruler period (six spaces and a caret) against a nibble (four digits). */
    printf("%-14s %2dpt -> \"%s\" %s height %ld em %ld (asked %d) | 0:%d 1:%d ^:%d space:%d -:%d | "
           "base units %ld x "
           "%ld | ruler text %ld px, period %+d px\n",
           name, points, face,
           (tm.tmPitchAndFamily & TMPF_TRUETYPE) ? "TrueType"
           : (tm.tmPitchAndFamily & TMPF_VECTOR) ? "vector"
                                                 : "bitmap",
           tm.tmHeight, tm.tmHeight - tm.tmInternalLeading,
           MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), w0, w1, wcaret, wspace, wminus,
           (all.cx / 26 + 1) / 2, tm.tmHeight, ruler.cx, 6 * wspace + wcaret - 4 * w0);
    SelectObject(dc, old);
    DeleteObject(font);
}

static void Marlett(HDC dc) {
    HFONT font =
        CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
    HGDIOBJ old = SelectObject(dc, font);
    char face[64] = "";
    WORD glyphs[3];
    GetTextFaceA(dc, sizeof face, face);
    GetGlyphIndicesA(dc, "01r", 3, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    printf("Marlett -> \"%s\" glyphs of 0 1 r: %u %u %u\n", face, glyphs[0], glyphs[1], glyphs[2]);
    SelectObject(dc, old);
    DeleteObject(font);
}

/* The caption's font as the system parameters give it, and the face and height it resolves to. */
static void Caption(HDC dc) {
    NONCLIENTMETRICSA metrics;
    HFONT font;
    HGDIOBJ old;
    char face[64] = "";
    TEXTMETRICA tm;
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font = CreateFontIndirectA(&metrics.lfCaptionFont);
    old = SelectObject(dc, font);
    GetTextFaceA(dc, sizeof face, face);
    GetTextMetricsA(dc, &tm);
    printf("caption font \"%s\" %ld weight %ld -> \"%s\" height %ld weight %ld\n",
           metrics.lfCaptionFont.lfFaceName, metrics.lfCaptionFont.lfHeight,
           metrics.lfCaptionFont.lfWeight, face, tm.tmHeight, tm.tmWeight);
    SelectObject(dc, old);
    DeleteObject(font);
}

static void Colour(const char* name, int index) {
    DWORD c = GetSysColor(index);
    printf("%-16s %3u %3u %3u\n", name, GetRValue(c), GetGValue(c), GetBValue(c));
}

int main(int argc, char** argv) {
    HDC dc = GetDC(NULL);
    int i;
    printf("LOGPIXELSY %d\n", GetDeviceCaps(dc, LOGPIXELSY));
    Face(dc, "MS Sans Serif", 8);
    Face(dc, "MS Shell Dlg", 8);
    for (i = 1; i < argc; ++i) {
        Face(dc, argv[i], 8);
    }
    Marlett(dc);
    Caption(dc);
    Colour("COLOR_MENU", COLOR_MENU);
    Colour("COLOR_BTNFACE", COLOR_BTNFACE);
    Colour("COLOR_WINDOW", COLOR_WINDOW);
    Colour("COLOR_WINDOWTEXT", COLOR_WINDOWTEXT);
    Colour("COLOR_ACTIVECAPTION", COLOR_ACTIVECAPTION);
    Colour("COLOR_GRADIENTACTIVECAPTION", COLOR_GRADIENTACTIVECAPTION);
    Colour("COLOR_CAPTIONTEXT", COLOR_CAPTIONTEXT);
    Colour("COLOR_INACTIVECAPTION", COLOR_INACTIVECAPTION);
    Colour("COLOR_GRAYTEXT", COLOR_GRAYTEXT);
    Colour("COLOR_HIGHLIGHT", COLOR_HIGHLIGHT);
    ReleaseDC(NULL, dc);
    return 0;
}
