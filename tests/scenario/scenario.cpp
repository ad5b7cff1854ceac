// Reading scenario files, and the names they use for controls and keys.
#include "tests/scenario/scenario.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>

#include "res/resource.h"
#include "res/version.h"

namespace scenario {

// Turns scenario text into checked steps and window observations into text. Parse splits each line
// into words, fills in the version and passes the step to Check, which tries the same readers of
// keys, pastes and menu items that a player calls later. A player can therefore use the words
// without checking them again. The tables tie the names in scenarios to control ids, menu
// positions and key codes. The Describe functions write observations in a fixed order, so that two
// records can be compared as plain text.
const NamedControl Controls[] = {
    {"udec", IDC_FIELD_FIRST + 0},
    {"uhex", IDC_FIELD_FIRST + 1},
    {"ubin", IDC_FIELD_FIRST + 2},
    {"sdec", IDC_FIELD_FIRST + 3},
    {"shex", IDC_FIELD_FIRST + 4},
    {"sbin", IDC_FIELD_FIRST + 5},
    {"topmost", IDC_TOPMOST},
    {"format", IDC_FORMAT},
    {"help", IDC_HELP_BUTTON},
    {"zero-filling", IDC_ZERO_FILL},
    {"unsigned-ruler", IDC_UNSIGNED_RULER},
    {"signed-ruler", IDC_SIGNED_RULER},
    {"mode", IDC_MODE},
    {"weight", IDC_WEIGHT},
};
const int ControlCount = sizeof Controls / sizeof Controls[0];

// The order is shared: it matches the ids counted up from IDC_FIELD_FIRST, the arrays in
// WindowState and the six words of `expect fields`.
const char* const FieldNames[6] = {"udec", "uhex", "ubin", "sdec", "shex", "sbin"};

// Separators are listed because a position in this table is the item's position in the menu: Undo
// is 0, Cut is 2 and Select All is 7.
const char* const ContextMenu[] = {"Undo",  "separator", "Cut",       "Copy",
                                   "Paste", "Delete",    "separator", "Select All"};
const int ContextMenuCount = sizeof ContextMenu / sizeof ContextMenu[0];

// The reverse of ControlId; an id that is not in the table gives an empty name.
std::string ControlName(int id) {
    for (const NamedControl& c : Controls) {
        if (c.id == id) {
            return c.name;
        }
    }
    return std::string();
}

// Writes one item per line, a field as its quoted text followed by the start and end of its
// selection, such as udec: "5" 1 1.
std::string Describe(const WindowState& state) {
    std::string out;
    for (int i = 0; i < 6; ++i) {
        out += std::string(FieldNames[i]) + ": \"" + state.texts[i] + "\" " +
               std::to_string(state.selectionStart[i]) + " " +
               std::to_string(state.selectionEnd[i]) + "\n";
    }
    out += "focus: " + state.focus + "\n";
    out += "caption: " + state.caption + "\n";
    out += "mode: " + state.mode + "\n";
    out += "weight: \"" + state.weight + "\"\n";
    out += "width: " + state.width + "\n";
    out += std::string("zero-filling: ") + (state.zeroFilling ? "yes" : "no") + "\n";
    out += std::string("topmost box: ") + (state.topmostChecked ? "yes" : "no") + "\n";
    out += std::string("topmost: ") + (state.topmost ? "yes" : "no") + "\n";
    return out;
}

// Keeps any text on one line of plain ASCII. Escape undoes each of these forms when such a word is
// read from a scenario.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // As a signed char, a byte from 0x80 up would be negative: it would count as below 0x20
        // and give a wrong index after the shift.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += std::string("\\") + c;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (u < 0x20 || u >= 0x7F) {
            static const char Hex[] = "0123456789ABCDEF";
            // The high and low four bits pick one digit each: 0xE9 gives 14 and 9, written \xE9.
            out += std::string("\\x") + Hex[u >> 4] + Hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Describe(const WindowState& state, const WindowDetails& details) {
    // The details follow the plain record, so the short form is the beginning of the long one.
    std::string out = Describe(state);
    out += "caret: " + details.caret + "\n";
    out += "clipboard: " + Quoted(details.clipboard) + "\n";
    out += "beeps: " + details.beeps + "\n";
    out += "help calls: " + std::to_string(details.helpCalls) + "\n";
    out += "list: " + details.list + "\n";
    out += "menu: " + details.menu + "\n";
    out += "rulers: " + details.rulers + "\n";
    return out;
}

// A greyed Undo and a highlighted Cut read "&Undo (grey), [Cu&t]". A closed menu, and one of
// separators alone, gives "none".
std::string MenuText(const std::vector<MenuEntrySeen>& entries) {
    std::string menu;
    for (const MenuEntrySeen& entry : entries) {
        if (entry.separator) {
            continue;
        }
        const std::string text = entry.text + (entry.grey ? " (grey)" : "");
        // The comma depends on whether something has been written yet, not on the entry's index,
        // since separators may have been skipped before it.
        menu += (menu.empty() ? "" : ", ") + (entry.highlighted ? "[" + text + "]" : text);
    }
    return menu.empty() ? "none" : menu;
}

// Kinds 48 and 0 give "48 0". With a count of 0 the pointer is not read and the answer is "none".
std::string BeepKinds(const unsigned* kinds, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += (i == 0 ? "" : " ") + std::to_string(kinds[i]);
    }
    return out.empty() ? "none" : out;
}

