// The window as character cells: where each control of the window tree stands (dialog units to
// cells, four across and eight down to a cell), its picture, and which control a cell shows.
#pragma once

#include <windows.h>

#include <standin.h>

#include <string>
#include <vector>

#include "front/term/screen.h"

namespace term {

struct Item {
    enum Kind {
        Frame,  // group box: a frame with its title
        Label,  // static text
        Field,  // edit control
        Ruler,  // static of tick marks under a field
        Check,  // check box
        Button, // push button
        List,   // drop-down list combo box
        Box     // static text with a border
    } kind = Label;
    HWND window = nullptr;
    int row = 0; // client rows; the caption line is above row 0
    int column = 0;
    int width = 0;        // cells
    int bottom = 0;       // Frame: its last row
    HWND field = nullptr; // Ruler: the field it marks
    int capacity = 0;     // Field: characters it can show
};

struct Layout {
    int columns = 0; // of the window, caption line included
    int rows = 0;    // of the client area
    std::vector<Item> items;
};

// Lays out the children of `window` from their positions in pixels. Controls keep their order
// across and down; where a text is wider in cells than its control is in the window, the
// controls to its right move right together, so that columns stay aligned.
Layout LayOut(HWND window);

// The text a control shows without its mnemonic markers, and the index of the letter that the
// '&' marks (-1 for none).
std::string WithoutMnemonic(const std::string& text, int* mnemonic);

// The columns, counted from a field's first character, under which a ruler's tick marks stand:
// the '^' of the ruler text are laid out in the window's font, and each is under the character
// of the field's text (or the place of one past its end) that is under it in the window.
// `offset` is the ruler's left edge less the field's, in pixels.
std::vector<int> TickColumns(const std::string& rulerText, const std::string& fieldText,
                             int offset);

struct Cursor {
    bool shown = false;
    int column = 0;
    int row = 0;
};

// Paints the window at the top left of `screen`: the caption line, then the client area; a
// dropped list lies over what is below it. Box-drawing characters when `unicode`, else ASCII;
// each character of the program's texts a cell as GlyphOfByte shows it.
Cursor Paint(HWND window, const Layout& layout, Screen& screen, bool unicode);

// The open popup menu in cells, when one is open: its frame's top left cell (on the screen, the
// caption line included), its width, and its entries, a row each inside the frame. It stands
// under the cell of its corner in the window and is moved in to fit the screen.
struct MenuBox {
    bool open = false;
    int column = 0;
    int row = 0;
    int width = 0;
    std::vector<standin::MenuEntry> entries;
};
MenuBox PlaceMenu(HWND window, int columns, int rows);

// What a cell of the screen shows: the control and the point in its client area that stands for
// the cell, or none (the window itself, with a point in its client area); or, over the open
// menu, the entry of its row (-1 on its frame).
struct Target {
    HWND window = nullptr;
    POINT point{};
    const Item* item = nullptr;
    bool inMenu = false;
    int menuEntry = -1;
};
Target TargetAt(HWND window, const Layout& layout, int column, int row,
                const MenuBox& menu = MenuBox());
// The point of `item`'s control that stands for a cell, also a cell outside it (while the mouse
// is held and captured): for a field, the boundary before the character of the column.
POINT PointFor(const Item& item, int column, int row);

} // namespace term
