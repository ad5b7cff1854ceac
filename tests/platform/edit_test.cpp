// The edit control: selection rules, keys, characters, notifications, limits, clipboard and mouse.
#include "fixture.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class EditTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        MakeDialog();
        edit = Item(IDC_FIRST);
    }
    // Text and selection as EM_SETSEL(anchor, caret) leaves them, then no notifications noted.
    void Prepare(const char* text, int anchor, int caret) {
        SetWindowTextA(edit, text);
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(anchor), static_cast<LPARAM>(caret));
        Commands().clear();
    }
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const Notification& n : Commands()) {
            if (n.id == IDC_FIRST) {
                codes.push_back(n.code);
            }
        }
        return codes;
    }
    HWND edit = nullptr;
};

const std::vector<int> Changed{EN_UPDATE, EN_CHANGE};
const std::vector<int> Nothing{};

TEST_F(EditTest, SetSelTakesEitherOrderAndClampsAsThePlatformDoes) {
    struct Case {
        const char* text;
        int64_t start, end;
        int selStart, selEnd;
    } cases[] = {
        {"123456", 4, 1, 1, 4},
        {"123", 1, 10, 1, 3},
        {"123", 10, 10, 3, 3},
        {"123", 10, 1, 1, 3},
        {"123", 65535, 65535, 3, 3},
        {"123", 0, -1, 0, 3},
        {"123", 1, -1, 1, 3},
        {"123", 2, -2, 2, 3},
        // A start of -1 drops the selection at its active end, 2 after the earlier (1, 2).
        {"123", -1, 0, 2, 2},
        {"123", -1, -1, 2, 2},
    };
    for (const Case& c : cases) {
        Prepare(c.text, 1, 2);
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.start), static_cast<LPARAM>(c.end));
        DWORD start = 99, end = 99;
        LRESULT packed = SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                      reinterpret_cast<LPARAM>(&end));
        std::string row = std::string(c.text) + " (" + std::to_string(c.start) + ", " +
                          std::to_string(c.end) + ")";
        EXPECT_EQ(static_cast<DWORD>(c.selStart), start) << row;
        EXPECT_EQ(static_cast<DWORD>(c.selEnd), end) << row;
        EXPECT_EQ(static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(c.selStart, c.selEnd))), packed)
            << row;
    }
    EXPECT_TRUE(Codes().empty()) << "selecting notifies nothing";
}