// Gives 0 for a name that is not in the table.
int ControlId(const std::string& name) {
    for (const NamedControl& c : Controls) {
        if (name == c.name) {
            return c.id;
        }
    }
    return 0;
}

namespace {

// Verbs and how many words each takes (-1: one or more).
const std::map<std::string, int>& Arity() {
    static const std::map<std::string, int> arity = {
        {"desktop", 2},     {"type", 1},        {"press", -1},       {"hold", 1},
        {"release", 1},     {"paste", -1},      {"click", -1},       {"doubleclick", 3},
        {"drag", 5},        {"mouse-down", 3},  {"mouse-move", 3},   {"mouse-up", 3},
        {"choose", 2},      {"close", 0},       {"expect", -1},      {"record", 0},
        {"tripleclick", 3}, {"drag-across", 4}, {"right-click", -1}, {"menu", 1},
    };
    return arity;
}

// Expectations that only the stand-in can observe, and the number of words each takes.
const std::map<std::string, int>& Expectations() {
    static const std::map<std::string, int> words = {
        {"text", 2},         {"fields", 6},   {"selection", 3},  {"weight", 1}, {"mode", 1},
        {"caption", 1},      {"checked", 2},  {"enabled", 2},    {"focus", 1},  {"topmost", 1},
        {"ruler-offset", 1}, {"centred", 0},  {"exit", 1},       {"caret", 1},  {"beeps", 1},
        {"help", 1},         {"position", 2}, {"responsive", 1}, {"menu", 1},
    };
    return words;
}

bool StandInOnlyExpectation(const std::string& what) {
    return what == "caret" || what == "beeps" || what == "help" || what == "position";
}

// After a backslash at `i - 1` of a quoted word: the control characters and a byte of any code
// that a word can hold ("\n", "\r", "\t", "\xE9") are put in `word`, `i` moves past them and the
// answer is false; any other character stands for itself (true, `i` left on it).
bool Escape(const std::string& line, size_t& i, std::string& word) {
    const char c = line[i];
    if (c == 'n' || c == 'r' || c == 't') {
        word += c == 'n' ? '\n' : c == 'r' ? '\r' : '\t';
        ++i;
        return false;
    }
    // Both hex digits must be there, otherwise the x stands for itself. For \xE9 the digits E9
    // give 233, stored as that byte, and i moves 3 places, past the x and both digits.
    if (c == 'x' && i + 2 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(line[i + 2]))) {
        word += static_cast<char>(std::strtol(line.substr(i + 1, 2).c_str(), nullptr, 16));
        i += 3;
        return false;
    }
    return true;
}

