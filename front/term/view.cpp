// Layout, picture and hit test of the window in character cells. A cell is 4 x 8 dialog units:
// with the stand-in's base units that is 6 x 13 pixels, and 6 pixels is also the width of an
// edit control's character, so a field shows one character a cell.
#include "front/term/view.h"

#include <standin.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace term {

namespace {

const int CellWidth = 6;   // pixels
const int CellHeight = 13; // pixels

// Advances of the window's 8-point font that the ruler's alignment rests on: the ruler text is
// spaces and carets, the binary fields hold digits and a leading minus sign.
const int SpaceAdvance = 3;
// A tick stands under the middle of its caret, so TickColumns adds half of this, 3 pixels, to the
// caret's left edge.
const int CaretAdvance = 6;
const int MinusAdvance = 3;
// Used for each character of a field but the minus sign, whatever it is, and for the empty places
// past the end of the text.
const int DigitAdvance = standin::EditCharWidth;
// A field's first character starts this far right of the field's left edge.
const int FieldTextLeft = standin::BorderWidth + standin::EditTextLeft;

// One string for each cell of a frame and for a list's arrow. They are strings and not single
// chars because a box-drawing character needs more than one byte.
struct Glyphs {
    const char* horizontal;
    const char* vertical;
    const char* topLeft;
    const char* topRight;
    const char* bottomLeft;
    const char* bottomRight;
    const char* arrow;
};
// The values follow the order of the members in Glyphs. Painter keeps a reference to one of these
// two tables, so they have to outlive it.
const Glyphs UnicodeGlyphs = {"\u2500", "\u2502", "\u250c", "\u2510", "\u2514", "\u2518", "\u25bc"};
const Glyphs AsciiGlyphs = {"-", "|", "+", "+", "+", "+", "v"};

// The child's rectangle comes in screen pixels; taking off the screen position of the dialog's
// client corner makes it relative to the dialog. A child at 110 in a dialog whose client area
// starts at 100 gets left 10.
RECT ClientRectOf(HWND dialog, HWND child) {
    RECT r = standin::WindowRect(child);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

// At least one caret and nothing but carets and blanks: "  ^ ^" is a ruler, while an empty or
// blank text and "^1" are not.
bool IsRulerText(const std::string& text) {
    return text.find('^') != std::string::npos && text.find_first_not_of(" ^") == std::string::npos;
}

// Changes only the ASCII letters, whatever the locale; other bytes stay as they are. LayOut needs
// it to compare class names without regard to case.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// To the nearest whole cell, a half going up, for sizes that are not negative: with 6 pixels to a
// cell, 44 pixels give 7 and 45 give 8.
int Rounded(int pixels, int cell) {
    return (pixels + cell / 2) / cell;
}

// A mouse message carries each coordinate in 16 bits: a point further off is given at the edge
// of that range, so that it never wraps round into a control.
LONG MessageCoordinate(long long pixels) {
    // The sum arrives as long long, so it is still exact when it is cut: 40000 becomes 32767 and
    // not a negative coordinate.
    return static_cast<LONG>(std::clamp<long long>(pixels, INT16_MIN, INT16_MAX));
}

// Positions in a field's text as far as a drag may reach: more than any field holds, and few
// enough that the point stays within a mouse message's range.
const int MaxFieldPosition = 4096;

// A control while it is being laid out. The pixel rectangle and the border decide columns and
// spacing in LayOut; only `item` goes on into the Layout.
struct Placed {
    Item item;
    RECT rect;
    bool bordered;
    size_t order;
};

} // namespace

// The mark's index counts characters of the result, so it can be used as a cell offset. "&Save &&
// E&xit" gives "Save & Exit" and 0: the first mark wins and a doubled '&' stays as one. `mnemonic`
// must not be null.
std::string WithoutMnemonic(const std::string& text, int* mnemonic) {
    std::string out;
    *mnemonic = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone '&' at the very end has no letter to mark, so it is kept as text.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && *mnemonic < 0) {
                *mnemonic = static_cast<int>(out.size());
            }
        }
        out += text[i];
    }
    return out;
}

