// The program's resources as the window relies on them: the dialog template read back and held
// against the numbers of res/resource.h, the code's use of each control and the layout in words;
// the accelerator table by what each key does; the two images of the icon "VN"; the application
// manifest.
#include <gtest/gtest.h>

#include <standin.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <strings.h>
#include <vector>

#include "app/app.h"
#include "res/resource.h"
#include "res/version.h"
#include "state/state.h"
#include "tests/scenario/program.h"

namespace {

// Reads the classic template's variable parts: an ordinal (0xFFFF, value) or a UTF-16 string.
struct Reader {
    const uint8_t* p;
    WORD Word() {
        WORD w;
        std::memcpy(&w, p, 2);
        p += 2;
        return w;
    }
    DWORD Dword() {
        DWORD d;
        std::memcpy(&d, p, 4);
        p += 4;
        return d;
    }
    std::string NameOrOrdinal() {
        if (WORD first = Word(); first == 0xFFFF) {
            return "#" + std::to_string(Word());
        } else {
            std::string text;
            for (WORD c = first; c != 0; c = Word()) {
                text += static_cast<char>(c);
            }
            return text;
        }
    }
    void AlignTo4(const uint8_t* base) {
        while ((p - base) % 4 != 0) {
            ++p;
        }
    }
};

const uint8_t* Resource(LPCSTR name, LPCSTR type, DWORD* size) {
    HINSTANCE module = standin::ModuleInstance();
    HRSRC found = FindResourceA(module, name, type);
    if (found == nullptr) {
        return nullptr;
    }
    *size = SizeofResource(module, found);
    return static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
}

// A closed drop-down list stands about as tall as a field, in dialog units.
const int ClosedListHeight = 13;

// A control of the dialog template, as the platform reads it; the class in upper case.
struct TemplateControl {
    int id = 0; // -1 for 0xFFFF, a control that the code never addresses
    std::string className;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string text;
    int Right() const { return x + cx; }
    // A combo box's height in the template is that of its opened list, which may reach out of the
    // window.
    int Bottom() const { return y + (className == "COMBOBOX" ? ClosedListHeight : cy); }
};

struct DialogTemplate {
    bool read = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    int cx = 0;
    int cy = 0;
    std::string menu;
    std::string className;
    std::string caption;
    int pointSize = 0;
    std::string font;
    std::vector<TemplateControl> controls;

