// A grid of character cells with attributes, and the shortest output that turns what a terminal
// shows into it: only the cells that changed are written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace term {

enum Attribute : uint8_t { Plain = 0, Bold = 1, Dim = 2, Underline = 4, Reverse = 8 };

struct Cell {
    std::string glyph = " "; // one character, UTF-8
    uint8_t attributes = Plain;
    bool operator==(const Cell& other) const {
        return glyph == other.glyph && attributes == other.attributes;
    }
    bool operator!=(const Cell& other) const { return !(*this == other); }
};

// The cell that shows one character of the program's text, which is in the ANSI code page
// (Windows-1252): with `unicode` the code page's character in UTF-8, a control character (C0,
// DEL, and the five bytes the code page leaves without a character, which stand for C1
// controls) as a visible placeholder; without it ASCII alone, any other byte as '?'.
std::string GlyphOfByte(unsigned char byte, bool unicode);
// The program's text as it may go to the terminal outside the cells (the title, the clipboard):
// each byte as GlyphOfByte shows it.
std::string PrintableText(const std::string& text, bool unicode);
// Whether `glyph` is one printable character in UTF-8: never a control (C0, DEL, C1), nor bytes
// that are no character.
bool IsPrintableGlyph(const std::string& glyph);

class Screen {
  public:
    Screen(int columns, int rows);
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // Writing outside the grid is ignored. A glyph that is not one printable character is
    // written as '?': no cell reaches the terminal as anything but a character.
    void Put(int column, int row, const std::string& glyph, uint8_t attributes = Plain);
    // Each byte of `text` is one cell (ASCII; any other byte is '?').
    void Write(int column, int row, const std::string& text, uint8_t attributes = Plain);
    const Cell& At(int column, int row) const;
    // The glyphs of one row, trailing blanks removed.
    std::string Line(int row) const;

    // The terminal output that changes `shown` into this grid (a full repaint when the sizes
    // differ), leaving the attributes plain.
    std::string Difference(const Screen& shown) const;

  private:
    int columns_;
    int rows_;
    std::vector<Cell> cells_;
};

} // namespace term