// Walks the ruler text once, adding up pixel advances, and for each caret walks the field's text
// to find the character under it. With `offset` equal to FieldTextLeft and digits 6 pixels wide, "
// ^" has its centre at 9: under "123" that is column 1, under "-12" column 2, as the minus sign is
// narrower in the window but takes a full cell here.
std::vector<int> TickColumns(const std::string& rulerText, const std::string& fieldText,
                             int offset) {
    std::vector<int> columns;
    int left = 0;
    for (char c : rulerText) {
        if (c == '^') {
            // The caret's middle, measured from the left edge of the field's first character. It
            // can be negative when the ruler starts further left; the column is then 0.
            const int centre = offset + left + CaretAdvance / 2 - FieldTextLeft;
            int position = 0;
            int index = 0;
            for (; index < static_cast<int>(fieldText.size()); ++index) {
                const int advance =
                    fieldText[static_cast<size_t>(index)] == '-' ? MinusAdvance : DigitAdvance;
                if (centre < position + advance) {
                    break;
                }
                position += advance;
            }
            // The loop ran out, so the tick lies past the text and the rest is counted in digit
            // widths. In an empty field a centre of 9 gives 9 / 6 = 1. The second test keeps a
            // negative centre in an empty field from giving a negative column.
            if (index == static_cast<int>(fieldText.size()) && centre >= position) {
                index += (centre - position) / DigitAdvance;
            }
            columns.push_back(index);
        }
        left += c == '^' ? CaretAdvance : SpaceAdvance;
    }
    return columns;
}