    // The controls with this number.
    std::vector<const TemplateControl*> WithId(int id) const {
        std::vector<const TemplateControl*> found;
        for (const TemplateControl& c : controls) {
            if (c.id == id) {
                found.push_back(&c);
            }
        }
        return found;
    }
    const TemplateControl& Only(int id) const {
        static const TemplateControl none;
        const std::vector<const TemplateControl*> found = WithId(id);
        return found.size() == 1 ? *found[0] : none;
    }
};

std::string ClassName(const std::string& nameOrOrdinal) {
    // The predefined classes by their ordinals.
    const std::pair<const char*, const char*> ordinals[] = {
        {"#128", "BUTTON"}, {"#129", "EDIT"}, {"#130", "STATIC"}, {"#133", "COMBOBOX"}};
    for (const auto& [ordinal, name] : ordinals) {
        if (nameOrOrdinal == ordinal) {
            return name;
        }
    }
    std::string upper = nameOrOrdinal;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

DialogTemplate ReadConverterTemplate() {
    DialogTemplate t;
    DWORD size = 0;
    const uint8_t* base = Resource(MAKEINTRESOURCEA(IDD_CONVERTER), RT_DIALOG, &size);
    if (base == nullptr) {
        return t;
    }
    Reader r{base};
    t.style = r.Dword();
    t.exStyle = r.Dword();
    const WORD count = r.Word();
    r.Word(); // x and y: the window procedure centres the window
    r.Word();
    t.cx = static_cast<short>(r.Word());
    t.cy = static_cast<short>(r.Word());
    t.menu = r.NameOrOrdinal();
    t.className = r.NameOrOrdinal();
    t.caption = r.NameOrOrdinal();
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        t.font = r.NameOrOrdinal();
    }
    for (WORD i = 0; i < count; ++i) {
        r.AlignTo4(base);
        TemplateControl c;
        c.style = r.Dword();
        r.Dword(); // extended style
        c.x = static_cast<short>(r.Word());
        c.y = static_cast<short>(r.Word());
        c.cx = static_cast<short>(r.Word());
        c.cy = static_cast<short>(r.Word());
        const WORD id = r.Word();
        c.id = id == 0xFFFF ? -1 : id;
        c.className = ClassName(r.NameOrOrdinal());
        c.text = r.NameOrOrdinal();
        r.p += r.Word(); // creation data
        if (static_cast<size_t>(r.p - base) > size) {
            return t;
        }
        t.controls.push_back(c);
    }
    t.read = true;
    return t;
}

bool IsGroupBox(const TemplateControl& c) {
    return c.className == "BUTTON" && (c.style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool Inside(const TemplateControl& inner, const TemplateControl& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

// The control that a label stands for: the nearest one with a number to its right on its row.
const TemplateControl* Labelled(const DialogTemplate& t, const TemplateControl& label) {
    const TemplateControl* nearest = nullptr;
    for (const TemplateControl& c : t.controls) {
        const bool onRow = c.y < label.Bottom() && label.y < c.Bottom();
        if (c.id != -1 && onRow && c.x >= label.Right() && (!nearest || c.x < nearest->x)) {
            nearest = &c;
        }
    }
    return nearest;
}

// The label of a control: the control without a number that stands for it.
const TemplateControl* LabelControl(const DialogTemplate& t, const TemplateControl& control) {
    for (const TemplateControl& c : t.controls) {
        if (c.id == -1 && c.className == "STATIC" && Labelled(t, c) == &control) {
            return &c;
        }
    }
    return nullptr;
}

std::string LabelOf(const DialogTemplate& t, const TemplateControl& control) {
    const TemplateControl* label = LabelControl(t, control);
    return label != nullptr ? label->text : std::string();
}

std::string WithoutMnemonic(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if (c != '&') {
            plain += c;
        }
    }
    return plain;
}

TEST(Template, TheWindowHasOneSizeCanBeMinimizedAndClosedAndFitsItsControls) {
    const DialogTemplate t = ReadConverterTemplate();
    ASSERT_TRUE(t.read);
    struct Flag {
        DWORD flag;
        bool set;
        const char* why;
    };
    const Flag flags[] = {
        {WS_POPUP, true, "a top-level window"},
        {WS_VISIBLE, true, "shown at once"},
        {WS_CAPTION, true, "a caption, where the overflow shows"},
        {WS_SYSMENU, true, "a close button and the system menu"},
        {WS_MINIMIZEBOX, true, "it can be minimized"},
        {WS_MAXIMIZEBOX, false, "its layout has one size"},
        {WS_THICKFRAME, false, "its layout has one size"},
        {DS_MODALFRAME, false, "the frame of a window, not of a dialog box"},
        {DS_SETFONT, true, "the font named below"},
    };
    for (const Flag& f : flags) {
        EXPECT_EQ(f.set, (t.style & f.flag) == f.flag) << f.why;
    }
    EXPECT_EQ(0u, t.exStyle) << "an ordinary window of the task bar, not topmost at start";
    EXPECT_EQ("", t.menu);
    // The stand-in lays every dialog out in 8-point "MS Sans Serif", whatever the template names,
    // and scripts/lib/wine.sh gives Wine's prefix that face: another would change the look on the
    // real platform only.
    EXPECT_EQ("MS Sans Serif", t.font);
    EXPECT_EQ(8, t.pointSize);

    // Every control lies inside the window, which leaves no more room right of and below them
    // than left of them.
    int left = t.cx;
    int right = 0;
    int bottom = 0;
    for (const TemplateControl& c : t.controls) {
        EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.Right() <= t.cx && c.Bottom() <= t.cy)
            << "control " << c.id << " \"" << c.text << "\"";
        left = c.x < left ? c.x : left;
        right = c.Right() > right ? c.Right() : right;
        bottom = c.Bottom() > bottom ? c.Bottom() : bottom;
    }
    EXPECT_LE(t.cx - right, left) << "room right of the controls";
    EXPECT_LE(t.cy - bottom, left) << "room below the controls";
}

// The caption that the program writes back when a value fits again is the template's.
TEST(Template, TheCaptionIsThePlainTitle) {
    const DialogTemplate t = ReadConverterTemplate();
    std::string overflow;
    std::string plain;
    program::Reset();
    program::Play({
        [] { standin::TypeText("4294967296"); },
        [&] {
            overflow = standin::Text(State.dialog);
            standin::PressKey(VK_BACK);
        },
        [&] { plain = standin::Text(State.dialog); },
    });
    program::Reset();
    EXPECT_EQ(t.caption + " - <Overflow>", overflow);
    EXPECT_EQ(t.caption, plain);
}

// The controls that the code addresses by the numbers of res/resource.h, each there once and of
// the kind the code takes it for; every other control has no number.
TEST(Template, EachControlTheCodeAddressesIsThereOnceAsTheCodeTakesIt) {
    const DialogTemplate t = ReadConverterTemplate();
    ASSERT_TRUE(t.read);
    struct Row {
        int id;
        const char* className;
        bool (*kind)(DWORD style);
        const char* what;
    };
    std::vector<Row> rows;
    for (int id = IDC_FIELD_FIRST; id <= IDC_FIELD_LAST; ++id) {
        rows.push_back(
            {id, "EDIT",
             [](DWORD s) { return (s & 0xFFFF) == 0 && (s & WS_BORDER) && (s & WS_TABSTOP); },
             "a value field with a border and a tab stop and no edit style: the input "
             "filter alone decides what it takes, its text starts at the left and does "
             "not scroll out of sight"});
    }
    const Row others[] = {
        {IDC_FORMAT, "COMBOBOX",
         [](DWORD s) { return (s & 3) == CBS_DROPDOWNLIST && !(s & CBS_SORT) && (s & WS_TABSTOP); },
         "a list to choose from, not to type in, its items in the order of the widths"},
        {IDC_ZERO_FILL, "BUTTON",
         [](DWORD s) { return (s & BS_TYPEMASK) == BS_CHECKBOX && (s & WS_TABSTOP) != 0; },
         "a check box that the program ticks itself"},
        {IDC_TOPMOST, "BUTTON",
         [](DWORD s) { return (s & BS_TYPEMASK) == BS_CHECKBOX && (s & WS_TABSTOP) != 0; },
         "a check box that the program ticks itself"},
        {IDC_HELP_BUTTON, "BUTTON",
         [](DWORD s) { return (s & BS_TYPEMASK) == BS_PUSHBUTTON && (s & WS_TABSTOP) != 0; },
         "a push button, not the default one: Enter does nothing"},
        {IDC_MODE, "STATIC", [](DWORD s) { return (s & SS_NOTIFY) != 0; },
         "a click on it is the mode command"},
        {IDC_WEIGHT, "STATIC", [](DWORD s) { return (s & SS_NOTIFY) == 0; },
         "a readout that sends nothing"},
        {IDC_UNSIGNED_RULER, "STATIC", [](DWORD s) { return (s & WS_DISABLED) != 0; },
         "asleep until zero filling is on"},
        {IDC_SIGNED_RULER, "STATIC", [](DWORD s) { return (s & WS_DISABLED) != 0; },
         "asleep until zero filling is on"},
    };
    rows.insert(rows.end(), std::begin(others), std::end(others));
    for (const Row& row : rows) {
        const std::vector<const TemplateControl*> found = t.WithId(row.id);
        ASSERT_EQ(1u, found.size()) << "control " << row.id;
        EXPECT_EQ(row.className, found[0]->className) << "control " << row.id;
        EXPECT_TRUE(row.kind(found[0]->style)) << "control " << row.id << ": " << row.what;
        EXPECT_TRUE((found[0]->style & (WS_CHILD | WS_VISIBLE)) == (WS_CHILD | WS_VISIBLE))
            << "control " << row.id;
    }
    for (const TemplateControl& c : t.controls) {
        bool addressed = false;
        for (const Row& row : rows) {
            addressed = addressed || row.id == c.id;
        }
        EXPECT_TRUE(addressed || c.id == -1) << "control " << c.id << " \"" << c.text << "\"";
        // Tab moves the focus on only from a control numbered in the tab range.
        if (c.style & WS_TABSTOP) {
            EXPECT_TRUE(c.id >= IDC_TAB_FIRST && c.id <= IDC_TAB_LAST)
                << "tab stop " << c.id << " \"" << c.text << "\"";
        }
    }
}

// The layout in words: the unsigned group above the signed one, each field beside the label of
// its base, each binary field with its ruler just under it and as wide, the signed group the
// unsigned one lower down; under them the readout below the Format box.
TEST(Template, TheLayoutShowsEachFieldsReadingAndTheRulersUnderTheBinaryDigits) {
    const DialogTemplate t = ReadConverterTemplate();
    ASSERT_TRUE(t.read);
    const char* const bases[] = {"Dec :", "Hex :", "Bin :"};
    const TemplateControl* groups[2] = {};
    for (const TemplateControl& c : t.controls) {
        if (IsGroupBox(c) && (c.text == "Unsigned" || c.text == "Signed")) {
            groups[c.text == "Signed" ? 1 : 0] = &c;
        }
    }
    ASSERT_TRUE(groups[0] != nullptr && groups[1] != nullptr) << "the groups Unsigned and Signed";
    EXPECT_LE(groups[0]->Bottom(), groups[1]->y);
    for (int i = 0; i < 6; ++i) {
        const TemplateControl& field = t.Only(IDC_FIELD_FIRST + i);
        EXPECT_TRUE(Inside(field, *groups[i / 3]))
            << "field " << i << " in " << groups[i / 3]->text;
        EXPECT_EQ(bases[i % 3], WithoutMnemonic(LabelOf(t, field))) << "the label of field " << i;
    }
    const int rulers[2] = {IDC_UNSIGNED_RULER, IDC_SIGNED_RULER};
    for (int group = 0; group < 2; ++group) {
        const TemplateControl& binary = t.Only(IDC_FIELD_FIRST + 3 * group + 2);
        const TemplateControl& ruler = t.Only(rulers[group]);
        EXPECT_EQ(binary.Bottom(), ruler.y) << "ruler " << rulers[group];
        EXPECT_EQ(binary.x, ruler.x) << "ruler " << rulers[group];
        EXPECT_EQ(binary.cx, ruler.cx) << "ruler " << rulers[group];
        EXPECT_TRUE(Inside(ruler, *groups[group])) << "ruler " << rulers[group];
    }
    // The signed group repeats the unsigned one: fields, labels and ruler moved down together.
    const int down = t.Only(IDC_FIELD_FIRST + 3).y - t.Only(IDC_FIELD_FIRST).y;
    auto same = [&](const TemplateControl* a, const TemplateControl* b, const std::string& what) {
        ASSERT_TRUE(a != nullptr && b != nullptr) << what;
        EXPECT_TRUE(a->x == b->x && a->y + down == b->y && a->cx == b->cx && a->cy == b->cy)
            << what;
    };
    for (int i = 0; i < 3; ++i) {
        const TemplateControl& u = t.Only(IDC_FIELD_FIRST + i);
        const TemplateControl& s = t.Only(IDC_FIELD_FIRST + 3 + i);
        same(&u, &s, "field " + std::to_string(i + 3));
        same(LabelControl(t, u), LabelControl(t, s), "the label of field " + std::to_string(i + 3));
    }
    same(&t.Only(IDC_UNSIGNED_RULER), &t.Only(IDC_SIGNED_RULER), "the signed ruler");
    // Below the groups: the readout under the Format box, as wide, and the mode box under the
    // Help button, their right edges in line; the two check boxes one above the other.
    const TemplateControl& format = t.Only(IDC_FORMAT);
    const TemplateControl& weight = t.Only(IDC_WEIGHT);
    EXPECT_TRUE(weight.x == format.x && weight.cx == format.cx && weight.y > format.y);
    EXPECT_EQ(t.Only(IDC_HELP_BUTTON).Right(), t.Only(IDC_MODE).Right());
    EXPECT_EQ(t.Only(IDC_ZERO_FILL).x, t.Only(IDC_TOPMOST).x);
    // The opened Format list shows more than one width at a time: below the closed box, the
    // height it has in the template holds two items or more.
    EXPECT_GE((format.cy - ClosedListHeight) * standin::BaseUnitY / 8,
              2 * standin::ComboItemHeight);
    EXPECT_EQ("Format :", WithoutMnemonic(LabelOf(t, format)));
    EXPECT_EQ("Weight :", WithoutMnemonic(LabelOf(t, weight)));
    for (const TemplateControl* c : {&format, &weight}) {
        EXPECT_LE(groups[1]->Bottom(), c->y);
    }
}

// Each field shows the widest text of its reading at 32 bits, in the stand-in's font.
TEST(Template, EachFieldShowsTheWidestTextOfItsReading) {
    const std::string widest[6] = {"4294967295",  "FFFFFFFF",  std::string(32, '1'),
                                   "-2147483648", "-80000000", "-1" + std::string(31, '0')};
    int room[6] = {};
    program::Reset();
    program::Play({[&] {
        for (int i = 0; i < 6; ++i) {
            room[i] =
                standin::ClientRect(standin::Control(State.dialog, IDC_FIELD_FIRST + i)).right -
                standin::EditTextMargins;
        }
    }});
    program::Reset();
    for (int i = 0; i < 6; ++i) {
        EXPECT_LE(standin::TextWidth(widest[i], widest[i].size()), room[i]) << widest[i];
    }
}

// The letter after '&' in a text, in lower case; 0 when there is none.
char Mnemonic(const std::string& text) {
    const size_t at = text.find('&');
    return at != std::string::npos && at + 1 < text.size()
               ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])))
               : 0;
}