// Splits at blanks and tabs, with quotes around words that contain them: `type "a b" # note` gives
// type and a b. A line that is blank or only a comment gives no words and is no error.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A # opens a comment only where a word would begin, so a#b is one word and "#" in quotes
        // is text.
        if (line[i] == '#') {
            break;
        }
        std::string word;
        // A quoted word may be empty and is still added, which is how a scenario writes an empty
        // text.
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    ++i;
                    // False means that Escape has already added the character and moved i.
                    // Otherwise the character after the backslash is added below, so an escaped
                    // quote does not end the word.
                    if (!Escape(line, i, word)) {
                        continue;
                    }
                }
                word += line[i++];
            }
            // The loop stops at the end of the line only if no closing quote was found.
            if (i == line.size()) {
                error = "unterminated quote";
                return false;
            }
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return true;
}

// Puts the program's version in place of each @VERSION@ of a word. A word that names the version
// as it is now is refused: it would fail once the version changes.
bool PutVersion(std::string& word, std::string& error) {
    // Tested before the placeholders are filled in, since the filled-in version could itself
    // complete the title and get a correct word refused.
    if (word.find(VANTREL_TITLE) != std::string::npos) {
        error = "'" + word + "' names the version: write it as @VERSION@";
        return false;
    }
    const std::string placeholder = "@VERSION@";
    const std::string version = VANTREL_VERSION;
    // The search goes on behind the inserted version, so the inserted text is not searched again
    // and the loop ends.
    for (size_t at = word.find(placeholder); at != std::string::npos;
         at = word.find(placeholder, at + version.size())) {
        word.replace(at, placeholder.size(), version);
    }
    return true;
}