// Works in passes, each resting on the one before: kind, row and width of each visible child; then
// columns from left to right; then rulers and frames, which depend on the final columns of other
// controls; last the order for painting.
Layout LayOut(HWND window) {
    Layout layout;
    const RECT client = standin::ClientRect(window);
    std::vector<Placed> placed;
    std::vector<std::pair<HWND, RECT>> fields;
    const std::vector<HWND> children = standin::Children(window);
    // The fields are gathered ahead of the main loop so that a ruler finds its field even when it
    // comes before it among the children.
    for (HWND child : children) {
        if (Upper(standin::ClassName(child)) == "EDIT") {
            fields.emplace_back(child, ClientRectOf(window, child));
        }
    }
    for (size_t order = 0; order < children.size(); ++order) {
        HWND child = children[order];
        // A hidden child gets no item, so it is neither painted nor found by TargetAt.
        if (!standin::Visible(child)) {
            continue;
        }
        const std::string className = Upper(standin::ClassName(child));
        const DWORD style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        const RECT rect = ClientRectOf(window, child);
        const int pixelWidth = rect.right - rect.left;
        int mnemonic;
        // Widths below count this text, without the '&' marks, since that is what Paint puts into
        // the cells.
        const std::string text = WithoutMnemonic(standin::Text(child), &mnemonic);
        Placed p{Item{}, rect, false, order};
        p.item.window = child;
        if (className == "EDIT") {
            p.item.kind = Item::Field;
            const RECT inside = standin::ClientRect(child);
            // Whole characters that fit between the text margins on both sides; a control narrower
            // than its margins gets 0, not a negative count. The width adds two cells for the
            // brackets that Paint draws around the text.
            p.item.capacity =
                std::max(0, static_cast<int>(inside.right) - 2 * standin::EditTextLeft) /
                standin::EditCharWidth;
            p.item.width = p.item.capacity + 2;
            p.bordered = true;
        } else if (className == "STATIC") {
            const std::string raw = standin::Text(child);
            if (IsRulerText(raw)) {
                // A ruler belongs to a field that it touches from below: tops and bottoms at most
                // one pixel apart, left edges at most one cell. With a field ending at 40, a
                // static at 41 matches and one at 42 does not. If several match, the last one
                // counts; if none does, the static is laid out as a box or label.
                for (const auto& f : fields) {
                    if (std::abs(f.second.bottom - rect.top) <= 1 &&
                        std::abs(f.second.left - rect.left) <= CellWidth) {
                        p.item.kind = Item::Ruler;
                        p.item.field = f.first;
                    }
                }
            }
            if (p.item.kind != Item::Ruler) {
                if (style & WS_BORDER) {
                    p.item.kind = Item::Box;
                    // Never narrower than the text and its two border cells: 40 pixels round to 7
                    // cells, which is just enough for five characters.
                    p.item.width =
                        std::max(Rounded(pixelWidth, CellWidth), static_cast<int>(text.size()) + 2);
                    p.bordered = true;
                } else {
                    p.item.kind = Item::Label;
                    // The length of the text, not the pixel width: the blank space at the right of
                    // a wide label would otherwise push its neighbours away. An empty label takes
                    // no cells.
                    p.item.width = static_cast<int>(text.size());
                }
            }
        } else if (className == "BUTTON") {
            // The low bits of a button's style hold one type number and not separate flags, so
            // they are masked out and compared as a whole.
            const DWORD type = style & BS_TYPEMASK;
            if (type == BS_GROUPBOX) {
                p.item.kind = Item::Frame;
            } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
                p.item.kind = Item::Button;
                // Four cells over the text: the two brackets and a blank beside each.
                p.item.width =
                    std::max(Rounded(pixelWidth, CellWidth), static_cast<int>(text.size()) + 4);
                p.bordered = true;
            } else {
                // Each remaining button type is shown this way, with four cells for the mark and
                // the blank after it.
                p.item.kind = Item::Check;
                p.item.width = static_cast<int>(text.size()) + 4;
            }
        } else if (className == "COMBOBOX") {
            p.item.kind = Item::List;
            // The longest entry sets the width, so that choosing another entry does not change the
            // layout. The five extra cells are the two brackets, the arrow, and a blank on each
            // side of the text.
            size_t longest = 0;
            for (const std::string& entry : standin::ComboItems(child)) {
                longest = std::max(longest, entry.size());
            }
            p.item.width = std::max(Rounded(pixelWidth, CellWidth), static_cast<int>(longest) + 5);
            p.bordered = true;
        } else {
            continue;
        }
        // A frame's lines take rows of their own, so its top rounds up and its bottom is the row
        // of its last pixel: 20 to 70 gives rows 2 to 5. Any other control goes to the row that
        // holds its middle, which tolerates small differences in height and position: 26 to 39 has
        // its middle at 32, in row 2.
        if (p.item.kind == Item::Frame) {
            p.item.row = (rect.top + CellHeight - 1) / CellHeight;
            p.item.bottom = (rect.bottom - 1) / CellHeight;
        } else {
            p.item.row = (rect.top + rect.bottom) / 2 / CellHeight;
        }
        placed.push_back(p);
    }

    // Across, from left to right: each control at its own column plus the shift that the texts
    // to its left needed, with a blank cell between two texts (a border is enough on its own).
    std::vector<Placed*> across;
    // Frames overlap the controls in them, and rulers follow their field. Neither may take part in
    // the spacing, or they would push controls aside.
    for (Placed& p : placed) {
        if (p.item.kind != Item::Frame && p.item.kind != Item::Ruler) {
            across.push_back(&p);
        }
    }
    // Going from left to right means that the shift only grows and that `shifts` is ordered by
    // pixel, which shiftAt relies on. Controls with the same left edge keep their child order.
    std::stable_sort(across.begin(), across.end(),
                     [](const Placed* a, const Placed* b) { return a->rect.left < b->rect.left; });
    // The last cell taken so far in a row, and whether the control there brings its own border.
    struct End {
        int column;
        bool bordered;
    };
    std::map<int, End> rowEnds;
    std::vector<std::pair<LONG, int>> shifts; // from this pixel on, this shift
    int shift = 0;
    int widest = 0;
    for (Placed* p : across) {
        // `shift` is shared by all rows, so room made in one row also moves what stands further
        // right in the others. A label of 9 characters at pixel 12 fills cells 2 to 10; a field at
        // pixel 60 would start at 10, needs 11, and raises the shift by 1. A later control at
        // pixel 60 in another row then starts at 11 too.
        int column = p->rect.left / CellWidth + shift;
        auto end = rowEnds.find(p->item.row);
        if (end != rowEnds.end()) {
            const int need = end->second.column + 1 + (end->second.bordered || p->bordered ? 0 : 1);
            if (column < need) {
                shift += need - column;
                column = need;
            }
        }
        p->item.column = column;
        rowEnds[p->item.row] = End{column + p->item.width - 1, p->bordered};
        shifts.emplace_back(p->rect.left, shift);
        widest = std::max(widest, column + p->item.width);
    }
    // The shift in force at a pixel: that of the last control starting at or left of it, 0 when
    // there is none. Among controls with the same left edge the last one decides, and its shift is
    // the largest.
    auto shiftAt = [&](LONG pixel) {
        int s = 0;
        for (const auto& entry : shifts) {
            if (entry.first <= pixel) {
                s = entry.second;
            }
        }
        return s;
    };
    for (Placed& p : placed) {
        if (p.item.kind == Item::Ruler) {
            // The ruler takes the column and width of its field, now that these are final; its
            // ticks then count from the same cell as the field's characters.
            for (const Placed& f : placed) {
                if (f.item.window == p.item.field) {
                    p.item.column = f.item.column;
                    p.item.width = f.item.width;
                }
            }
        } else if (p.item.kind == Item::Frame) {
            // Each edge moves by the shift at its own pixel, so a frame grows when a control
            // between its edges needed more room.
            p.item.column = p.rect.left / CellWidth + shiftAt(p.rect.left);
            int right = (p.rect.right - 1) / CellWidth + shiftAt(p.rect.right - 1);
            // Text widths can still reach past the shifted edge. For controls in the rows between
            // the frame's lines that start right of its left edge, the right line goes to the cell
            // after them: a control at column 14 with 8 cells puts it at 22.
            for (const Placed* inside : across) {
                const Item& i = inside->item;
                if (i.row > p.item.row && i.row < p.item.bottom && i.column > p.item.column) {
                    right = std::max(right, i.column + i.width);
                }
            }
            p.item.width = right - p.item.column + 1;
            widest = std::max(widest, right + 1);
        }
    }
    // `widest` is the first column after all controls and frames, so the second value leaves one
    // blank column at the right.
    layout.columns = std::max(client.right / CellWidth + shift, widest + 1);
    // A row that is only partly inside the client area counts: 130 pixels give 10 rows, 131 give
    // 11.
    layout.rows = (client.bottom + CellHeight - 1) / CellHeight;
    // Frames first, so that what they hold is painted over them.
    std::stable_partition(placed.begin(), placed.end(),
                          [](const Placed& p) { return p.item.kind == Item::Frame; });
    for (const Placed& p : placed) {
        layout.items.push_back(p.item);
    }
    return layout;
}

