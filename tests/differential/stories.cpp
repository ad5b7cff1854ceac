// Random stories of what a person does with the converter window.
#include "tests/differential/stories.h"

#include <vector>

namespace differential {

// Builds random stories as lines of scenario text. MakeStory asks Action for one action after
// another and puts a record after each; Action lets PickKind choose a kind by weight among the
// bits of a KindSet, then draws the details of that kind. The sets come from three ready groups or
// from ReadKinds, which refuses one that PickKind could draw nothing from. Every choice uses the
// one Random handed down by reference, so a draw added, dropped or moved changes what follows from
// the same state.
uint32_t Random::Next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    // Only the sum above is kept in the state. The mixing works on a copy, so the state moves on
    // by the same step at each call.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

namespace {

// The order counts: WidestPosition takes indices 2 and 5 for the binary fields, and Action draws
// an index below six.
const char* const Fields[] = {"udec", "uhex", "ubin", "sdec", "shex", "sbin"};

// The widest position worth clicking at: a binary field holds about 35 characters, the others 14.
int WidestPosition(int field) {
    // Single clicks and drags may draw this value itself, double and triple clicks stop one short
    // of it: for "udec" 0 to 15 against 0 to 14.
    return field == 2 || field == 5 ? 35 : 15;
}

// The length comes from the array's type, so a table can grow without a change at its calls. An
// entry listed twice comes up twice as often.
template <size_t N>
const char* Pick(Random& random, const char* const (&items)[N]) {
    return items[random.Below(static_cast<int>(N))];
}

// A text a person might paste: digits of any radix, a sign, spaces, now and then something else
// or something long.
std::string PasteText(Random& random) {
    // The space, 0 and 1 stand here twice and so are likelier. There is no quote or backslash, so
    // the text can go between the quotes of a paste line without escaping.
    static const char Characters[] = "0123456789abcdefABCDEF-  01g.";
    const int length = random.Between(1, 8);
    std::string text;
    for (int i = 0; i < length; ++i) {
        // The size of the array counts its closing zero, which must not be drawn.
        text += Characters[random.Below(static_cast<int>(sizeof Characters - 1))];
    }
    return text;
}

// A text for the new paste kinds: longer than eight characters, or holding one of `inserted`,
// at its start only when `atStart`.
std::string LongPasteText(Random& random, const std::vector<const char*>& inserted, bool atStart) {
    static const char Characters[] = "0123456789abcdefABCDEF-  01";
    // With nothing to insert, the length alone must make the text long, so it starts at nine.
    // Otherwise a short text will do, but one of at least two characters, which the position below
    // relies on.
    const int length = inserted.empty() ? random.Between(9, 40) : random.Between(2, 12);
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += Characters[random.Below(static_cast<int>(sizeof Characters - 1))];
    }
    if (!inserted.empty()) {
        size_t at = static_cast<size_t>(random.Below(static_cast<int>(text.size()) + 1));
        // The position runs from the start to just past the last character, so the insertion may
        // also come last. Unless the start is allowed, 0 becomes 1: for four characters the draws
        // 0 and 1 both insert after the first.
        at = at == 0 && !atStart ? 1 : at;
        text.insert(at,
                    inserted[static_cast<size_t>(random.Below(static_cast<int>(inserted.size())))]);
    }
    return text;
}

// A row of the table of kinds. The weight is a share of the sum over the chosen kinds, not a
// percentage, and the name is what ReadKinds accepts.
struct Weighted {
    int weight;
    int kind;
    const char* name;
    bool byDefault; // in the default set
};

// Each value is also the number of a bit in a KindSet. The last one is 37, so the set needs at
// least 38 bits.
enum Kind {
    TypeDigit,
    TypeHexLetter,
    TypeOther,
    TypeMinus,
    EditingKey,
    FieldKey,
    OtherAccelerator,
    ClipboardKey,
    PasteShiftInsert,
    PasteMenu,
    ClickField,
    DragField,
    DoubleClickField,
    ClickBox,
    ClickMode,
    ChooseWidth,
    ListKeys,
    // Every player gives the kinds above; the page's player does not know those below.
    FirstNewKind,
    // FirstNewKind is a mark and not a kind: it shares the value 17 with ShiftClick. A kind
    // inserted above it would join the classic set.
    ShiftClick = FirstNewKind,
    TripleClick,
    DragAcross,
    LongPaste,
    PasteControls,
    PasteCarriageReturn,
    PasteLatin1,
    TypeSpace,
    ShiftUpDown,
    CtrlShiftArrow,
    CtrlBackspace,
    ListMoreKeys,
    MenuByKeys,
    MenuByMouse,
    MenuFromKeyboard,
    MenuClosedByClick,
    SystemMenu,
    Undo,
    HelpMidStory,
    // Not an action of its own (of no weight): with it, a paste of paste-controls holds a tab
    // in place of a line feed half of the time.
    PasteTab,
    // Of no weight either: with it, the line feed, tab or carriage return of a paste may come
    // first, where the single-line edit control pastes the empty text before it.
    PasteBreakFirst,
};

// Rows are found by their kind, not by their index, but a kind without a row can be neither drawn
// nor named. The default weights add up to 130 and the classic ones to 116, so an editing key
// comes 40 times in 130 or 40 in 116.
const Weighted Kinds[] = {
    {18, TypeDigit, "digit", true},
    {6, TypeHexLetter, "hex-letter", true},
    {3, TypeOther, "other-character", true},
    {4, TypeMinus, "minus", true},
    {40, EditingKey, "editing-key", true},
    {10, FieldKey, "field-key", true},
    {10, OtherAccelerator, "accelerator", true},
    {6, ClipboardKey, "clipboard-key", true},
    {2, PasteShiftInsert, "paste", true},
    {1, PasteMenu, "paste-menu", true},
    {4, ClickField, "click", true},
    {2, DragField, "drag", true},
    {1, DoubleClickField, "double-click", true},
    {3, ClickBox, "box", true},
    {2, ClickMode, "mode", true},
    {2, ChooseWidth, "width", true},
    {2, ListKeys, "list-keys", true},
    {2, ShiftClick, "shift-click", true},
    {1, TripleClick, "triple-click", true},
    {2, DragAcross, "drag-across", true},
    {2, LongPaste, "long-paste", true},
    {2, PasteControls, "paste-controls", true},
    {1, PasteCarriageReturn, "paste-cr", false},
    {1, PasteLatin1, "paste-latin1", false},
    {2, TypeSpace, "space", true},
    {3, ShiftUpDown, "shift-up-down", true},
    {3, CtrlShiftArrow, "ctrl-shift-arrow", false},
    {2, CtrlBackspace, "ctrl-backspace", false},
    {2, ListMoreKeys, "list-more-keys", false},
    {3, MenuByKeys, "menu-keys", false},
    {2, MenuByMouse, "menu-mouse", false},
    {1, MenuFromKeyboard, "menu-from-keyboard", false},
    {1, MenuClosedByClick, "menu-closed-by-click", false},
    {1, SystemMenu, "system-menu", false},
    {2, Undo, "undo", false},
    {1, HelpMidStory, "help", false},
    {0, PasteTab, "paste-tab", false},
    {0, PasteBreakFirst, "paste-break-first", false},
};
const int KindCount = static_cast<int>(sizeof Kinds / sizeof Kinds[0]);

KindSet Bit(int kind) {
    // The one is a KindSet before the shift, since an int would be too narrow for the later kinds.
    return KindSet{1} << kind;
}

int PickKind(Random& random, KindSet kinds) {
    int total = 0;
    for (const Weighted& k : Kinds) {
        total += (kinds & Bit(k.kind)) != 0 ? k.weight : 0;
    }
    // The draw falls somewhere in the chosen weights laid end to end. With only "digit" (18) and
    // "minus" (4) the total is 22: 0 to 17 give the digit, and 18 to 21, less 18, give the minus.
    // The total must be above zero, which ReadKinds sees to for the sets it accepts.
    int at = random.Below(total);
    for (const Weighted& k : Kinds) {
        if ((kinds & Bit(k.kind)) == 0) {
            continue;
        }
        // A kind of weight 0 is never returned here, as the remainder is never negative.
        if (at < k.weight) {
            return k.kind;
        }
        at -= k.weight;
    }
    return TypeDigit;
}

// One action: the scenario lines that make it, without the record.
std::vector<std::string> Action(Random& random, KindSet kinds) {
    // The repeated keys are weights: Backspace takes 2 of the 29 entries, Up only one.
    static const char* const EditingKeys[] = {
        "Backspace",  "Backspace",   "Delete",      "Delete",    "Left",      "Left",
        "Right",      "Right",       "Up",          "Down",      "Home",      "End",
        "Shift+Left", "Shift+Right", "Shift+Home",  "Shift+End", "Ctrl+Left", "Ctrl+Right",
        "Ctrl+Home",  "Ctrl+End",    "Ctrl+Delete", "Insert",    "Insert",    "Tab",
        "Tab",        "Shift+Tab",   "Enter",       "Escape",    "Ctrl+z"};
    static const char* const FieldKeys[] = {"Alt+d", "Alt+h", "Alt+b", "Alt+c", "Alt+x", "Alt+n"};
    static const char* const OtherAccelerators[] = {"Alt+0", "Alt+1", "Alt+NumPad0", "Alt+NumPad1",
                                                    "Alt+z", "Alt+z", "Alt+t",       "Alt+f"};
    static const char* const ClipboardKeys[] = {"Shift+Insert", "Ctrl+Insert", "Shift+Delete"};
    static const char* const ListKeysAfterOpening[] = {"Up",     "Down", "Enter",
                                                       "Escape", "Home", "End"};
    static const char* const ListCharacters[] = {"1", "3", "8", "x"};
    static const char* const Widths[] = {"8 bit", "16 bit", "32 bit"};
    static const char HexLetters[] = "abcdefABCDEF";
    static const char Others[] = "gGzZ.+";

    // Drawn before the kind and for every action, even one that uses no field, so moving it into
    // the cases would change the stories that follow.
    const int field = random.Below(6);
    const int kind = PickKind(random, kinds);
    switch (kind) {
        case TypeDigit:
            return {"type " + std::to_string(random.Below(10))};
        case TypeHexLetter:
            return {std::string("type ") + HexLetters[random.Below(12)]};
        case TypeOther: {
            // Not a space: with the focus on the Help button it would open the help.
            const char c = Others[random.Below(static_cast<int>(sizeof Others - 1))];
            return {std::string("type \"") + c + "\""};
        }
        case TypeMinus:
            return {"type -"};
        case EditingKey:
            return {std::string("press ") + Pick(random, EditingKeys)};
        case FieldKey:
            return {std::string("press ") + Pick(random, FieldKeys)};
        case OtherAccelerator:
            return {std::string("press ") + Pick(random, OtherAccelerators)};
        case ClipboardKey:
            return {std::string("press ") + Pick(random, ClipboardKeys)};
        case PasteShiftInsert:
        case PasteMenu: {
            // Both kinds draw their text in the same way; only the ending after the closing quote
            // differs.
            const bool fromMenu = kind == PasteMenu;
            const std::string line = "paste \"" + PasteText(random) + "\"";
            return {fromMenu ? line + " from menu" : line};
        }
        case ClickField:
            return {std::string("click ") + Fields[field] + " at " +
                    std::to_string(random.Below(WidestPosition(field) + 1))};
        case DragField:
            return {std::string("drag ") + Fields[field] + " from " +
                    std::to_string(random.Below(WidestPosition(field) + 1)) + " to " +
                    std::to_string(random.Below(WidestPosition(field) + 1))};
        case DoubleClickField:
            return {std::string("doubleclick ") + Fields[field] + " at " +
                    std::to_string(random.Below(WidestPosition(field)))};
        case ClickBox: {
            // A box takes the focus with the click, so Space after it toggles it again.
            const char* box = random.Below(3) == 0 ? "topmost" : "zero-filling";
            if (random.Below(2) == 0) {
                return {std::string("click ") + box};
            }
            // A record inside an action compares the state between its steps. The last line gets
            // none here, because MakeStory adds it.
            return {std::string("click ") + box, "record", "press Space"};
        }
        case ClickMode:
            return {"click mode"};
        case ChooseWidth:
            return {std::string("choose format \"") + Pick(random, Widths) + "\""};
        case ListKeys: {
            // The list with the focus, closed or opened, and a key or a character there.
            std::vector<std::string> lines = {"press Alt+f"};
            // Half of the time the list is opened first, with a record of its own, so the key
            // below meets both a closed and an open list.
            if (random.Below(2) == 0) {
                lines.push_back("record");
                lines.push_back("press Alt+Down");
            }
            lines.push_back("record");
            if (random.Below(2) == 0) {
                lines.push_back(std::string("type ") + Pick(random, ListCharacters));
            } else {
                lines.push_back(std::string("press ") + Pick(random, ListKeysAfterOpening));
            }
            return lines;
        }
        case ShiftClick:
            // No record comes between these lines, so the state is first compared after Shift is
            // released.
            return {"hold Shift",
                    std::string("click ") + Fields[field] + " at " +
                        std::to_string(random.Below(WidestPosition(field) + 1)),
                    "release Shift"};
        case TripleClick:
            return {std::string("tripleclick ") + Fields[field] + " at " +
                    std::to_string(random.Below(WidestPosition(field)))};
        case DragAcross: {
            // Drawn apart from the first field, so both ends may lie in the same one.
            const int to = random.Below(6);
            return {std::string("drag-across ") + Fields[field] + " " +
                    std::to_string(random.Below(WidestPosition(field) + 1)) + " " + Fields[to] +
                    " " + std::to_string(random.Below(WidestPosition(to) + 1))};
        }
        case LongPaste:
        case PasteControls:
        case PasteCarriageReturn:
        case PasteLatin1: {
            static const std::vector<const char*> WithTab = {"\\n", "\\t"};
            // The line feed stands twice so that both lists have two entries. The draw is then the
            // same with or without paste-tab, which has no weight either, so turning it on changes
            // the text inserted but none of the other choices.
            static const std::vector<const char*> WithoutTab = {"\\n", "\\n"};
            const std::vector<const char*>& Controls =
                (kinds & Bit(PasteTab)) != 0 ? WithTab : WithoutTab;
            static const std::vector<const char*> CarriageReturns = {"\\r\\n", "\\r"};
            static const std::vector<const char*> Latin1 = {"\\xE9", "\\xC4", "\\xA0"};
            // A long paste passes an empty list, which tells LongPasteText to make the text long
            // instead of inserting something. The other entries are escapes as the scenario spells
            // them, a backslash and what follows it.
            const std::string text =
                LongPasteText(random,
                              kind == PasteControls         ? Controls
                              : kind == PasteCarriageReturn ? CarriageReturns
                              : kind == PasteLatin1         ? Latin1
                                                            : std::vector<const char*>(),
                              (kinds & Bit(PasteBreakFirst)) != 0);
            return {"paste \"" + text + "\"" + (random.Below(4) == 0 ? " from menu" : "")};
        }
        case TypeSpace:
            return {"press Space"};
        case ShiftUpDown:
            return {random.Below(2) == 0 ? "press Shift+Up" : "press Shift+Down"};
        case CtrlShiftArrow: {
            static const char* const Keys[] = {"Ctrl+Shift+Left", "Ctrl+Shift+Right",
                                               "Ctrl+Shift+Home", "Ctrl+Shift+End"};
            return {std::string("press ") + Pick(random, Keys)};
        }
        case CtrlBackspace:
            return {"press Ctrl+Backspace"};
        case ListMoreKeys: {
            static const char* const Keys[] = {"F4", "PageUp", "PageDown", "Alt+Up", "Alt+Down"};
            std::vector<std::string> lines = {"press Alt+f"};
            if (random.Below(2) == 0) {
                lines.push_back("record");
                lines.push_back("press Alt+Down");
            }
            lines.push_back("record");
            lines.push_back(std::string("press ") + Pick(random, Keys));
            return lines;
        }
        case MenuByKeys: {
            // The field's menu, then the arrows, Enter, Escape or an item's letter.
            static const char* const Keys[] = {"Down", "Up", "Enter", "Escape", "u",
                                               "t",    "c",  "p",     "d",      "a"};
            std::vector<std::string> lines = {std::string("right-click ") + Fields[field]};
            const int keys = random.Between(1, 3);
            // The record goes before each key, so the first one shows the menu just opened. Two
            // keys give the right click, record, key, record, key, then the record and Escape
            // below.
            for (int i = 0; i < keys; ++i) {
                lines.push_back("record");
                lines.push_back(std::string("press ") + Pick(random, Keys));
            }
            // Escape last, which closes a menu left open and is a key of the field's otherwise:
            // a menu open at the next action's start would take what it gives.
            lines.push_back("record");
            lines.push_back("press Escape");
            return lines;
        }
        case MenuByMouse: {
            static const char* const Items[] = {"Undo",  "Cut",    "Copy",
                                                "Paste", "Delete", "Select All"};
            // A click on a greyed item leaves the menu open: Escape closes it.
            return {std::string("right-click ") + Fields[field], "record",
                    std::string("click menu \"") + Pick(random, Items) + "\"", "record",
                    "press Escape"};
        }
        case MenuFromKeyboard:
            return {random.Below(2) == 0 ? "press Shift+F10" : "press Apps", "record",
                    "press Escape"};
        case MenuClosedByClick: {
            // May be the field that was right-clicked, as nothing excludes it.
            const int other = random.Below(6);
            return {std::string("right-click ") + Fields[field], "record",
                    std::string("click ") + Fields[other] + " at " +
                        std::to_string(random.Below(WidestPosition(other) + 1))};
        }
        case SystemMenu:
            if (random.Below(2) == 0) {
                return {"press Alt+Space", "record", "press Escape"};
            }
            return {"press Alt+Space", "record", "press Down", "record", "press Escape"};
        case Undo:
            return {random.Below(2) == 0 ? "press Alt+Backspace" : "press Ctrl+z"};
        case HelpMidStory:
            return {random.Below(2) == 0 ? "press Alt+p" : "click help"};
        // PasteTab and PasteBreakFirst have no case of their own: they only alter the pastes
        // above, and their weight of 0 keeps PickKind from choosing them.
        default:
            return {"type 0"};
    }
}

} // namespace