// Alt with the underlined letter of a label or a button does what that control does: the focus
// goes to a field or the Format box, a check box is ticked, the Help button shows the help. The
// accelerator table's letters are these and no others, and the keypad's digits without Alt are
// typed.
TEST(Accelerators, EachUnderlinedLetterDoesWhatItsControlDoesAndTheKeypadTypes) {
    const DialogTemplate t = ReadConverterTemplate();
    ASSERT_TRUE(t.read);
    std::vector<std::pair<char, const TemplateControl*>> letters;
    for (const TemplateControl& c : t.controls) {
        if (const char letter = Mnemonic(c.text)) {
            const TemplateControl* target = c.id != -1 ? &c : Labelled(t, c);
            ASSERT_NE(nullptr, target) << c.text;
            letters.push_back({letter, target});
        }
    }
    ASSERT_FALSE(letters.empty());
    for (size_t i = 0; i < letters.size(); ++i) {
        const char letter = letters[i].first;
        const TemplateControl& target = *letters[i].second;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(letter, letters[j].first) << "two controls underline " << letter;
        }
        // From a field other than the target, which would already be the active field.
        const int from = target.id == IDC_FIELD_FIRST ? IDC_FIELD_FIRST + 1 : IDC_FIELD_FIRST;
        bool done = false;
        program::Reset();
        program::Play({
            [&] { SetFocus(standin::Control(State.dialog, from)); },
            [&] { standin::PressKey(static_cast<UINT>(std::toupper(letter)), standin::WithAlt); },
            [&] {
                HWND control = standin::Control(State.dialog, target.id);
                if (target.className == "EDIT" || target.className == "COMBOBOX") {
                    done = standin::Focus() == control;
                } else if ((target.style & BS_TYPEMASK) == BS_CHECKBOX) {
                    done = standin::CheckState(control) == BST_CHECKED;
                } else {
                    done = standin::HelpCalls().size() == 1;
                }
            },
        });
        program::Reset();
        EXPECT_TRUE(done) << "Alt+" << letter << " for control " << target.id << " \""
                          << target.text << "\"";
    }

    // The keypad's digits are letters of the table only with Alt: without it, and with Num Lock
    // on, they are typed as the top row's digits are.
    std::string typed;
    program::Reset();
    program::Play({
        [] {
            for (UINT key : {VK_NUMPAD1, VK_NUMPAD0, VK_NUMPAD1}) {
                standin::PressKey(key);
            }
        },
        [&] { typed = standin::Text(standin::Control(State.dialog, IDC_FIELD_FIRST)); },
    });
    program::Reset();
    EXPECT_EQ("101", typed);

    ACCEL entries[64];
    const int count = CopyAcceleratorTableA(
        LoadAcceleratorsA(standin::ModuleInstance(), MAKEINTRESOURCEA(IDA_CONVERTER)), entries, 64);
    ASSERT_GT(count, 0);
    std::string inTable;
    for (int i = 0; i < count; ++i) {
        const WORD key = entries[i].key;
        if (!(entries[i].fVirt & FVIRTKEY) && key < 128 && std::isalpha(key)) {
            inTable += static_cast<char>(key);
        }
    }
    std::string underlined;
    for (const auto& letter : letters) {
        underlined += letter.first;
    }
    std::sort(inTable.begin(), inTable.end());
    std::sort(underlined.begin(), underlined.end());
    EXPECT_EQ(underlined, inTable) << "the letters of the accelerator table";
}