TEST_F(EditTest, KeysMoveDeleteAndExtendFromTheCaret) {
    const unsigned Shift = standin::WithShift, Ctrl = standin::WithControl;
    struct Case {
        const char* name;
        const char* text;
        int anchor, caret;
        UINT key;
        unsigned modifiers;
        const char* textAfter;
        int start, end, caretAfter;
        std::vector<int> codes;
    } cases[] = {
        // The caret is the second position of EM_SETSEL, also when it is the lower one.
        {"Shift+Right, caret at 1", "123456", 4, 1, VK_RIGHT, Shift, "123456", 2, 4, 2, Nothing},
        {"Shift+Right, caret at 4", "123456", 1, 4, VK_RIGHT, Shift, "123456", 1, 5, 5, Nothing},
        {"Right drops the selection", "123456", 4, 1, VK_RIGHT, 0, "123456", 2, 2, 2, Nothing},
        {"Left drops the selection", "123456", 1, 4, VK_LEFT, 0, "123456", 3, 3, 3, Nothing},
        {"Left at 0", "12", 0, 0, VK_LEFT, 0, "12", 0, 0, 0, Nothing},
        {"Right at the end", "12", 2, 2, VK_RIGHT, 0, "12", 2, 2, 2, Nothing},
        {"Shift+Left from the caret at 1", "ab cd ef", 4, 1, VK_LEFT, Shift, "ab cd ef", 0, 4, 0,
         Nothing},
        // Up and Down move as Left and Right, with Shift and Ctrl too.
        {"Up", "ab cd ef", 4, 4, VK_UP, 0, "ab cd ef", 3, 3, 3, Nothing},
        {"Up, caret at 1", "ab cd ef", 4, 1, VK_UP, 0, "ab cd ef", 0, 0, 0, Nothing},
        {"Shift+Up", "ab cd ef", 1, 4, VK_UP, Shift, "ab cd ef", 1, 3, 3, Nothing},
        {"Shift+Up, caret at 1", "ab cd ef", 4, 1, VK_UP, Shift, "ab cd ef", 0, 4, 0, Nothing},
        {"Ctrl+Up", "ab cd ef", 4, 4, VK_UP, Ctrl, "ab cd ef", 3, 3, 3, Nothing},
        {"Ctrl+Shift+Up", "ab cd ef", 4, 4, VK_UP, Ctrl | Shift, "ab cd ef", 3, 4, 3, Nothing},
        {"Down", "ab cd ef", 1, 4, VK_DOWN, 0, "ab cd ef", 5, 5, 5, Nothing},
        {"Down, caret at 1", "ab cd ef", 4, 1, VK_DOWN, 0, "ab cd ef", 2, 2, 2, Nothing},
        {"Shift+Down", "ab cd ef", 4, 4, VK_DOWN, Shift, "ab cd ef", 4, 5, 5, Nothing},
        {"Shift+Down, caret at 1", "ab cd ef", 4, 1, VK_DOWN, Shift, "ab cd ef", 2, 4, 2, Nothing},
        {"Ctrl+Down", "ab cd ef", 4, 4, VK_DOWN, Ctrl, "ab cd ef", 6, 6, 6, Nothing},
        {"Ctrl+Down, caret at 1", "ab cd ef", 4, 1, VK_DOWN, Ctrl, "ab cd ef", 3, 3, 3, Nothing},
        {"Ctrl+Shift+Down", "ab cd ef", 1, 4, VK_DOWN, Ctrl | Shift, "ab cd ef", 1, 6, 6, Nothing},
        {"Home", "123456", 3, 3, VK_HOME, 0, "123456", 0, 0, 0, Nothing},
        {"Home drops the selection", "ab cd ef", 4, 1, VK_HOME, 0, "ab cd ef", 0, 0, 0, Nothing},
        {"Shift+Home", "123456", 3, 3, VK_HOME, Shift, "123456", 0, 3, 0, Nothing},
        {"Shift+Home keeps the anchor", "ab cd ef", 1, 4, VK_HOME, Shift, "ab cd ef", 0, 1, 0,
         Nothing},
        {"Shift+Home, caret at 1", "ab cd ef", 4, 1, VK_HOME, Shift, "ab cd ef", 0, 4, 0, Nothing},
        {"Ctrl+Home", "ab cd ef", 1, 4, VK_HOME, Ctrl, "ab cd ef", 0, 0, 0, Nothing},
        {"Ctrl+Shift+Home", "ab cd ef", 1, 4, VK_HOME, Ctrl | Shift, "ab cd ef", 0, 1, 0, Nothing},
        {"End", "123456", 3, 3, VK_END, 0, "123456", 6, 6, 6, Nothing},
        {"End drops the selection", "ab cd ef", 4, 1, VK_END, 0, "ab cd ef", 8, 8, 8, Nothing},
        {"Shift+End", "123456", 3, 3, VK_END, Shift, "123456", 3, 6, 6, Nothing},
        {"Shift+End keeps the anchor", "ab cd ef", 1, 4, VK_END, Shift, "ab cd ef", 1, 8, 8,
         Nothing},
        {"Shift+End, caret at 1", "ab cd ef", 4, 1, VK_END, Shift, "ab cd ef", 4, 8, 8, Nothing},
        {"Ctrl+End", "ab cd ef", 4, 1, VK_END, Ctrl, "ab cd ef", 8, 8, 8, Nothing},
        {"Ctrl+Shift+End", "ab cd ef", 4, 1, VK_END, Ctrl | Shift, "ab cd ef", 4, 8, 8, Nothing},
        {"Ctrl+Right to the next word", "ab cd ef", 1, 1, VK_RIGHT, Ctrl, "ab cd ef", 3, 3, 3,
         Nothing},
        {"Ctrl+Right from the caret", "ab cd ef", 1, 4, VK_RIGHT, Ctrl, "ab cd ef", 6, 6, 6,
         Nothing},
        {"Ctrl+Right, caret at 1", "ab cd ef", 4, 1, VK_RIGHT, Ctrl, "ab cd ef", 3, 3, 3, Nothing},
        {"Ctrl+Left to the word start", "ab cd ef", 4, 4, VK_LEFT, Ctrl, "ab cd ef", 3, 3, 3,
         Nothing},
        {"Ctrl+Left over spaces", "ab cd ef", 3, 3, VK_LEFT, Ctrl, "ab cd ef", 0, 0, 0, Nothing},
        {"Ctrl+Left, caret at 1", "ab cd ef", 4, 1, VK_LEFT, Ctrl, "ab cd ef", 0, 0, 0, Nothing},
        {"Ctrl+Shift+Right", "ab cd", 0, 0, VK_RIGHT, Ctrl | Shift, "ab cd", 0, 3, 3, Nothing},
        {"Ctrl+Shift+Right, caret at 1", "ab cd ef", 4, 1, VK_RIGHT, Ctrl | Shift, "ab cd ef", 3, 4,
         3, Nothing},
        {"Ctrl+Shift+Left", "ab cd ef", 1, 4, VK_LEFT, Ctrl | Shift, "ab cd ef", 1, 3, 3, Nothing},
        {"Delete a selection", "123456", 2, 4, VK_DELETE, 0, "1256", 2, 2, 2, Changed},
        {"Delete a reversed selection", "123456", 4, 2, VK_DELETE, 0, "1256", 2, 2, 2, Changed},
        {"Delete after the caret", "123456", 2, 2, VK_DELETE, 0, "12456", 2, 2, 2, Changed},
        {"Delete at the end", "123456", 6, 6, VK_DELETE, 0, "123456", 6, 6, 6, Nothing},
        // With nothing selected, Shift+Delete deletes before the caret and copies nothing;
        // Ctrl+Delete deletes to the end of the text, and a selection without copying it.
        {"Shift+Delete at the end", "4", 1, 1, VK_DELETE, Shift, "", 0, 0, 0, Changed},
        {"Shift+Delete at 0", "9", 0, 0, VK_DELETE, Shift, "9", 0, 0, 0, Nothing},
        {"Shift+Delete inside", "12345", 3, 3, VK_DELETE, Shift, "1245", 2, 2, 2, Changed},
        {"Ctrl+Delete after the caret", "12 45 78", 1, 1, VK_DELETE, Ctrl, "1", 1, 1, 1, Changed},
        {"Ctrl+Delete a selection", "12 45 78", 1, 4, VK_DELETE, Ctrl, "15 78", 1, 1, 1, Changed},
        {"Ctrl+Shift+Delete", "12 45 78", 3, 3, VK_DELETE, Ctrl | Shift, "12 45 78", 3, 3, 3,
         Nothing},
        {"Backspace over a selection", "123456", 2, 4, VK_BACK, 0, "1256", 2, 2, 2, Changed},
        {"Backspace before the caret", "123456", 3, 3, VK_BACK, 0, "12456", 2, 2, 2, Changed},
        {"Backspace at 0", "123456", 0, 0, VK_BACK, 0, "123456", 0, 0, 0, Nothing},
        {"a character replaces the selection", "123456", 2, 4, '7', 0, "12756", 3, 3, 3, Changed},
        {"a character at the end", "123456", 6, 6, '7', 0, "1234567", 7, 7, 7, Changed},
        // Control characters type nothing, and the edit has no keys of its own for these.
        {"Enter", "12", 1, 1, VK_RETURN, 0, "12", 1, 1, 1, Nothing},
        {"Ctrl+Enter", "12345", 2, 2, VK_RETURN, Ctrl, "12345", 2, 2, 2, Nothing},
        {"Escape", "12", 1, 1, VK_ESCAPE, 0, "12", 1, 1, 1, Nothing},
        {"Tab", "12345", 2, 2, VK_TAB, 0, "12345", 2, 2, 2, Nothing},
        {"Ctrl+A selects nothing", "123", 1, 1, 'A', Ctrl, "123", 1, 1, 1, Nothing},
        {"Ctrl+A keeps a selection", "123", 0, 3, 'A', Ctrl, "123", 0, 3, 3, Nothing},
        {"Ctrl+Backspace", "12 45", 5, 5, VK_BACK, Ctrl, "12 45", 5, 5, 5, Nothing},
        {"Ctrl+Backspace over a selection", "12 45", 1, 3, VK_BACK, Ctrl, "12 45", 1, 3, 3,
         Nothing},
    };
    for (const Case& c : cases) {
        Prepare(c.text, c.anchor, c.caret);
        standin::PressKey(c.key, c.modifiers);
        Pump();
        standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(c.textAfter, standin::Text(edit)) << c.name;
        EXPECT_EQ(c.start, sel.start) << c.name;
        EXPECT_EQ(c.end, sel.end) << c.name;
        EXPECT_EQ(c.caretAfter, sel.caret) << c.name;
        EXPECT_EQ(c.codes, Codes()) << c.name;
    }
}

