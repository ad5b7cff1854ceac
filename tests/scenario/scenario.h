// Scenario files: short plain-text stories of what a person does with the converter window and
// what it then shows. One format, read here, played by two runners: the host runner on the
// stand-in, and the end-to-end runner against the real program under Wine.
//
// A line is a step: a verb and its words, a word with spaces written in double quotes ("\"" and
// "\\" inside, and "\n", "\r", "\t" and "\xE9" for a character of that code). '#' starts a
// comment. @VERSION@ in a word stands for the program's version, named once in project(VERSION)
// of CMakeLists.txt: `expect caption "Vantrel @VERSION@"`. An expectation
// that only the stand-in can observe (beeps, the caret, the help call, a desktop size) is marked
// with a leading "stand-in:". Pixel figures ("expect ruler-offset 3": the signed ruler stands 3
// pixels right of where it stood at start, at the same height and of the same size) are those of
// a 96-dpi display; a runner on a display of another scale expects them scaled to its DPI and
// rounded, as the window scales them. The stand-in's player also fails a story in which the
// program made any sound but the warning beep.
#pragma once

#include <string>
#include <vector>

namespace scenario {

struct Step {
    int line = 0;
    bool standInOnly = false;
    std::string verb;
    std::vector<std::string> words;
};

struct Scenario {
    std::string name; // the file name without its folder and ending
    std::vector<Step> steps;
};

// Reads a scenario; on a fault returns false with the line and the reason in `error`.
bool Parse(const std::string& name, const std::string& text, Scenario& out, std::string& error);

// The scenario files of a folder, in name order.
std::vector<std::string> ScenarioFiles(const std::string& folder);
bool ReadFile(const std::string& path, std::string& text);

// The controls that scenarios name, with their control ids.
struct NamedControl {
    const char* name;
    int id;
};
extern const NamedControl Controls[];
extern const int ControlCount;
int ControlId(const std::string& name); // 0 when there is no such control

// Field names in field-index order: udec, uhex, ubin, sdec, shex, sbin.
extern const char* const FieldNames[6];

// The items of a field's context menu, from the top, as `click menu ITEM` names them: the text
// without its '&', "separator" for a separator (the first of them). The index of an item is its
// place in the menu, separators counted; -1 for no such item.
extern const char* const ContextMenu[];
extern const int ContextMenuCount;
int MenuItemIndex(const std::string& item);

// A paste step: `paste TEXT [times N] [from menu]`. The clipboard gets TEXT, or N copies of it,
// and the focused field pastes it through Shift+Insert, or through its context menu (a right
// click in the middle of the field, then P for Paste). False with a reason for a malformed step.
struct Paste {
    std::string text;
    bool fromMenu = false;
};
bool ReadPaste(const Step& step, Paste& paste, std::string& error);

// A menu step: `menu ITEM` chooses an item of the focused field's context menu (a right click in
// the middle of the field, then the item's access key): Undo, Cut, Copy, Paste, Delete or
// "Select All". The key, or 0 for no such item.
char MenuItemKey(const std::string& item);

// Everything a person can see of the window, as a `record` step takes it: the six texts and their
// selections, the focus, the caption, the mode indicator, the readout, the width chosen, both
// check marks and whether the window is topmost.
struct WindowState {
    std::string texts[6];
    int selectionStart[6] = {};
    int selectionEnd[6] = {};
    std::string focus; // a control's scenario name, "window", "none" or "other: <what>"
    std::string caption;
    std::string mode;
    std::string weight;
    std::string width;
    bool zeroFilling = false;
    bool topmostChecked = false;
    bool topmost = false;
};
// One line a property, "name: value", in a fixed order, so that two records compare line by line.
std::string Describe(const WindowState& state);
// What the differential run compares besides, taken at each `record` too: the active end of the
// focused field's selection (where its caret stands; "-" when no field has the focus), the
// clipboard's text, the kinds of the beeps and the number of help calls since the record before,
// the Format list (open or not, and its highlighted item), the open menu's items, and each
// ruler's offset from where it stood at start with its state.
struct WindowDetails {
    std::string caret = "-";
    std::string clipboard;
    std::string beeps = "none"; // BeepKinds
    int helpCalls = 0;
    std::string list = "closed"; // or "open, item N highlighted"
    std::string menu = "none";   // or each item's text, "(grey)" after a greyed one, in [] the
                                 // highlighted one, with ", " between
    std::string rulers;          // "unsigned DX enabled|disabled, signed DX enabled|disabled"
};
std::string Describe(const WindowState& state, const WindowDetails& details);
// One entry of an open menu, as a player reads it.
struct MenuEntrySeen {
    std::string text;
    bool grey;
    bool highlighted;
    bool separator;
};
// WindowDetails::menu for the entries of the open menu: the items without the separators, "none"
// when there is none.
std::string MenuText(const std::vector<MenuEntrySeen>& entries);
// The MessageBeep kinds in order, "none" for no beep.
std::string BeepKinds(const unsigned* kinds, size_t count);
// A text in double quotes, with the escapes that scenario words read.
std::string Quoted(const std::string& text);
// The scenario name of a control id, or an empty text.
std::string ControlName(int id);

// A key as scenarios write it: modifiers joined with '+' ("Shift+Left", "Alt+d", "Ctrl+Insert").
struct Key {
    unsigned virtualKey = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
};
bool ParseKey(const std::string& text, Key& key);

} // namespace scenario