namespace {

// Writes to a screen it does not own, which must outlive it. Rows are screen rows here, with the
// caption at 0, so callers add 1 to an item's row.
class Painter {
  public:
    Painter(Screen& screen, bool unicode)
        : screen_(screen), unicode_(unicode), g_(unicode ? UnicodeGlyphs : AsciiGlyphs) {}

    // The program's text, one character a cell.
    void Text(int column, int row, const std::string& text, uint8_t attributes, int mnemonic) {
        for (size_t i = 0; i < text.size(); ++i) {
            // The index is compared with each character's position, so -1 underlines nothing.
            const uint8_t a = static_cast<int>(i) == mnemonic ? attributes | Underline : attributes;
            screen_.Put(column + static_cast<int>(i), row, Glyph(text[i]), a);
        }
    }

    // The cast comes first because a plain char may be signed, and bytes from 128 on would turn
    // negative.
    std::string Glyph(char c) const { return GlyphOfByte(static_cast<unsigned char>(c), unicode_); }

    // `top` is a screen row already, while item.bottom is a client row and gets its 1 here. The
    // title is written last, over the top line, with a blank on each side; the leading blank is
    // why the marked letter moves by one.
    void Frame(const Item& item, int top, const std::string& title, uint8_t attributes,
               int mnemonic) {
        const int right = item.column + item.width - 1;
        const int bottom = item.bottom + 1;
        for (int c = item.column + 1; c < right; ++c) {
            screen_.Put(c, top, g_.horizontal, attributes);
            screen_.Put(c, bottom, g_.horizontal, attributes);
        }
        for (int r = top + 1; r < bottom; ++r) {
            screen_.Put(item.column, r, g_.vertical, attributes);
            screen_.Put(right, r, g_.vertical, attributes);
        }
        screen_.Put(item.column, top, g_.topLeft, attributes);
        screen_.Put(right, top, g_.topRight, attributes);
        screen_.Put(item.column, bottom, g_.bottomLeft, attributes);
        screen_.Put(right, bottom, g_.bottomRight, attributes);
        if (!title.empty()) {
            Text(item.column + 2, top, " " + title + " ", attributes,
                 mnemonic < 0 ? -1 : mnemonic + 1);
        }
    }