// The one change that EM_UNDO takes back and gives again, row by row as probed under Wine. Each
// row starts from a fresh control, so that where an empty undo leaves the caret is the row's own.
// Steps: a digit is typed; '\b' Backspace, '<' Left, '>' Right, '[' Shift+Left, 'D' Delete; 'P'
// WM_PASTE, 'X' WM_CUT, 'C' WM_CLEAR, 'R' and 'F' EM_REPLACESEL with fCanUndo TRUE and FALSE, 'S'
// WM_SETTEXT, each with the row's `with` text; 'E' EM_EMPTYUNDOBUFFER, 'L' EM_SETLIMITTEXT 2, 'U'
// EM_UNDO, 'Z' Ctrl+Z, 'M' the context menu's Undo.
TEST_F(EditTest, UndoTakesBackTheLastChangeAndGivesItAgain) {
    struct State {
        const char* text;
        int start, end, caret;
        bool canUndo;
    };
    struct Start {
        const char* text;
        int anchor, caret;
        const char* steps;
        const char* with;
    };
    struct Case {
        Start start;
        std::vector<State> states; // after the steps, then after each EM_UNDO
    } cases[] = {
        // Characters typed one after another, also at the start of what they inserted.
        {{"123", 3, 3, "45", ""},
         {{"12345", 5, 5, 5, true}, {"123", 3, 3, 3, true}, {"12345", 3, 5, 5, true}}},
        {{"123", 3, 3, "4<5", ""}, {{"12354", 4, 4, 4, true}, {"123", 3, 3, 3, true}}},
        {{"123", 3, 3, "4<5>6", ""},
         {{"123546", 6, 6, 6, true}, {"123", 3, 3, 3, true}, {"123546", 3, 6, 6, true}}},
        // Anywhere else a character starts a change of its own.
        {{"123", 3, 3, "45<6", ""},
         {{"123465", 5, 5, 5, true}, {"12345", 4, 4, 4, true}, {"123465", 4, 5, 5, true}}},
        {{"123", 3, 3, "4<<5", ""},
         {{"12534", 3, 3, 3, true}, {"1234", 2, 2, 2, true}, {"12534", 2, 3, 3, true}}},
        // Typing over a selection: the text it replaced and what was typed.
        {{"123456", 1, 4, "98", ""},
         {{"19856", 3, 3, 3, true}, {"123456", 1, 4, 4, true}, {"19856", 1, 3, 3, true}}},
        {{"123456", 2, 4, "D7", ""},
         {{"12756", 3, 3, 3, true}, {"123456", 2, 4, 4, true}, {"12756", 2, 3, 3, true}}},
        // Deletions one after another, either way, while nothing is inserted.
        {{"123456", 6, 6, "\b\b\b", ""}, {{"123", 3, 3, 3, true}, {"123456", 3, 6, 6, true}}},
        {{"123456", 0, 0, "DD", ""}, {{"3456", 0, 0, 0, true}, {"123456", 0, 2, 2, true}}},
        {{"123456", 3, 3, "D\b", ""},
         {{"1256", 2, 2, 2, true}, {"123456", 2, 4, 4, true}, {"1256", 2, 2, 2, true}}},
        {{"123456", 3, 3, "\bD", ""}, {{"1256", 2, 2, 2, true}, {"123456", 2, 4, 4, true}}},
        {{"123456", 2, 4, "\b\b", ""}, {{"156", 1, 1, 1, true}, {"123456", 1, 4, 4, true}}},
        {{"123456", 6, 6, "\b[[9", ""}, {{"1239", 4, 4, 4, true}, {"123456", 3, 6, 6, true}}},
        {{"123456", 3, 3, "\b<\b", ""}, {{"2456", 0, 0, 0, true}, {"12456", 0, 1, 1, true}}},
        // A deletion after typing starts anew; typing where a deletion was joins it.
        {{"123", 3, 3, "45\b", ""}, {{"1234", 4, 4, 4, true}, {"12345", 4, 5, 5, true}}},
        {{"1234", 1, 1, "9D", ""}, {{"1934", 2, 2, 2, true}, {"19234", 2, 3, 3, true}}},
        {{"123", 3, 3, "\b7", ""}, {{"127", 3, 3, 3, true}, {"123", 2, 3, 3, true}}},
        {{"123", 3, 3, "\b78", ""},
         {{"1278", 4, 4, 4, true}, {"123", 2, 3, 3, true}, {"1278", 2, 4, 4, true}}},
        {{"123", 3, 3, "\b\b7", ""},
         {{"17", 2, 2, 2, true}, {"123", 1, 3, 3, true}, {"17", 1, 2, 2, true}}},
        {{"123", 3, 3, "\b<7", ""}, {{"172", 2, 2, 2, true}, {"12", 1, 1, 1, true}}},
        {{"123", 3, 3, "\b7\b", ""},
         {{"12", 2, 2, 2, true}, {"127", 2, 3, 3, true}, {"12", 2, 2, 2, true}}},
        {{"123456", 1, 4, "98\b", ""},
         {{"1956", 2, 2, 2, true}, {"19856", 2, 3, 3, true}, {"1956", 2, 2, 2, true}}},
        // After an undo its text is the change: typing where it stands joins it.
        {{"123", 3, 3, "4U5", ""},
         {{"1235", 4, 4, 4, true}, {"1234", 3, 4, 4, true}, {"1235", 3, 4, 4, true}}},
        {{"123", 3, 3, "4U<5", ""}, {{"1253", 3, 3, 3, true}, {"123", 2, 2, 2, true}}},
        // The clipboard's messages, and the program's EM_REPLACESEL.
        {{"123456", 1, 3, "P", "789"},
         {{"1789456", 4, 4, 4, true}, {"123456", 1, 3, 3, true}, {"1789456", 1, 4, 4, true}}},
        {{"123", 3, 3, "4P", "789"}, {{"1234789", 7, 7, 7, true}, {"123", 3, 3, 3, true}}},
        {{"123456", 1, 3, "X", ""}, {{"1456", 1, 1, 1, true}, {"123456", 1, 3, 3, true}}},
        {{"123456", 1, 3, "C", ""}, {{"1456", 1, 1, 1, true}, {"123456", 1, 3, 3, true}}},
        {{"123", 1, 2, "R", "x"}, {{"1x3", 2, 2, 2, true}, {"123", 1, 2, 2, true}}},
        {{"1234", 1, 2, "R", ""}, {{"134", 1, 1, 1, true}, {"1234", 1, 2, 2, true}}},
        {{"123", 3, 3, "4R", "56"}, {{"123456", 6, 6, 6, true}, {"123", 3, 3, 3, true}}},
        // What empties it; an undo with nothing to undo leaves the text and puts the caret
        // where the last change was.
        {{"123", 1, 2, "F", "x"}, {{"1x3", 2, 2, 2, false}, {"1x3", 0, 0, 0, false}}},
        {{"123", 2, 2, "4S", "999"}, {{"999", 0, 0, 0, false}, {"999", 2, 2, 2, false}}},
        {{"123", 2, 2, "4E", ""}, {{"1243", 3, 3, 3, false}, {"1243", 2, 2, 2, false}}},
        {{"123", 3, 3, "4<<F", ""}, {{"1234", 2, 2, 2, true}, {"123", 3, 3, 3, true}}},
        {{"123", 3, 3, "\b", ""}, {{"12", 2, 2, 2, true}, {"123", 2, 3, 3, true}}},
        {{"123", 0, 0, "", ""}, {{"123", 0, 0, 0, false}, {"123", 0, 0, 0, false}}},
        // The limit cuts what an undo puts back.
        {{"12345", 0, 5, "9L", ""}, {{"9", 1, 1, 1, true}, {"12", 0, 2, 2, true}}},
        // Ctrl+Z and the menu's Undo undo, and again give the change back.
        {{"123", 3, 3, "4Z", ""}, {{"123", 3, 3, 3, true}, {"1234", 3, 4, 4, true}}},
        {{"123", 3, 3, "4ZZ", ""}, {{"1234", 3, 4, 4, true}}},
        {{"123", 3, 3, "4M", ""}, {{"123", 3, 3, 3, true}, {"1234", 3, 4, 4, true}}},
    };
    for (const Case& row : cases) {
        const Start& c = row.start;
        const std::string name = std::string("\"") + c.text + "\" (" + std::to_string(c.anchor) +
                                 ", " + std::to_string(c.caret) + ") \"" + c.steps + "\"";
        HWND fresh =
            CreateWindowExA(0, "EDIT", c.text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 60, 200,
                            24, dialog, reinterpret_cast<HMENU>(1100), nullptr, nullptr);
        SetFocus(fresh);
        SendMessageA(fresh, EM_SETSEL, static_cast<WPARAM>(c.anchor), c.caret);
        standin::SetClipboardText(c.with);
        for (const char* step = c.steps; *step != 0; ++step) {
            switch (*step) {
                case '\b':
                    standin::PressKey(VK_BACK);
                    break;
                case '<':
                    standin::PressKey(VK_LEFT);
                    break;
                case '>':
                    standin::PressKey(VK_RIGHT);
                    break;
                case '[':
                    standin::PressKey(VK_LEFT, standin::WithShift);
                    break;
                case 'D':
                    standin::PressKey(VK_DELETE);
                    break;
                case 'P':
                    SendMessageA(fresh, WM_PASTE, 0, 0);
                    break;
                case 'X':
                    SendMessageA(fresh, WM_CUT, 0, 0);
                    break;
                case 'C':
                    SendMessageA(fresh, WM_CLEAR, 0, 0);
                    break;
                case 'R':
                case 'F':
                    SendMessageA(fresh, EM_REPLACESEL, *step == 'R',
                                 reinterpret_cast<LPARAM>(c.with));
                    break;
                case 'S':
                    SetWindowTextA(fresh, c.with);
                    break;
                case 'E':
                    SendMessageA(fresh, EM_EMPTYUNDOBUFFER, 0, 0);
                    break;
                case 'L':
                    SendMessageA(fresh, EM_SETLIMITTEXT, 2, 0);
                    break;
                case 'U':
                    SendMessageA(fresh, EM_UNDO, 0, 0);
                    break;
                case 'Z':
                    standin::PressKey('Z', standin::WithControl);
                    break;
                case 'M':
                    standin::RightClick(fresh, standin::EditPoint(fresh, 1));
                    standin::PressKey('U');
                    break;
                default:
                    standin::TypeText(std::string(1, *step));
                    break;
            }
            Pump();
        }
        for (size_t i = 0; i < row.states.size(); ++i) {
            const std::string at =
                name + (i == 0 ? " after the steps" : " after EM_UNDO " + std::to_string(i));
            if (i > 0) {
                EXPECT_EQ(TRUE, SendMessageA(fresh, EM_UNDO, 0, 0)) << at;
            }
            const State& expected = row.states[i];
            const standin::Selection sel = standin::EditSelection(fresh);
            EXPECT_EQ(expected.text, standin::Text(fresh)) << at;
            EXPECT_EQ(expected.start, sel.start) << at;
            EXPECT_EQ(expected.end, sel.end) << at;
            EXPECT_EQ(expected.caret, sel.caret) << at;
            EXPECT_EQ(expected.canUndo, SendMessageA(fresh, EM_CANUNDO, 0, 0) != 0) << at;
        }
        DestroyWindow(fresh);
    }
}