TEST(Resources, IconImages) {
    HINSTANCE module = standin::ModuleInstance();
    const standin::IconInfo large = standin::IconOf(LoadIconA(module, "VN"));
    EXPECT_EQ(32, large.width);
    EXPECT_EQ(32, large.height);
    EXPECT_EQ(4, large.bitCount);
    const standin::IconInfo small =
        standin::IconOf(static_cast<HICON>(LoadImageA(module, "VN", IMAGE_ICON, 16, 16, 0)));
    EXPECT_EQ(16, small.width);
    EXPECT_EQ(16, small.height);
    EXPECT_EQ(4, small.bitCount);
}

// One element of the manifest: its attributes as written, and the text inside it.
struct Element {
    bool found = false;
    std::string attributes;
    std::string text;
};

Element Find(const std::string& xml, const std::string& name) {
    Element element;
    const size_t open = xml.find("<" + name);
    if (open == std::string::npos) {
        return element;
    }
    const size_t attributesAt = open + 1 + name.size();
    const size_t close = xml.find('>', attributesAt);
    if (close == std::string::npos ||
        (xml[attributesAt] != ' ' && xml[attributesAt] != '>' && xml[attributesAt] != '/')) {
        return element;
    }
    element.found = true;
    element.attributes = xml.substr(attributesAt, close - attributesAt);
    if (xml[close - 1] != '/') {
        const size_t end = xml.find("</" + name + ">", close);
        element.text = end == std::string::npos ? "" : xml.substr(close + 1, end - close - 1);
    }
    return element;
}

