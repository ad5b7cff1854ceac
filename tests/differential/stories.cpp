// Random stories of what a person does with the converter window.
#include "tests/differential/stories.h"

#include <vector>

namespace differential {

uint32_t Random::Next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

namespace {

const char* const Fields[] = {"udec", "uhex", "ubin", "sdec", "shex", "sbin"};

// The widest position worth clicking at: a binary field holds about 35 characters, the others 14.
int WidestPosition(int field) {
    return field == 2 || field == 5 ? 35 : 15;
}

template <size_t N>
const char* Pick(Random& random, const char* const (&items)[N]) {
    return items[random.Below(static_cast<int>(N))];
}

// A text a person might paste: digits of any radix, a sign, spaces, now and then something else
// or something long.
std::string PasteText(Random& random) {
    static const char Characters[] = "0123456789abcdefABCDEF-  01g.";
    const int length = random.Between(1, 8);
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += Characters[random.Below(static_cast<int>(sizeof Characters - 1))];
    }
    return text;
}

struct Weighted {
    int weight;
    int kind;
};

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
};

const Weighted Kinds[] = {
    {18, TypeDigit},       {6, TypeHexLetter}, {3, TypeOther},         {4, TypeMinus},
    {40, EditingKey},      {10, FieldKey},     {10, OtherAccelerator}, {6, ClipboardKey},
    {2, PasteShiftInsert}, {1, PasteMenu},     {4, ClickField},        {2, DragField},
    {1, DoubleClickField}, {3, ClickBox},      {2, ClickMode},         {2, ChooseWidth},
    {2, ListKeys},
};

int PickKind(Random& random) {
    int total = 0;
    for (const Weighted& k : Kinds) {
        total += k.weight;
    }
    int at = random.Below(total);
    for (const Weighted& k : Kinds) {
        if (at < k.weight) {
            return k.kind;
        }
        at -= k.weight;
    }
    return TypeDigit;
}

// One action: the scenario lines that make it, without the record.
std::vector<std::string> Action(Random& random) {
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

    const int field = random.Below(6);
    const int kind = PickKind(random);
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
            return {std::string("click ") + box, "record", "press Space"};
        }
        case ClickMode:
            return {"click mode"};
        case ChooseWidth:
            return {std::string("choose format \"") + Pick(random, Widths) + "\""};
        case ListKeys: {
            // The list with the focus, closed or opened, and a key or a character there.
            std::vector<std::string> lines = {"press Alt+f"};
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
        default:
            return {"type 0"};
    }
}

} // namespace

std::string MakeStory(Random& random, int number) {
    std::string story = "# Story " + std::to_string(number) + ".\n";
    const int actions = random.Between(10, 40);
    for (int i = 0; i < actions; ++i) {
        for (const std::string& line : Action(random)) {
            story += line + "\n";
        }
        story += "record\n";
    }
    // Help last: on the real platform its viewer takes the focus and the foreground, so nothing
    // is compared after it.
    if (random.Below(25) == 0) {
        story += random.Below(2) == 0 ? "press Alt+p\n" : "click help\n";
    }
    return story;
}

} // namespace differential