// A pasted text is cut before its first line feed, as probed; a carriage return and a tab stay.
// One cut to nothing replaces the selection as an empty text does.
TEST_F(EditTest, PasteTakesTheTextUpToItsFirstLineFeed) {
    struct Case {
        const char* clipboard;
        const char* intoEmpty;
        const char* intoAb; // at the caret 1 of "ab"
        const char* overB;  // over the selected "b" of "ab"
    } cases[] = {
        {"90\r12", "90\r12", "a90\r12b", "a90\r12"},
        {"90\n12", "90", "a90b", "a90"},
        {"90\r\n12", "90", "a90b", "a90"},
        {"90\t12", "90\t12", "a90\t12b", "a90\t12"},
        {"\r\n12", "", "ab", "a"},
        {"12\r\n", "12", "a12b", "a12"},
        {"9\n0\n12", "9", "a9b", "a9"},
        {"\n12", "", "ab", "a"},
    };
    for (const Case& c : cases) {
        standin::SetClipboardText(c.clipboard);
        Prepare("", 0, 0);
        SendMessageA(edit, WM_PASTE, 0, 0);
        EXPECT_EQ(c.intoEmpty, standin::Text(edit)) << c.clipboard;
        Prepare("ab", 1, 1);
        SendMessageA(edit, WM_PASTE, 0, 0);
        EXPECT_EQ(c.intoAb, standin::Text(edit)) << c.clipboard;
        Prepare("ab", 1, 2);
        SendMessageA(edit, WM_PASTE, 0, 0);
        EXPECT_EQ(c.overB, standin::Text(edit)) << c.clipboard;
    }
}

// EM_UNDO tells a change as any other and then EN_CHANGE once more; with nothing to undo only
// that EN_CHANGE, and the text is not modified. The menu's Undo can be chosen once there is
// something to undo.
TEST_F(EditTest, UndoNotifiesAndEnablesTheMenuItem) {
    Prepare("123", 3, 3);
    standin::TypeText("4");
    Pump();
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    Commands().clear();
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ((std::vector<int>{EN_UPDATE, EN_CHANGE, EN_CHANGE}), Codes());
    EXPECT_EQ(TRUE, SendMessageA(edit, EM_GETMODIFY, 0, 0));
    Prepare("123", 3, 3);
    SendMessageA(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ((std::vector<int>{EN_CHANGE}), Codes());
    EXPECT_EQ(FALSE, SendMessageA(edit, EM_GETMODIFY, 0, 0));

    for (const bool typed : {false, true}) {
        Prepare("123", 3, 3);
        if (typed) {
            standin::TypeText("4");
            Pump();
        }
        bool undoEnabled = !typed;
        standin::SetIdleHandler([&] {
            if (!standin::MenuOpen()) {
                return false;
            }
            undoEnabled = standin::OpenMenu().at(0).enabled;
            standin::PressKey(VK_ESCAPE);
            return true;
        });
        standin::RightClick(edit, standin::EditPoint(edit, 1));
        Pump();
        standin::SetIdleHandler(nullptr);
        EXPECT_EQ(typed, undoEnabled) << (typed ? "after a character" : "after WM_SETTEXT");
    }
}

// Shift with the arrows over the anchor, then with Home and End, as probed: the caret's end
// moves, the anchor stays.
TEST_F(EditTest, ShiftExtendsFromTheAnchorOverIt) {
    Prepare("123456", 3, 3);
    struct Step {
        UINT key;
        int times;
        int start, end, caret;
    } steps[] = {
        {VK_LEFT, 2, 1, 3, 1},
        {VK_RIGHT, 3, 3, 4, 4},
        {VK_HOME, 1, 0, 3, 0},
        {VK_END, 1, 3, 6, 6},
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; ++i) {
            standin::PressKey(s.key, standin::WithShift);
        }
        Pump();
        const standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(s.start, sel.start) << "key 0x" << std::hex << s.key;
        EXPECT_EQ(s.end, sel.end) << "key 0x" << std::hex << s.key;
        EXPECT_EQ(s.caret, sel.caret) << "key 0x" << std::hex << s.key;
    }
    EXPECT_EQ(Nothing, Codes());
}

TEST_F(EditTest, ReplaceSelNotifiesOnlyWhenSomethingChanges) {
    struct Case {
        int anchor, caret;
        const char* replacement;
        const char* textAfter;
        int caretAfter;
        std::vector<int> codes;
    } cases[] = {
        {3, 3, "", "123456", 3, Nothing},
        {2, 4, "", "1256", 2, Changed},
        {4, 2, "ab", "12ab56", 4, Changed},
        {6, 6, "7", "1234567", 7, Changed},
    };
    for (const Case& c : cases) {
        Prepare("123456", c.anchor, c.caret);
        SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(c.replacement));
        EXPECT_EQ(c.textAfter, standin::Text(edit)) << c.textAfter;
        EXPECT_EQ((standin::Selection{c.caretAfter, c.caretAfter, c.caretAfter}),
                  standin::EditSelection(edit))
            << c.textAfter;
        EXPECT_EQ(c.codes, Codes()) << c.textAfter;
    }
}

TEST_F(EditTest, SetTextPutsTheCaretAtTheStartAndAlwaysNotifies) {
    Prepare("123456", 2, 4);
    SetWindowTextA(edit, "12345");
    EXPECT_EQ((standin::Selection{0, 0, 0}), standin::EditSelection(edit));
    SetWindowTextA(edit, "12345");
    SetWindowTextA(edit, "");
    EXPECT_EQ((std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}),
              Codes());
}

TEST_F(EditTest, TypingStopsAtTheWidthWithoutAutoScroll) {
    // 60 dialog units are 90 pixels: 88 inside the border, 14 characters of 6 pixels.
    std::string full(14, '5');
    Prepare(full.c_str(), 14, 14);
    standin::TypeText("6");
    Pump();
    EXPECT_EQ(full, standin::Text(edit));
    EXPECT_EQ((std::vector<int>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}), Codes());
    // Only the part that fits is inserted; a longer text can still be set.
    Prepare("123456789", 9, 9);
    SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("abcdefgh"));
    EXPECT_EQ("123456789abcde", standin::Text(edit));
    SetWindowTextA(edit, "12345678901234567890");
    EXPECT_EQ("12345678901234567890", standin::Text(edit));
}