std::string ManifestText() {
    DWORD size = 0;
    const uint8_t* data = Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24), &size);
    return data != nullptr ? std::string(reinterpret_cast<const char*>(data), size) : "";
}

TEST(Resources, ManifestSettings) {
    const std::string xml = ManifestText();
    ASSERT_EQ(0u, xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\"")) << "no manifest, or a BOM";
    struct Row {
        const char* element;
        const char* attribute; // must be among its attributes
        const char* text;      // what the element holds
    };
    const Row rows[] = {
        {"assembly", "manifestVersion=\"1.0\"", nullptr},
        {"requestedExecutionLevel", "level=\"asInvoker\"", nullptr},
        {"supportedOS", "Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"", nullptr},
        {"dpiAware", "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\"", "true"},
        {"dpiAwareness", "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\"",
         "PerMonitorV2"},
    };
    for (const Row& row : rows) {
        const Element element = Find(xml, row.element);
        ASSERT_TRUE(element.found) << row.element;
        EXPECT_NE(std::string::npos, element.attributes.find(row.attribute)) << row.element;
        if (row.text != nullptr) {
            EXPECT_EQ(row.text, element.text) << row.element;
        }
    }
    // The program draws with the platform's classic controls.
    EXPECT_EQ(std::string::npos, xml.find("Common-Controls"));
    EXPECT_FALSE(Find(xml, "dependency").found);
}