    void Blank(int column, int row, int width) {
        for (int c = column; c < column + width; ++c) {
            screen_.Put(c, row, " ");
        }
    }

    const Glyphs& G() const { return g_; }
    Screen& S() { return screen_; }

  private:
    Screen& screen_;
    const bool unicode_;
    const Glyphs& g_;
};

// An odd cell left over goes to the right: "OK" in 7 cells has 2 blanks before it and 3 after. A
// text longer than the width comes back uncut, so the caller's width has to be large enough.
std::string Centred(const std::string& text, int width) {
    const int room = std::max(0, width - static_cast<int>(text.size()));
    return std::string(static_cast<size_t>(room / 2), ' ') + text +
           std::string(static_cast<size_t>(room - room / 2), ' ');
}

// Gives exactly `width` characters, cutting or filling at the right, so that it also wipes what
// stood in those cells before; a width of 0 or less gives an empty text.
std::string Padded(const std::string& text, int width) {
    std::string out = text.substr(0, static_cast<size_t>(std::max(0, width)));
    out.resize(static_cast<size_t>(std::max(0, width)), ' ');
    return out;
}

} // namespace

namespace {

// An entry's text without its '&', the letter it marks, and the text of its key after a tab.
struct EntryText {
    std::string label;
    int mnemonic = -1;
    std::string key;
};

// "&Copy\tCtrl+C" gives the label "Copy", mark 0 and key "Ctrl+C". The text is split before the
// marks are removed, so an '&' in the key stays. Without a tab the whole text is the label.
EntryText TextOf(const standin::MenuEntry& entry) {
    EntryText t;
    const size_t tab = entry.text.find('\t');
    t.label = WithoutMnemonic(entry.text.substr(0, tab), &t.mnemonic);
    if (tab != std::string::npos) {
        t.key = entry.text.substr(tab + 1);
    }
    return t;
}

} // namespace

// Paint calls this with the screen's size. TargetAt needs a box placed with the same size, or it
// would look for the entries in other cells than those painted.
MenuBox PlaceMenu(HWND window, int columns, int rows) {
    MenuBox box;
    box.entries = standin::OpenMenu();
    if (box.entries.empty()) {
        return box;
    }
    box.open = true;
    int inside = 0;
    for (const standin::MenuEntry& entry : box.entries) {
        const EntryText t = TextOf(entry);
        // The 2 is the least gap between label and key. "Copy" with "Ctrl+C" needs 4 + 6 + 2 = 12
        // cells, and the box is then 16 wide with its two frame cells and a blank inside each.
        const int key = t.key.empty() ? 0 : static_cast<int>(t.key.size()) + 2;
        inside = std::max(inside, static_cast<int>(t.label.size()) + key);
    }
    box.width = inside + 4;
    const RECT r = standin::OpenMenuRect();
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int height = static_cast<int>(box.entries.size()) + 2;
    // The inner maximum keeps the upper limit from falling below 0, which std::clamp does not
    // allow; a menu larger than the screen starts at its edge.
    box.column = std::clamp(static_cast<int>((r.left - origin.x) / CellWidth), 0,
                            std::max(0, columns - box.width));
    // Below the row of the menu's corner, the caption line above the client area.
    box.row = std::clamp(static_cast<int>((r.top - origin.y) / CellHeight) + 2, 0,
                         std::max(0, rows - height));
    return box;
}