// The width holds as many characters as the platform's font allows, each with its own advance:
// as measured in the converter's own fields, 84 pixels of text (FINDINGS w).
TEST_F(EditTest, TheWidthHoldsCharactersByTheirAdvances) {
    struct Case {
        const char* pattern;
        size_t fits;
    } cases[] = {
        {"0", 14}, {"-", 28}, {" ", 28}, {"A", 12},  {"D", 10},   {"F", 14},
        {"f", 28}, {"i", 42}, {"W", 7},  {"1A", 13}, {" 00", 17},
    };
    for (const Case& c : cases) {
        Prepare("", 0, 0);
        std::string typed;
        for (int i = 0; i < 60; ++i) {
            typed += c.pattern[static_cast<size_t>(i) % std::strlen(c.pattern)];
        }
        standin::TypeText(typed);
        Pump();
        EXPECT_EQ(typed.substr(0, c.fits), standin::Text(edit)) << "\"" << c.pattern << "\"";
    }
    // So does a text put in at once, with the characters that no key types: a tab takes no
    // room, a no-break space that of a space, a letter above 7F its own (FINDINGS ao).
    const Case pasted[] = {{"\t0", 29}, {"\xA0x", 21}, {"\xC4", 12}, {"\r\xE9", 29}};
    for (const Case& c : pasted) {
        Prepare("", 0, 0);
        std::string text;
        for (int i = 0; i < 60; ++i) {
            text += c.pattern[static_cast<size_t>(i) % std::strlen(c.pattern)];
        }
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        EXPECT_EQ(text.substr(0, c.fits), standin::Text(edit)) << "\"" << c.pattern << "\"";
    }
    // Positions follow the advances too: the boundary after "-1" is 3 + 6 pixels on.
    Prepare("-1A", 0, 0);
    EXPECT_EQ(standin::EditTextLeft + 9, LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 2, 0)));
    standin::ClickEdit(edit, 2);
    Pump();
    EXPECT_EQ(2, standin::EditSelection(edit).caret);
}