// The platform picks a resource by its language too; the manifest carries the language of all
// the others. Read from the headers of the compiled resource file.
TEST(Resources, OneLanguage) {
    std::ifstream file(VANTREL_RESOURCE_FILE, std::ios::binary);
    ASSERT_TRUE(file) << VANTREL_RESOURCE_FILE;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    std::vector<std::pair<std::string, WORD>> languages; // type and name, language
    size_t at = 0;
    while (bytes.size() - at >= 32) {
        Reader r{&bytes[at]};
        const DWORD dataSize = r.Dword();
        const DWORD headerSize = r.Dword();
        ASSERT_LE(headerSize + dataSize, bytes.size() - at);
        const std::string type = r.NameOrOrdinal();
        const std::string name = r.NameOrOrdinal();
        r.AlignTo4(&bytes[at]);
        r.Dword(); // data version
        r.Word();  // memory flags
        const WORD language = r.Word();
        if (type != "#0") {
            languages.push_back({type + " " + name, language});
        }
        at += (headerSize + dataSize + 3) & ~size_t{3};
    }
    ASSERT_FALSE(languages.empty());
    bool manifest = false;
    for (const auto& [resource, language] : languages) {
        manifest = manifest || resource == "#24 #1";
        EXPECT_EQ(languages.front().second, language) << resource;
    }
    EXPECT_TRUE(manifest);
}

} // namespace