KindSet ClassicKinds() {
    // One less than bit 17 sets bits 0 to 16, which are the kinds listed before FirstNewKind.
    return Bit(FirstNewKind) - 1;
}

KindSet DefaultKinds() {
    KindSet kinds = 0;
    for (const Weighted& k : Kinds) {
        kinds |= k.byDefault ? Bit(k.kind) : 0;
    }
    return kinds;
}

// This takes in the two kinds without weight as well, so "all" also changes what the pastes hold.
KindSet AllKinds() {
    KindSet kinds = 0;
    for (const Weighted& k : Kinds) {
        kinds |= Bit(k.kind);
    }
    return kinds;
}

bool ReadKinds(const std::string& text, KindSet& kinds, std::string& error) {
    // A sign at the very start means a change to the default set, its absence a set built from
    // nothing: "+undo" is the defaults and undo, "undo" is undo alone. On a later name a plus
    // changes nothing.
    kinds = !text.empty() && (text[0] == '+' || text[0] == '-') ? DefaultKinds() : 0;
    size_t at = 0;
    // Equality is let in so that an empty text, or the empty name after a closing comma, is still
    // looked up and refused. After the last name `at` is one past the size, which ends the loop.
    while (at <= text.size()) {
        size_t end = text.find(',', at);
        end = end == std::string::npos ? text.size() : end;
        std::string name = text.substr(at, end - at);
        at = end + 1;
        const bool without = !name.empty() && name[0] == '-';
        if (!name.empty() && (name[0] == '-' || name[0] == '+')) {
            name = name.substr(1);
        }
        KindSet these = name == "all"       ? AllKinds()
                        : name == "default" ? DefaultKinds()
                        : name == "classic" ? ClassicKinds()
                                            : 0;
        // Looks through the table only when the name was not one of the three groups, and stops at
        // the first match.
        for (int i = 0; i < KindCount && these == 0; ++i) {
            these = name == Kinds[i].name ? Bit(Kinds[i].kind) : 0;
        }
        if (these == 0) {
            // The name is given without its sign. `kinds` has already taken the names before it,
            // so its value is of no use after a false.
            error = "no kind of action is named \"" + name + "\"";
            return false;
        }
        // Names take effect from left to right and the later one wins: "all,-help" leaves help
        // out, while "-help,all" has it.
        kinds = without ? kinds & ~these : kinds | these;
    }
    // Bits alone are not enough: "paste-tab" by itself sets one but has no weight, and PickKind
    // would have a total of zero to draw from.
    bool any = false;
    for (const Weighted& k : Kinds) {
        any = any || ((kinds & Bit(k.kind)) != 0 && k.weight > 0);
    }
    if (!any) {
        error = "no kind of action is left";
        return false;
    }
    return true;
}

// The names stand in the table's order with spaces between them, and a star marks those of the
// default set.
std::string KindNames() {
    std::string names;
    for (const Weighted& k : Kinds) {
        names += std::string(names.empty() ? "" : " ") + k.name + (k.byDefault ? "*" : "");
    }
    return names;
}

std::string MakeStory(Random& random, int number, KindSet kinds) {
    // The number appears only in this heading and has no part in the draws.
    std::string story = "# Story " + std::to_string(number) + ".\n";
    const int actions = random.Between(10, 40);
    for (int i = 0; i < actions; ++i) {
        for (const std::string& line : Action(random, kinds)) {
            story += line + "\n";
        }
        // Closes every action, whatever its kind, so Action must not end its own lines with a
        // record.
        story += "record\n";
    }
    // Help last: on the real platform its viewer takes the focus and the foreground, so nothing
    // is compared after it.
    if (random.Below(25) == 0) {
        // No record follows, so this last step goes unrecorded. It comes in about one story of 25,
        // whatever the kinds, even when "help" is not among them.
        story += random.Below(2) == 0 ? "press Alt+p\n" : "click help\n";
    }
    return story;
}

} // namespace differential