// The order of the tests matters: the word count comes first, so the later tests can read words[0]
// of verbs that take words. The first fault found is the one reported.
bool Check(const Step& step, std::string& error) {
    const auto verb = Arity().find(step.verb);
    if (verb == Arity().end()) {
        error = "unknown step '" + step.verb + "'";
        return false;
    }
    const int count = static_cast<int>(step.words.size());
    // An exact count must match; -1 only refuses a step without words, and the verbs with several
    // forms are looked at more closely below.
    if (verb->second >= 0 ? count != verb->second : count == 0) {
        error = "wrong number of words for '" + step.verb + "'";
        return false;
    }
    if (step.verb == "expect") {
        const auto what = Expectations().find(step.words[0]);
        if (what == Expectations().end()) {
            error = "unknown expectation '" + step.words[0] + "'";
            return false;
        }
        // The count leaves out the expectation's own name: `expect position 10 20` has three
        // words, and the table asks for 2.
        if (count - 1 != what->second) {
            error = "wrong number of words for 'expect " + step.words[0] + "'";
            return false;
        }
        if (StandInOnlyExpectation(step.words[0]) && !step.standInOnly) {
            error =
                "'expect " + step.words[0] + "' is seen only on the stand-in: mark it 'stand-in:'";
            return false;
        }
    }
    if (step.verb == "desktop" && !step.standInOnly) {
        error = "the desktop size can be set only on the stand-in: mark it 'stand-in:'";
        return false;
    }
    // Lets through `click udec`, `click udec at 3` and `click menu Copy`; a right-click has only
    // the first two forms. A click with two words is thus certain to be the menu form, which the
    // next test and the host player rely on.
    if ((step.verb == "click" || step.verb == "right-click") &&
        !(count == 1 || (count == 3 && step.words[1] == "at")) &&
        !(step.verb == "click" && count == 2 && step.words[0] == "menu")) {
        error = "a click is: " + step.verb + " CONTROL [at N]" +
                (step.verb == "click" ? ", or click menu ITEM" : "");
        return false;
    }
    if (step.verb == "click" && count == 2 && MenuItemIndex(step.words[1]) < 0) {
        error = "the field's menu has no item '" + step.words[1] + "'";
        return false;
    }
    if (step.verb == "expect" && step.words[0] == "menu" && step.words[1] != "open" &&
        step.words[1] != "closed") {
        error = "a menu is 'open' or 'closed'";
        return false;
    }
    if (step.verb == "paste") {
        // Read only for its error; the player reads the paste again when it plays the step.
        Paste paste;
        if (!ReadPaste(step, paste, error)) {
            return false;
        }
    }
    if (step.verb == "menu" && MenuItemKey(step.words[0]) == 0) {
        error = "no menu item '" + step.words[0] + "'";
        return false;
    }
    if (step.verb == "press" || step.verb == "hold" || step.verb == "release") {
        for (const std::string& word : step.words) {
            Key key;
            if (!ParseKey(word, key)) {
                error = "unknown key '" + word + "'";
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The letters are capitals because the virtual-key code of a letter is its capital's ASCII code.
// Cut goes by its underlined T. 0 means no such item.
char MenuItemKey(const std::string& item) {
    static const struct {
        const char* item;
        char key;
    } items[] = {{"Undo", 'U'},  {"Cut", 'T'},    {"Copy", 'C'},
                 {"Paste", 'P'}, {"Delete", 'D'}, {"Select All", 'A'}};
    for (const auto& i : items) {
        if (item == i.item) {
            return i.key;
        }
    }
    return 0;
}

// Takes the options in a fixed order, with `at` as the first word not yet used. `paste ab times 3
// from menu` moves it from 1 to 3 to 5 and gives ababab with fromMenu set.
bool ReadPaste(const Step& step, Paste& paste, std::string& error) {
    const std::vector<std::string>& w = step.words;
    paste = Paste{w.empty() ? std::string() : w[0], false};
    size_t at = 1;
    if (at < w.size() && w[at] == "times") {
        // A missing count, or one that is not a number, becomes 0 and is refused by the range
        // test.
        const long count = at + 1 < w.size() ? std::strtol(w[at + 1].c_str(), nullptr, 10) : 0;
        if (count < 1 || count > 1000000) {
            error = "'times' takes a count from 1 to 1000000";
            return false;
        }
        std::string repeated;
        repeated.reserve(paste.text.size() * static_cast<size_t>(count));
        for (long i = 0; i < count; ++i) {
            repeated += paste.text;
        }
        paste.text = repeated;
        at += 2;
    }
    if (at + 1 < w.size() && w[at] == "from" && w[at + 1] == "menu") {
        paste.fromMenu = true;
        at += 2;
    }
    // Words left over mean an unknown option or the two options in the wrong order.
    if (w.empty() || at != w.size()) {
        error = "a paste is: paste TEXT [times N] [from menu]";
        return false;
    }
    return true;
}

// Stops at the first bad line and puts the scenario's name and the line number before the error;
// `out` then holds only the steps before that line.
bool Parse(const std::string& name, const std::string& text, Scenario& out, std::string& error) {
    out = Scenario{name, {}};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so step.line is the line an editor shows.
        ++number;
        Step step;
        step.line = number;
        std::vector<std::string> words;
        if (!SplitWords(line, words, error)) {
            error = name + ":" + std::to_string(number) + ": " + error;
            return false;
        }
        if (words.empty()) {
            continue;
        }
        for (std::string& word : words) {
            if (!PutVersion(word, error)) {
                error = name + ":" + std::to_string(number) + ": " + error;
                return false;
            }
        }
        size_t first = 0;
        // The mark is a word of its own, so a blank must follow the colon. It is taken off before
        // the verb is read.
        if (words[0] == "stand-in:") {
            step.standInOnly = true;
            first = 1;
        }
        if (first == words.size()) {
            error = name + ":" + std::to_string(number) + ": nothing after 'stand-in:'";
            return false;
        }
        step.verb = words[first];
        step.words.assign(words.begin() + static_cast<long>(first) + 1, words.end());
        if (!Check(step, error)) {
            error = name + ":" + std::to_string(number) + ": " + error;
            return false;
        }
        out.steps.push_back(step);
    }
    return true;
}

std::vector<std::string> ScenarioFiles(const std::string& folder) {
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string file = entry->d_name;
            // The size test skips a file called just ".txt", so a name is left when callers cut
            // the ending.
            if (file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0) {
                files.push_back(folder + "/" + file);
            }
        }
        closedir(dir);
    }
    // readdir gives no particular order; sorting keeps the order of the tests the same everywhere.
    // A folder that cannot be opened gives an empty list.
    std::sort(files.begin(), files.end());
    return files;
}

// Copying an empty file sets the failure state on `content`, not on `in`, so an empty file still
// counts as read, while one that cannot be opened gives false.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return static_cast<bool>(in);
}

