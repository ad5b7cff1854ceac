// The cell grid and its difference as xterm control sequences (cursor position, SGR); the
// characters a cell may hold.
#include "front/term/screen.h"

namespace term {

namespace {

// Starts with parameter 0, which resets all attributes, so the sequence sets the complete state
// whatever was on before: Bold with Reverse gives "\x1b[0;1;7m", and Plain gives "\x1b[0m".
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

// The characters of Windows-1252's bytes 0x80 to 0x9F; 0 where the code page has none.
const uint16_t Windows1252From80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes in one, two or three bytes, so `code` must not exceed 0xFFFF. For example, 0x20AC
// becomes E2 82 AC.
std::string Utf8(uint32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

std::string GlyphOfByte(unsigned char byte, bool unicode) {
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string(1, static_cast<char>(byte));
    }
    if (!unicode) {
        return "?";
    }
    if (byte < 0x20) {
        return Utf8(0x2400u + byte); // the Control Pictures: U+241B for Escape
    }
    if (byte == 0x7F) {
        return Utf8(0x2421); // the symbol for Delete
    }
    if (byte < 0xA0) {
        // The table starts at byte 0x80, so byte 0x85 reads entry 5, U+2026. A zero entry, as for
        // 0x81, becomes the replacement character U+FFFD.
        const uint16_t code = Windows1252From80[byte - 0x80];
        return Utf8(code != 0 ? code : 0xFFFD);
    }
    return Utf8(byte); // Latin-1, as Windows-1252 is from 0xA0 on
}

std::string PrintableText(const std::string& text, bool unicode) {
    std::string out;
    for (unsigned char c : text) {
        out += GlyphOfByte(c, unicode);
    }
    return out;
}

bool IsPrintableGlyph(const std::string& glyph) {
    if (glyph.empty()) {
        return false;
    }
    const unsigned char lead = static_cast<unsigned char>(glyph[0]);
    if (lead < 0x80) {
        return glyph.size() == 1 && lead >= 0x20 && lead != 0x7F;
    }
    size_t length;
    uint32_t code;
    // Leads C0 and C1 could only begin overlong forms of ASCII, and those above F4 only codes past
    // U+10FFFF. They are refused below, as is a continuation byte in first place.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return false;
    }
    // An exact match refuses both a truncated sequence and a second character after the first, and
    // keeps the loop below within the string.
    if (glyph.size() != length) {
        return false;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(glyph[i]);
        if ((c & 0xC0) != 0x80) {
            return false;
        }
        code = code << 6 | (c & 0x3F);
    }
    // Indexed by sequence length: the smallest code that needs that many bytes. E0 80 AF decodes
    // to 0x2F, below 0x800, and is refused as overlong.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= least[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) &&
           !(code >= 0x80 && code <= 0x9F);
}

// A negative size becomes 0 before the casts to size_t, which would otherwise make it huge. The
// cell count uses the members already clamped, so they must stay declared before `cells_`.
Screen::Screen(int columns, int rows)
    : columns_(columns > 0 ? columns : 0), rows_(rows > 0 ? rows : 0),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {}

void Screen::Put(int column, int row, const std::string& glyph, uint8_t attributes) {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) {
        return;
    }
    Cell& cell = cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                        static_cast<size_t>(column)];
    cell.glyph = IsPrintableGlyph(glyph) ? glyph : "?";
    cell.attributes = attributes;
}

void Screen::Write(int column, int row, const std::string& text, uint8_t attributes) {
    for (size_t i = 0; i < text.size(); ++i) {
        // A byte from 0x80 up is no complete UTF-8 character by itself, so Put turns it into '?'.
        Put(column + static_cast<int>(i), row, std::string(1, text[i]), attributes);
    }
}

// Unlike Put, this does not check its arguments: the caller must keep them within the grid.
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

// Walks both grids row by row and writes only the cells that differ, sending a cursor move or an
// attribute change only where the terminal's state does not already fit.
std::string Screen::Difference(const Screen& shown) const {
    const bool full = shown.columns_ != columns_ || shown.rows_ != rows_;
    std::string out;
    if (full) {
        // The attributes are reset before the erase, since a terminal may fill erased cells with
        // the current ones. From here the screen counts as all `Blank`, so plain spaces need no
        // output.
        out += "\x1b[0m\x1b[2J";
    }
    static const Cell Blank;
    uint8_t current = Plain;
    // Until the first SGR is sent, `current` is only an assumption, so the first changed cell
    // sends its attributes even when they are plain.
    bool attributesKnown = false;
    for (int r = 0; r < rows_; ++r) {
        // Unknown again in each row, so the first change in a row gets an explicit position and
        // nothing depends on how the terminal wraps at the right margin.
        int cursor = -1; // the column the terminal's cursor stands at in this row, if known
        for (int c = 0; c < columns_; ++c) {
            const Cell& want = At(c, r);
            const Cell& have = full ? Blank : shown.At(c, r);
            if (want == have) {
                continue;
            }
            // Adjacent changes share one move: for columns 3 and 4 of row 0, "\x1b[1;4H" is sent
            // once, as terminal positions count from 1.
            if (cursor != c) {
                out += "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H";
            }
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