TEST_F(EditTest, TextLimit) {
    EXPECT_EQ(30000, SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
    SendMessageA(edit, EM_SETLIMITTEXT, 3, 0);
    Prepare("12", 2, 2);
    standin::TypeText("345");
    Pump();
    EXPECT_EQ("123", standin::Text(edit));
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    EXPECT_EQ(0x7FFFFFFE, SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
}

// What the platform does at a limit of 5 in a field wide enough for any of these texts: the
// part that fits goes in, the selection goes in any case, EN_MAXTEXT comes first.
TEST_F(EditTest, TypingAndPastingAtTheTextLimit) {
    HWND wide = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 20, dialog,
                                reinterpret_cast<HMENU>(static_cast<uintptr_t>(IDC_FIRST)), nullptr,
                                nullptr);
    edit = wide;
    SendMessageA(edit, EM_SETLIMITTEXT, 5, 0);
    const std::vector<int> cutAndChanged{EN_MAXTEXT, EN_UPDATE, EN_CHANGE};
    struct Case {
        const char* text;
        int start, end;
        bool paste; // else the characters are typed
        const char* input;
        const char* after;
        int caret;
    } cases[] = {
        {"", 0, 0, true, "ABCDEFGH", "ABCDE", 5},
        {"12", 1, 1, true, "ABCDEFGH", "1ABC2", 4},
        {"1234", 1, 3, true, "ABCDEFGH", "1ABC4", 4},
        // A text set longer than the limit stays; typing adds nothing to it.
        {"1234567", 7, 7, false, "8", "1234567", 7},
        {"1234567", 1, 3, false, "8", "14567", 1},
    };
    for (const Case& c : cases) {
        Prepare(c.text, c.start, c.end);
        if (c.paste) {
            standin::SetClipboardText(c.input);
            SendMessageA(edit, WM_PASTE, 0, 0);
        } else {
            SetFocus(edit);
            Commands().clear();
            standin::TypeText(c.input);
            Pump();
        }
        EXPECT_EQ(c.after, standin::Text(edit)) << c.text << " + " << c.input;
        EXPECT_EQ(c.caret, standin::EditSelection(edit).start) << c.text << " + " << c.input;
        EXPECT_EQ(cutAndChanged, Codes()) << c.text << " + " << c.input;
    }
}

// A paste cut by the limit and then by the width notifies EN_MAXTEXT once for each cut.
TEST_F(EditTest, LongPasteIsCutToTheLimitThenToTheWidth) {
    SendMessageA(edit, EM_SETLIMITTEXT, 64, 0);
    Prepare("", 0, 0);
    standin::SetClipboardText(std::string(100000, '7'));
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(std::string(14, '7'), standin::Text(edit));
    EXPECT_EQ((std::vector<int>{EN_MAXTEXT, EN_MAXTEXT, EN_UPDATE, EN_CHANGE}), Codes());
}

TEST_F(EditTest, SelectionPastSixteenBitsIsCutInThePackedResult) {
    HWND wide = CreateWindowExA(0, "Edit", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 50, 20, dialog,
                                nullptr, nullptr, nullptr);
    SendMessageA(wide, EM_SETLIMITTEXT, 0, 0);
    std::string text(70000, '1');
    SetWindowTextA(wide, text.c_str());
    SendMessageA(wide, EM_SETSEL, 10, 69000);
    DWORD start, end;
    LRESULT packed = SendMessageA(wide, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                  reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(10u, start);
    EXPECT_EQ(69000u, end);
    EXPECT_EQ(0x0d88000a, packed);
}

TEST_F(EditTest, GetTextCutsToTheBuffer) {
    Prepare("123456", 0, 0);
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(3, SendMessageA(edit, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_STREQ("123", buffer);
    EXPECT_EQ(0, SendMessageA(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_EQ('1', buffer[0]);
    EXPECT_EQ(6, SendMessageA(edit, EM_LINELENGTH, 3, 0));
    EXPECT_EQ(6, SendMessageA(edit, EM_LINELENGTH, static_cast<WPARAM>(-1), 0));
}

// The clipboard by its keys and messages, as probed: a copy or cut needs a selection, a paste
// goes over the selection in either order, and what changes nothing notifies nothing.
TEST_F(EditTest, ClipboardKeysAndMessages) {
    const unsigned Shift = standin::WithShift, Ctrl = standin::WithControl;
    struct Case {
        const char* name;
        int anchor, caret;
        UINT key; // 0: the message instead
        unsigned modifiers;
        UINT message;
        const char* after;
        int start, end;
        const char* clipboard;
        std::vector<int> codes;
    } cases[] = {
        {"Ctrl+C", 1, 3, 'C', Ctrl, 0, "12345", 1, 3, "23", Nothing},
        {"Ctrl+C, nothing selected", 2, 2, 'C', Ctrl, 0, "12345", 2, 2, "xy", Nothing},
        {"Ctrl+Insert", 3, 1, VK_INSERT, Ctrl, 0, "12345", 1, 3, "23", Nothing},
        {"Ctrl+X", 1, 3, 'X', Ctrl, 0, "145", 1, 1, "23", Changed},
        {"Ctrl+X, nothing selected", 2, 2, 'X', Ctrl, 0, "12345", 2, 2, "xy", Nothing},
        {"Shift+Delete cuts", 1, 3, VK_DELETE, Shift, 0, "145", 1, 1, "23", Changed},
        {"Shift+Delete, nothing selected", 2, 2, VK_DELETE, Shift, 0, "1345", 1, 1, "xy", Changed},
        {"Ctrl+Delete copies nothing", 1, 3, VK_DELETE, Ctrl, 0, "145", 1, 1, "xy", Changed},
        {"Ctrl+V", 1, 3, 'V', Ctrl, 0, "1xy45", 3, 3, "xy", Changed},
        {"Ctrl+V, reversed selection", 3, 1, 'V', Ctrl, 0, "1xy45", 3, 3, "xy", Changed},
        {"Shift+Insert at the caret", 2, 2, VK_INSERT, Shift, 0, "12xy345", 4, 4, "xy", Changed},
        {"WM_COPY, nothing selected", 2, 2, 0, 0, WM_COPY, "12345", 2, 2, "xy", Nothing},
        {"WM_CUT, nothing selected", 2, 2, 0, 0, WM_CUT, "12345", 2, 2, "xy", Nothing},
        {"WM_CLEAR, nothing selected", 2, 2, 0, 0, WM_CLEAR, "12345", 2, 2, "xy", Nothing},
        {"WM_CUT", 3, 1, 0, 0, WM_CUT, "145", 1, 1, "23", Changed},
        {"WM_CLEAR copies nothing", 3, 1, 0, 0, WM_CLEAR, "145", 1, 1, "xy", Changed},
        {"WM_COPY", 3, 1, 0, 0, WM_COPY, "12345", 1, 3, "23", Nothing},
        {"WM_PASTE", 3, 1, 0, 0, WM_PASTE, "1xy45", 3, 3, "xy", Changed},
    };
    for (const Case& c : cases) {
        Prepare("12345", c.anchor, c.caret);
        standin::SetClipboardText("xy");
        if (c.key != 0) {
            standin::PressKey(c.key, c.modifiers);
            Pump();
        } else {
            SendMessageA(edit, c.message, 0, 0);
        }
        EXPECT_EQ(c.after, standin::Text(edit)) << c.name;
        const standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(c.start, sel.start) << c.name;
        EXPECT_EQ(c.end, sel.end) << c.name;
        EXPECT_EQ(c.clipboard, standin::ClipboardText()) << c.name;
        EXPECT_EQ(c.codes, Codes()) << c.name;
    }
    // Each copy and cut writes the clipboard, also when it holds that text already: its sequence
    // number changes. A paste only reads it.
    struct Write {
        const char* name;
        int anchor, caret;
        UINT key; // 0: the message instead
        unsigned modifiers;
        UINT message;
        bool writes;
    } writes[] = {
        {"Ctrl+C", 1, 3, 'C', Ctrl, 0, true},
        {"Ctrl+Insert", 3, 1, VK_INSERT, Ctrl, 0, true},
        {"Shift+Delete", 1, 3, VK_DELETE, Shift, 0, true},
        {"WM_COPY", 1, 3, 0, 0, WM_COPY, true},
        {"WM_CUT", 1, 3, 0, 0, WM_CUT, true},
        {"Ctrl+C, nothing selected", 2, 2, 'C', Ctrl, 0, false},
        {"Shift+Insert", 1, 3, VK_INSERT, Shift, 0, false},
        {"WM_PASTE", 1, 3, 0, 0, WM_PASTE, false},
    };
    for (const Write& c : writes) {
        Prepare("12345", c.anchor, c.caret);
        standin::SetClipboardText("23");
        const DWORD before = GetClipboardSequenceNumber();
        if (c.key != 0) {
            standin::PressKey(c.key, c.modifiers);
            Pump();
        } else {
            SendMessageA(edit, c.message, 0, 0);
        }
        EXPECT_EQ(c.writes, GetClipboardSequenceNumber() != before) << c.name;
        EXPECT_EQ("23", standin::ClipboardText()) << c.name;
    }
    // An empty clipboard pastes nothing and notifies nothing.
    Prepare("12345", 1, 3);
    standin::SetClipboardText("");
    standin::PressKey(VK_INSERT, Shift);
    Pump();
    EXPECT_EQ("12345", standin::Text(edit));
    EXPECT_EQ(Nothing, Codes());
}

// A read-only field, as probed: no key changes its text or the clipboard but a copy; a cut sent
// to it copies, EM_REPLACESEL still replaces.
TEST_F(EditTest, ReadOnlyFieldTakesNoEditingKeys) {
    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    const unsigned Shift = standin::WithShift, Ctrl = standin::WithControl;
    struct Case {
        const char* name;
        UINT key; // 0: the message instead
        unsigned modifiers;
        UINT message;
        const char* after;
        int start, end;
        const char* clipboard;
        std::vector<int> codes;
    } cases[] = {
        {"a character", '7', 0, 0, "12345", 1, 3, "xy", Nothing},
        {"Backspace", VK_BACK, 0, 0, "12345", 1, 3, "xy", Nothing},
        {"Delete", VK_DELETE, 0, 0, "12345", 1, 3, "xy", Nothing},
        {"Shift+Delete", VK_DELETE, Shift, 0, "12345", 1, 3, "xy", Nothing},
        {"Ctrl+Delete", VK_DELETE, Ctrl, 0, "12345", 1, 3, "xy", Nothing},
        {"Ctrl+X", 'X', Ctrl, 0, "12345", 1, 3, "xy", Nothing},
        {"Ctrl+V", 'V', Ctrl, 0, "12345", 1, 3, "xy", Nothing},
        {"Shift+Insert", VK_INSERT, Shift, 0, "12345", 1, 3, "xy", Nothing},
        {"Ctrl+C", 'C', Ctrl, 0, "12345", 1, 3, "23", Nothing},
        {"Shift+Left", VK_LEFT, Shift, 0, "12345", 1, 2, "xy", Nothing},
        {"WM_PASTE", 0, 0, WM_PASTE, "12345", 1, 3, "xy", Nothing},
        {"WM_CLEAR", 0, 0, WM_CLEAR, "12345", 1, 3, "xy", Nothing},
        {"WM_CUT", 0, 0, WM_CUT, "12345", 1, 3, "23", Nothing},
    };
    for (const Case& c : cases) {
        Prepare("12345", 1, 3);
        standin::SetClipboardText("xy");
        if (c.key != 0) {
            standin::PressKey(c.key, c.modifiers);
            Pump();
        } else {
            SendMessageA(edit, c.message, 0, 0);
        }
        EXPECT_EQ(c.after, standin::Text(edit)) << c.name;
        const standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(c.start, sel.start) << c.name;
        EXPECT_EQ(c.end, sel.end) << c.name;
        EXPECT_EQ(c.clipboard, standin::ClipboardText()) << c.name;
        EXPECT_EQ(c.codes, Codes()) << c.name;
    }
    Prepare("12345", 1, 3);
    SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("ab"));
    EXPECT_EQ("1ab45", standin::Text(edit));
    EXPECT_EQ(Changed, Codes());
}

// The right button opens the control's menu, which takes the next key: as probed, P pastes at
// the selection, Escape closes the menu.
TEST_F(EditTest, ContextMenuTakesTheNextKey) {
    struct Case {
        const char* text;
        int anchor, caret;
        UINT key;
        const char* after;
        int selStart, selEnd;
    } cases[] = {
        {"123", 1, 1, 'P', "178923", 4, 4},    {"123", 0, 3, 'P', "789", 3, 3},
        {"123", 1, 1, VK_ESCAPE, "123", 1, 1}, {"123", 1, 1, 'A', "123", 0, 3},
        {"12345", 1, 3, 'D', "145", 1, 1},
    };
    for (const Case& c : cases) {
        Prepare(c.text, c.anchor, c.caret);
        standin::SetClipboardText("789");
        standin::RightClick(edit, standin::EditPoint(edit, 1));
        standin::PressKey(c.key);
        Pump();
        EXPECT_FALSE(standin::MenuOpen()) << c.text << " " << static_cast<char>(c.key);
        EXPECT_EQ(c.after, standin::Text(edit)) << c.text << " " << static_cast<char>(c.key);
        const standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(c.selStart, sel.start) << c.text << " " << static_cast<char>(c.key);
        EXPECT_EQ(c.selEnd, sel.end) << c.text << " " << static_cast<char>(c.key);
    }
    // Nothing of the key reaches the control while the menu has it.
    Prepare("123", 1, 1);
    standin::RightClick(edit, standin::EditPoint(edit, 1));
    standin::PressKey(VK_ESCAPE);
    standin::PressKey('4');
    Pump();
    EXPECT_EQ("1423", standin::Text(edit));
}

TEST_F(EditTest, MouseSelects) {
    HWND other = Item(IDC_SECOND);
    SetWindowTextA(other, "123456");
    Commands().clear();
    // A click at a boundary gives the unfocused edit the focus and puts the caret there.
    standin::ClickEdit(other, 3);
    Pump();
    EXPECT_EQ(other, GetFocus());
    EXPECT_EQ((standin::Selection{3, 3, 3}), standin::EditSelection(other));
    EXPECT_EQ((std::vector<Notification>{{IDC_FIRST, EN_KILLFOCUS}, {IDC_SECOND, EN_SETFOCUS}}),
              Commands());
    standin::DragEdit(other, 1, 5);
    Pump();
    EXPECT_EQ((standin::Selection{1, 5, 5}), standin::EditSelection(other));
    EXPECT_EQ(nullptr, GetCapture());
    standin::DragEdit(other, 5, 2);
    Pump();
    EXPECT_EQ((standin::Selection{2, 5, 2}), standin::EditSelection(other));
    // Shift with a click extends from the anchor.
    standin::KeyDown(VK_SHIFT);
    standin::ClickEdit(other, 6);
    standin::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ((standin::Selection{5, 6, 6}), standin::EditSelection(other));
}

// A click between two boundaries goes to the nearer one, and from half a character's width
// (rounded up) into it to its right, as probed: in "-1A" the advances are 3, 6 and 7 pixels.
TEST_F(EditTest, AClickGoesToTheNearestBoundary) {
    Prepare("-1A", 0, 0);
    struct Case {
        int x; // pixels from the left edge of the text
        int caret;
    } cases[] = {
        {0, 0},  {1, 0},  {2, 1},  // '-'
        {5, 1},  {6, 2},  {8, 2},  // '1', from 3
        {12, 2}, {13, 3}, {15, 3}, // 'A', from 9
        {30, 3},                   // past the end
    };
    for (const Case& c : cases) {
        SendMessageA(edit, EM_SETSEL, 0, 0);
        standin::Click(edit, POINT{standin::EditTextLeft + c.x, standin::Centre(edit).y});
        Pump();
        EXPECT_EQ((standin::Selection{c.caret, c.caret, c.caret}), standin::EditSelection(edit))
            << "x " << c.x;
        EXPECT_EQ(c.caret, LOWORD(SendMessageA(edit, EM_CHARFROMPOS, 0,
                                               MAKELPARAM(standin::EditTextLeft + c.x, 1))))
            << "EM_CHARFROMPOS at x " << c.x;
    }
}

// Shift with a click extends from the anchor; a drag selects from where it pressed to where the
// pointer is, also past either end of the field, and releases the capture; as probed.
TEST_F(EditTest, ShiftClickAndDragSelectFromTheAnchor) {
    const int LeftOfTheField = -1, PastTheEnd = 99;
    struct Case {
        const char* name;
        int anchor, caret;
        bool shift;
        int from, to; // positions where the button goes down and up
        int start, end, caretAfter;
    } cases[] = {
        {"Shift+click after the caret", 2, 2, true, 5, 5, 2, 5, 5},
        {"Shift+click, anchor 4", 4, 1, true, 5, 5, 4, 5, 5},
        {"Shift+click inside the selection", 1, 4, true, 2, 2, 1, 2, 2},
        {"Shift+click before the anchor", 1, 4, true, 0, 0, 0, 1, 0},
        {"Shift+click before the caret", 3, 3, true, 1, 1, 1, 3, 1},
        {"drag to the left", 0, 0, false, 5, 2, 2, 5, 2},
        {"drag past the left edge", 0, 0, false, 4, LeftOfTheField, 0, 4, 0},
        {"drag past the end", 0, 0, false, 2, PastTheEnd, 2, 6, 6},
    };
    for (const Case& c : cases) {
        Prepare("123456", c.anchor, c.caret);
        const POINT down = standin::EditPoint(edit, c.from);
        POINT up = standin::EditPoint(edit, std::clamp(c.to, 0, 6));
        up.x = c.to == LeftOfTheField ? -30 : c.to == PastTheEnd ? 1000 : up.x;
        if (c.shift) {
            standin::KeyDown(VK_SHIFT);
        }
        standin::MouseDown(edit, down);
        standin::MouseMove(edit, up);
        standin::MouseUp(edit, up);
        if (c.shift) {
            standin::KeyUp(VK_SHIFT);
        }
        Pump();
        const standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(c.start, sel.start) << c.name;
        EXPECT_EQ(c.end, sel.end) << c.name;
        EXPECT_EQ(c.caretAfter, sel.caret) << c.name;
        EXPECT_EQ(nullptr, GetCapture()) << c.name;
    }
}

// The anchor that a mouse selection leaves is where it started: Shift with an arrow moves the
// other end, as probed.
TEST_F(EditTest, MouseSelectionsLeaveTheirAnchor) {
    struct Case {
        const char* name;
        const char* text;
        bool doubleClick; // on `from`, else a drag from `from` to `to`
        int from, to;
        UINT key;
        int start, end, caret;
    } cases[] = {
        {"drag from 5 to 2, Shift+Right", "123456", false, 5, 2, VK_RIGHT, 3, 5, 3},
        {"double click, Shift+Left", "hello world foo", true, 8, 0, VK_LEFT, 6, 11, 11},
        {"double click, Shift+Right", "hello world foo", true, 8, 0, VK_RIGHT, 6, 13, 13},
    };
    for (const Case& c : cases) {
        Prepare(c.text, 0, 0);
        if (c.doubleClick) {
            standin::DoubleClickEdit(edit, c.from);
        } else {
            standin::DragEdit(edit, c.from, c.to);
        }
        standin::PressKey(c.key, standin::WithShift);
        Pump();
        const standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(c.start, sel.start) << c.name;
        EXPECT_EQ(c.end, sel.end) << c.name;
        EXPECT_EQ(c.caret, sel.caret) << c.name;
    }
    // A double click in a field without the focus gives it the focus and selects the word.
    HWND other = Item(IDC_SECOND);
    SetWindowTextA(other, "hello world foo");
    Commands().clear();
    standin::DoubleClickEdit(other, 8);
    Pump();
    EXPECT_EQ(other, GetFocus());
    EXPECT_EQ((standin::Selection{6, 12, 12}), standin::EditSelection(other));
    EXPECT_EQ(12, standin::EditSelection(other).caret);
    EXPECT_EQ((std::vector<Notification>{{IDC_FIRST, EN_KILLFOCUS}, {IDC_SECOND, EN_SETFOCUS}}),
              Commands());
}

TEST_F(EditTest, DoubleClickSelectsTheWordWithItsTrailingSpaces) {
    struct Case {
        int character;
        int start, end;
    } cases[] = {
        {8, 6, 12},   // 'r' of "world"
        {13, 12, 15}, // the last word
        {5, 0, 6},    // the space after "hello" belongs to it
        {0, 0, 6},
    };
    for (const Case& c : cases) {
        Prepare("hello world foo", 0, 0);
        standin::DoubleClickEdit(edit, c.character);
        Pump();
        standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(c.start, sel.start) << "character " << c.character;
        EXPECT_EQ(c.end, sel.end) << "character " << c.character;
    }
}

// As probed: a press that closes an opened list goes to the list, so the press after it, in the
// field, is a plain one and not the second of a double click.
TEST_F(EditTest, DoubleClickAfterAPressElsewhereIsASingleClick) {
    HWND combo = Item(IDC_COMBO);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("8 bit"));
    Prepare("-3107", 0, 0);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(standin::ComboDropped(combo));
    standin::DoubleClickEdit(edit, 5);
    Pump();
    EXPECT_FALSE(standin::ComboDropped(combo));
    EXPECT_EQ((standin::Selection{5, 5, 5}), standin::EditSelection(edit));
}

// While the menu is open a front end can read its items and which of them can be chosen; as
// probed, Cut and Delete need a selection in a writable field, Copy a selection, Paste a text on
// the clipboard and a writable field, Select All a text that is not all selected. Undo is never
// enabled here: the stand-in has no undo. No item is highlighted when the menu opens, and
// Escape leaves the selection as it was.
TEST_F(EditTest, ContextMenuItemsFollowTheTextAndTheSelection) {
    const char* const texts[] = {"&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"};
    struct Case {
        const char* text;
        int anchor, caret;
        const char* clipboard; // "" for none
        bool readOnly;
        bool enabled[6]; // Undo, Cut, Copy, Paste, Delete, Select All
    } cases[] = {
        {"", 0, 0, "789", false, {false, false, false, true, false, false}},
        {"", 0, 0, "", false, {false, false, false, false, false, false}},
        {"123", 1, 1, "789", false, {false, false, false, true, false, true}},
        {"123", 1, 1, "", false, {false, false, false, false, false, true}},
        {"123", 0, 0, "789", false, {false, false, false, true, false, true}},
        {"123", 3, 3, "789", false, {false, false, false, true, false, true}},
        {"123", 1, 2, "", false, {false, true, true, false, true, true}},
        {"123", 2, 1, "789", false, {false, true, true, true, true, true}},
        {"123", 0, 2, "789", false, {false, true, true, true, true, true}},
        {"123", 1, 3, "789", false, {false, true, true, true, true, true}},
        {"123", 0, 3, "789", false, {false, true, true, true, true, false}},
        {"123", 3, 0, "789", false, {false, true, true, true, true, false}},
        {"123", 1, 2, "789", true, {false, false, true, false, false, true}},
        {"123", 0, 3, "789", true, {false, false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        const std::string row = std::string("\"") + c.text + "\" (" + std::to_string(c.anchor) +
                                ", " + std::to_string(c.caret) + ")" +
                                (*c.clipboard ? "" : " no clipboard") +
                                (c.readOnly ? " read-only" : "");
        SendMessageA(edit, EM_SETREADONLY, c.readOnly, 0);
        Prepare(c.text, c.anchor, c.caret);
        standin::SetClipboardText(c.clipboard);
        // The menu is read once and Escape given; should the menu still be open after it, the
        // handler gives up, which closes it.
        std::vector<standin::MenuEntry> seen;
        bool escaped = false, stayedOpen = false;
        standin::SetIdleHandler([&] {
            if (!standin::MenuOpen()) {
                return false;
            }
            if (escaped) {
                stayedOpen = true;
                return false;
            }
            seen = standin::OpenMenu();
            standin::PressKey(VK_ESCAPE);
            escaped = true;
            return true;
        });
        standin::RightClick(edit, standin::EditPoint(edit, 1));
        Pump();
        standin::SetIdleHandler(nullptr);
        // Separators after Undo and before Select All, as the platform's menu has them.
        ASSERT_EQ(8u, seen.size()) << row;
        EXPECT_TRUE(seen[1].separator && seen[6].separator) << row;
        for (size_t i = 0, item = 0; i < 8; ++i) {
            if (i == 1 || i == 6) {
                continue;
            }
            EXPECT_EQ(texts[item], seen[i].text) << row;
            EXPECT_EQ(c.enabled[item], seen[i].enabled) << row << ": " << texts[item];
            EXPECT_FALSE(seen[i].highlighted) << row << ": " << texts[item];
            EXPECT_FALSE(seen[i].separator) << row << ": " << texts[item];
            ++item;
        }
        EXPECT_FALSE(stayedOpen) << row << ": Escape closes the menu";
        EXPECT_FALSE(standin::MenuOpen()) << row;
        EXPECT_TRUE(standin::OpenMenu().empty()) << row;
        EXPECT_EQ(c.text, standin::Text(edit)) << row;
        const standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(std::min(c.anchor, c.caret), sel.start) << row;
        EXPECT_EQ(std::max(c.anchor, c.caret), sel.end) << row;
        EXPECT_EQ(c.caret, sel.caret) << row;
    }
}

// A right click in a field without the focus gives it the focus before the menu opens and keeps
// its selection, as probed.
TEST_F(EditTest, RightClickGivesTheFocusAndKeepsTheSelection) {
    HWND other = Item(IDC_SECOND);
    SetWindowTextA(other, "123456");
    SendMessageA(other, EM_SETSEL, 1, 3);
    Commands().clear();
    HWND focusWhileOpen = nullptr;
    standin::SetIdleHandler([&focusWhileOpen] {
        if (!standin::MenuOpen() || focusWhileOpen != nullptr) {
            return false;
        }
        focusWhileOpen = GetFocus();
        standin::PressKey(VK_ESCAPE);
        return true;
    });
    standin::RightClick(other, standin::EditPoint(other, 5));
    Pump();
    standin::SetIdleHandler(nullptr);
    EXPECT_EQ(other, focusWhileOpen);
    EXPECT_EQ(other, GetFocus());
    EXPECT_EQ((standin::Selection{1, 3, 3}), standin::EditSelection(other));
    EXPECT_EQ(3, standin::EditSelection(other).caret);
    EXPECT_EQ((std::vector<Notification>{{IDC_FIRST, EN_KILLFOCUS}, {IDC_SECOND, EN_SETFOCUS}}),
              Commands());
}

// A WM_QUIT ends every modal loop and is posted again for the loop outside it: the window closed
// while its field's menu is open (a page's close box) closes the menu, and the program's loop ends.
TEST_F(EditTest, WindowClosedWhileTheMenuIsOpenEndsTheMenuAndTheLoop) {
    Prepare("123", 0, 1);
    int idles = 0;
    bool openAfterClose = false;
    standin::SetIdleHandler([&] {
        if (++idles == 1) {
            standin::CloseWindow(dialog);
            return true;
        }
        openAfterClose = standin::MenuOpen();
        return false;
    });
    standin::RightClick(edit, standin::EditPoint(edit, 1));
    const bool quitSeen = !standin::PumpMessages();
    standin::SetIdleHandler(nullptr);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(openAfterClose);
    EXPECT_FALSE(standin::MenuOpen());
    EXPECT_TRUE(quitSeen) << "the WM_QUIT of the closed window was lost in the menu";
}

// A mouse that reports its presses one by one (a front end) gives the second press on its own.
TEST_F(EditTest, SecondPressOfADoubleClickGivenAloneSelectsTheWord) {
    Prepare("hello world foo", 0, 0);
    POINT p = standin::EditPoint(edit, 8);
    p.x += standin::EditCharWidth / 2 - 1;
    standin::Click(edit, p);
    standin::DoubleClickDown(edit, p);
    Pump();
    EXPECT_EQ((standin::Selection{6, 12, 12}), standin::EditSelection(edit));
    standin::MouseUp(edit, p);
    Pump();
    EXPECT_EQ((standin::Selection{6, 12, 12}), standin::EditSelection(edit));
}

TEST_F(EditTest, FormattingRectangleStartsWhereTheFirstCharacterStands) {
    Prepare("0101", 0, 0);
    RECT client{}, text{};
    GetClientRect(edit, &client);
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(static_cast<int16_t>(LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 0, 0))), text.left);
    EXPECT_EQ(client.right - standin::EditTextMargins, text.right - text.left);
    EXPECT_LE(text.bottom, client.bottom);
}

} // namespace