namespace {

struct KeyName {
    const char* name;
    unsigned virtualKey;
};

// Virtual-key codes of the keys that scenarios press by name.
const KeyName KeyNames[] = {
    {"Backspace", 0x08}, {"Tab", 0x09},     {"Enter", 0x0D},   {"Shift", 0x10}, {"Ctrl", 0x11},
    {"Alt", 0x12},       {"Escape", 0x1B},  {"Space", 0x20},   {"End", 0x23},   {"Home", 0x24},
    {"Left", 0x25},      {"Up", 0x26},      {"Right", 0x27},   {"Down", 0x28},  {"Insert", 0x2D},
    {"Delete", 0x2E},    {"NumPad0", 0x60}, {"NumPad1", 0x61}, {"Minus", 0xBD}, {"PageUp", 0x21},
    {"PageDown", 0x22},  {"Apps", 0x5D},    {"F4", 0x73},      {"F10", 0x79},
};

} // namespace

// Takes modifiers off the front up to each plus, then reads what is left as one key:
// Ctrl+Shift+Home sets two flags and leaves Home. The key is cleared first, so nothing of an
// earlier value remains.
bool ParseKey(const std::string& text, Key& key) {
    key = Key{};
    std::string rest = text;
    for (;;) {
        const size_t plus = rest.find('+');
        // A plus at the very end is not taken as a separator; "Ctrl+" stays whole, matches no key
        // name and is refused.
        if (plus == std::string::npos || plus + 1 == rest.size()) {
            break;
        }
        const std::string modifier = rest.substr(0, plus);
        if (modifier == "Shift") {
            key.shift = true;
        } else if (modifier == "Ctrl") {
            key.control = true;
        } else if (modifier == "Alt") {
            key.alt = true;
        } else {
            return false;
        }
        rest = rest.substr(plus + 1);
    }
    if (rest.size() == 1) {
        const char c = rest[0];
        // Letters are written small, and x gives 0x58, the code of X. A capital is refused: a
        // scenario writes Shift+a when it wants Shift.
        if (c >= 'a' && c <= 'z') {
            key.virtualKey = static_cast<unsigned>(c - 'a' + 'A');
            return true;
        }
        if (c >= '0' && c <= '9') {
            key.virtualKey = static_cast<unsigned>(c);
            return true;
        }
        return false;
    }
    // "Shift", "Ctrl" and "Alt" without a plus arrive here and are found as keys in their own
    // right.
    for (const KeyName& k : KeyNames) {
        if (rest == k.name) {
            key.virtualKey = k.virtualKey;
            return true;
        }
    }
    return false;
}

// Gives the position with separators counted, so Paste is 4; -1 means that the menu has no such
// item.
int MenuItemIndex(const std::string& item) {
    for (int i = 0; i < ContextMenuCount; ++i) {
        if (item == ContextMenu[i]) {
            return i;
        }
    }
    return -1;
}

} // namespace scenario