// Later steps paint over earlier ones: caption and blank rows, the items in layout order, the
// dropped list, the menu. Texts and states are read from the controls now, but places and widths
// come from `layout`, so it has to be made again once a text or position has changed.
Cursor Paint(HWND window, const Layout& layout, Screen& screen, bool unicode) {
    Painter painter(screen, unicode);
    Cursor cursor;
    painter.Text(0, 0, Padded(" " + standin::Text(window), layout.columns), Reverse, -1);
    for (int r = 1; r <= layout.rows; ++r) {
        painter.Blank(0, r, layout.columns);
    }
    HWND focus = standin::Focus();
    // Only noted in the loop and painted after it, because items that follow in the order would
    // overwrite an open list.
    const Item* dropped = nullptr;
    for (const Item& item : layout.items) {
        const int row = item.row + 1;
        int mnemonic;
        const std::string text = WithoutMnemonic(standin::Text(item.window), &mnemonic);
        const bool enabled = standin::Enabled(item.window);
        const uint8_t base = enabled ? Plain : Dim;
        const bool focused = focus == item.window;
        switch (item.kind) {
            case Item::Frame:
                painter.Frame(item, row, text, base, mnemonic);
                break;
            case Item::Label:
                painter.Text(item.column, row, text, base, mnemonic);
                break;
            case Item::Box:
                painter.S().Put(item.column, row, painter.G().vertical, base);
                painter.Text(item.column + 1, row, Centred(text, item.width - 2), base, -1);
                painter.S().Put(item.column + item.width - 1, row, painter.G().vertical, base);
                break;
            case Item::Field: {
                const int first = item.column + 1;
                painter.Text(item.column, row, "[", base, -1);
                painter.Text(first, row, Padded(text, item.capacity), base, -1);
                painter.Text(first + item.capacity, row, "]", base, -1);
                const standin::Selection s = standin::EditSelection(item.window);
                // The selection is laid over the text just written, up to the field's capacity.
                // Its end is exclusive.
                if (focused) {
                    // The field keeps its selection hidden while another control has the focus.
                    for (int i = s.start; i < s.end && i < item.capacity; ++i) {
                        const std::string glyph = i < static_cast<int>(text.size())
                                                      ? painter.Glyph(text[size_t(i)])
                                                      : " ";
                        painter.S().Put(first + i, row, glyph, base | Reverse);
                    }
                    // The caret counts only if it belongs to this field and is shown. One beyond
                    // the visible characters is put on the closing bracket, the cell at
                    // `capacity`.
                    if (standin::CaretOwner() == item.window && standin::CaretShown()) {
                        cursor = Cursor{true, first + std::min(s.caret, item.capacity), row};
                    }
                }
                break;
            }
            case Item::Ruler: {
                const RECT ruler = standin::WindowRect(item.window);
                const RECT field = standin::WindowRect(item.field);
                // The ticks are worked out from the field's present text at each painting, so they
                // follow a minus sign being typed or removed. The 1 added below skips the field's
                // opening bracket.
                for (int tick : TickColumns(standin::Text(item.window), standin::Text(item.field),
                                            ruler.left - field.left)) {
                    painter.Text(item.column + 1 + tick, row, "^", base, -1);
                }
                break;
            }
            case Item::Check: {
                const UINT check = standin::CheckState(item.window);
                const std::string mark = check == BST_CHECKED         ? "[x]"
                                         : check == BST_INDETERMINATE ? "[-]"
                                                                      : "[ ]";
                painter.Text(item.column, row, mark + " ", base, -1);
                painter.Text(item.column + 4, row, text, base | (focused ? Bold : Plain), mnemonic);
                break;
            }
            case Item::Button: {
                // Focus and a held button can show together, as the attributes are separate bits.
                const uint8_t a =
                    base | (focused ? Bold : Plain) | (standin::Pushed(item.window) ? Reverse : 0);
                const std::string inside = Centred(text, item.width - 2);
                // The blanks that centring put before the text, needed to find the marked letter
                // again: "OK" in a button of 9 cells becomes "[  OK   ]", and its first letter is
                // at 0 + 1 + 2 = 3. A blank text finds nothing and counts as 0 below.
                const int shiftBy = static_cast<int>(inside.find_first_not_of(' '));
                painter.Text(item.column, row, "[" + inside + "]", a,
                             mnemonic < 0 ? -1 : mnemonic + 1 + std::max(0, shiftBy));
                break;
            }
            case Item::List: {
                painter.Text(item.column, row, "[", base, -1);
                painter.Text(item.column + 1, row, Padded(" " + text, item.width - 3),
                             base | (focused ? Reverse : Plain), -1);
                painter.S().Put(item.column + item.width - 2, row, painter.G().arrow, base);
                painter.Text(item.column + item.width - 1, row, "]", base, -1);
                if (standin::ComboDropped(item.window)) {
                    dropped = &item;
                }
                break;
            }
        }
    }
    // Entry i goes to the row i + 1 below the box, the same count that PointFor and TargetAt use
    // to get from a row back to an entry.
    if (dropped) {
        // The opened list, over whatever lies below the box.
        const std::vector<std::string> entries = standin::ComboItems(dropped->window);
        const int selected = standin::ComboSelection(dropped->window);
        const int row = dropped->row + 1;
        const int last = dropped->column + dropped->width - 1;
        for (size_t i = 0; i < entries.size(); ++i) {
            const int r = row + 1 + static_cast<int>(i);
            painter.S().Put(dropped->column, r, painter.G().vertical);
            painter.Text(dropped->column + 1, r, Padded(" " + entries[i], dropped->width - 2),
                         static_cast<int>(i) == selected ? Reverse : Plain, -1);
            painter.S().Put(last, r, painter.G().vertical);
        }
        const int r = row + 1 + static_cast<int>(entries.size());
        painter.S().Put(dropped->column, r, painter.G().bottomLeft);
        for (int c = dropped->column + 1; c < last; ++c) {
            painter.S().Put(c, r, painter.G().horizontal);
        }
        painter.S().Put(last, r, painter.G().bottomRight);
    }
    const MenuBox menu = PlaceMenu(window, screen.Columns(), screen.Rows());
    if (menu.open) {
        // The open menu over everything, with the keys: the cursor of a field under it goes.
        const Glyphs& g = painter.G();
        const int right = menu.column + menu.width - 1;
        const int bottom = menu.row + static_cast<int>(menu.entries.size()) + 1;
        for (int c = menu.column + 1; c < right; ++c) {
            painter.S().Put(c, menu.row, g.horizontal);
            painter.S().Put(c, bottom, g.horizontal);
        }
        painter.S().Put(menu.column, menu.row, g.topLeft);
        painter.S().Put(right, menu.row, g.topRight);
        painter.S().Put(menu.column, bottom, g.bottomLeft);
        painter.S().Put(right, bottom, g.bottomRight);
        for (size_t i = 0; i < menu.entries.size(); ++i) {
            const standin::MenuEntry& entry = menu.entries[i];
            const int r = menu.row + 1 + static_cast<int>(i);
            painter.S().Put(menu.column, r, g.vertical);
            painter.S().Put(right, r, g.vertical);
            // A separator takes a row like any entry, so that a row's distance from the frame's
            // top stays the index of its entry.
            if (entry.separator) {
                for (int c = menu.column + 1; c < right; ++c) {
                    painter.S().Put(c, r, g.horizontal);
                }
                continue;
            }
            const EntryText t = TextOf(entry);
            const uint8_t a = (entry.enabled ? Plain : Dim) | (entry.highlighted ? Reverse : 0);
            const int room = menu.width - 4;
            // The label is filled up to where the key begins, so the keys end in one line at the
            // right. The leading blank moves the marked letter by one.
            painter.Text(menu.column + 1, r,
                         " " + Padded(t.label, room - static_cast<int>(t.key.size())) + t.key + " ",
                         a, t.mnemonic < 0 ? -1 : t.mnemonic + 1);
        }
        cursor = Cursor();
    }
    return cursor;
}

