// The cell grid and its difference as xterm control sequences (cursor position, SGR).
#include "front/screen.h"

namespace term {

namespace {

// The leading 0 clears whatever was set before, so each sequence states the whole look and nothing
// has to be switched off: Bold with Underline gives "\x1b[0;1;4m".
std::string Sgr(uint8_t attributes) {
    std::string s = "\x1b[0";
    if (attributes & Bold) {
        s += ";1";
    }
    if (attributes & Dim) {
        s += ";2";
    }
    if (attributes & Underline) {
        s += ";4";
    }
    if (attributes & Reverse) {
        s += ";7";
    }
    return s + "m";
}

} // namespace

// The grid is sized from the clamped members, so the class must declare both before cells_.
Screen::Screen(int columns, int rows)
    : columns_(columns > 0 ? columns : 0), rows_(rows > 0 ? rows : 0),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {}

// Writing off the grid is dropped without a word, which lets Write run past the right edge.
void Screen::Put(int column, int row, const std::string& glyph, uint8_t attributes) {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) {
        return;
    }
    Cell& cell = cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                        static_cast<size_t>(column)];
    cell.glyph = glyph;
    cell.attributes = attributes;
}

// Each byte takes one cell, so a multi-byte glyph has to go through Put whole.
void Screen::Write(int column, int row, const std::string& text, uint8_t attributes) {
    for (size_t i = 0; i < text.size(); ++i) {
        Put(column + static_cast<int>(i), row, std::string(1, text[i]), attributes);
    }
}

// Unlike Put, this checks no bounds: the caller must stay inside the grid.
const Cell& Screen::At(int column, int row) const {
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                  static_cast<size_t>(column)];
}

std::string Screen::Line(int row) const {
    std::string line;
    for (int c = 0; c < columns_; ++c) {
        line += At(c, row).glyph;
    }
    const size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

std::string Screen::Difference(const Screen& shown) const {
    // After a size change the old cells no longer match by position, so the terminal is cleared
    // and every cell is compared with a blank one.
    const bool full = shown.columns_ != columns_ || shown.rows_ != rows_;
    std::string out;
    if (full) {
        out += "\x1b[0m\x1b[2J";
    }
    static const Cell Blank;
    uint8_t current = Plain;
    bool attributesKnown = false;
    for (int r = 0; r < rows_; ++r) {
        int cursor = -1; // the column the terminal's cursor stands at in this row, if known
        for (int c = 0; c < columns_; ++c) {
            const Cell& want = At(c, r);
            const Cell& have = full ? Blank : shown.At(c, r);
            if (want == have) {
                continue;
            }
            // Adjacent changes need no move. Positions count from 1: column 4 of row 0 gives
            // "\x1b[1;5H".
            if (cursor != c) {
                out += "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H";
            }
            // The first changed cell sends its attributes even when plain, since the terminal's
            // state is not known here.
            if (!attributesKnown || current != want.attributes) {
                out += Sgr(want.attributes);
                current = want.attributes;
                attributesKnown = true;
            }
            out += want.glyph;
            cursor = c + 1;
        }
    }
    if (attributesKnown && current != Plain) {
        out += "\x1b[0m";
    }
    return out;
}

} // namespace term