// A field answers for every cell and an open list for its entry rows; what is left gets the
// control's centre when the cell is on it, else a point at the cell's distance.
POINT PointFor(const Item& item, int column, int row) {
    const RECT client = standin::ClientRect(item.window);
    const bool inside =
        row == item.row + 1 && column >= item.column && column < item.column + item.width;
    switch (item.kind) {
        case Item::Field: {
            // The boundary before the character drawn in that cell, in the platform's font; far
            // right of the field, one as far as any text the field can hold.
            const long long position = static_cast<long long>(column) - (item.column + 1);
            // Positions count from the cell after the opening bracket; that bracket and anything
            // left of it give 0, the start of the text.
            const POINT p = standin::EditPoint(item.window, static_cast<int>(std::clamp<long long>(
                                                                position, 0, MaxFieldPosition)));
            return POINT{MessageCoordinate(p.x), MessageCoordinate(p.y)};
        }
        case Item::List: {
            // The first entry is two rows below item.row: one for the caption line and one for the
            // box itself. The point is the middle of the entry's height, under the lower edge of
            // the box: entry 2 is two and a half entry heights below the list's border.
            const long long index = static_cast<long long>(row) - (item.row + 2);
            const int count = static_cast<int>(standin::ComboItems(item.window).size());
            if (standin::ComboDropped(item.window) && index >= 0 && index < count &&
                column > item.column && column < item.column + item.width - 1) {
                return POINT{client.right / 2,
                             client.bottom + standin::BorderWidth +
                                 static_cast<LONG>(index) * standin::ComboItemHeight +
                                 standin::ComboItemHeight / 2};
            }
            break;
        }
        default:
            break;
    }
    if (inside) {
        // Any cell of the control stands for its middle, since its width in cells may differ from
        // that in pixels and a scaled point could miss it.
        return standin::Centre(item.window);
    }
    // Outside the control: a point as far from it as the cell is, as far as a mouse message
    // reaches.
    const long long x =
        (static_cast<long long>(column) - item.column) * CellWidth - (column < item.column ? 1 : 0);
    // Rows are measured from the middle of the control: with a client height of 20, the row above
    // gives -13 + 10 = -3. Across, the distance is from the left edge, and the cell just left of
    // the control gives -7.
    const long long y =
        (static_cast<long long>(row) - item.row - 1) * CellHeight + client.bottom / 2;
    return POINT{MessageCoordinate(x), MessageCoordinate(y)};
}

// Asks in the reverse of Paint's order, so that the uppermost thing in a cell answers. `item` in
// the result points into `layout`, which must live as long as the result is used; over the menu,
// `window` and `item` stay null.
Target TargetAt(HWND window, const Layout& layout, int column, int row, const MenuBox& menu) {
    Target target;
    if (menu.open && column >= menu.column && column < menu.column + menu.width &&
        row >= menu.row && row <= menu.row + static_cast<int>(menu.entries.size()) + 1) {
        target.inMenu = true;
        // With the frame's top in row 4, row 6 is entry 1. Separators and disabled entries give
        // their index as well.
        const int entry = row - menu.row - 1;
        const bool inside = column > menu.column && column < menu.column + menu.width - 1;
        target.menuEntry =
            inside && entry >= 0 && entry < static_cast<int>(menu.entries.size()) ? entry : -1;
        return target;
    }
    // An open list comes before all controls, because its rows lie over those of other items.
    for (const Item& item : layout.items) {
        if (item.kind == Item::List && standin::ComboDropped(item.window)) {
            const int count = static_cast<int>(standin::ComboItems(item.window).size());
            if (row > item.row + 1 && row <= item.row + 1 + count && column > item.column &&
                column < item.column + item.width - 1) {
                target.window = item.window;
                target.item = &item;
                target.point = PointFor(item, column, row);
                return target;
            }
        }
    }
    // From the back, as a later item is painted over an earlier one. Frames are passed over, so a
    // cell on a frame or its title belongs to the window unless another control is there.
    for (auto it = layout.items.rbegin(); it != layout.items.rend(); ++it) {
        const Item& item = *it;
        if (item.kind == Item::Frame || row != item.row + 1 || column < item.column ||
            column >= item.column + item.width) {
            continue;
        }
        target.window = item.window;
        target.item = &item;
        target.point = PointFor(item, column, row);
        return target;
    }
    // Between the controls: a corner of the client area, where no control lies.
    target.window = window;
    target.point = POINT{0, 0};
    return target;
}

} // namespace term
