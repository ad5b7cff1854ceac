// The edit control: selection rules, keys, characters, notifications, limits, clipboard and mouse.
#include "fixture.h"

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
        SendMessageA(edit, EM_SETSEL, WPARAM(anchor), LPARAM(caret));
        Commands().clear();
    }
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const Notification& n : Commands())
            if (n.id == IDC_FIRST)
                codes.push_back(n.code);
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
        SendMessageA(edit, EM_SETSEL, WPARAM(c.start), LPARAM(c.end));
        DWORD start = 99, end = 99;
        LRESULT packed = SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                      reinterpret_cast<LPARAM>(&end));
        std::string row = std::string(c.text) + " (" + std::to_string(c.start) + ", " +
                          std::to_string(c.end) + ")";
        EXPECT_EQ(DWORD(c.selStart), start) << row;
        EXPECT_EQ(DWORD(c.selEnd), end) << row;
        EXPECT_EQ(LRESULT(DWORD(MAKELONG(c.selStart, c.selEnd))), packed) << row;
    }
    EXPECT_TRUE(Codes().empty()) << "selecting notifies nothing";
}

TEST_F(EditTest, KeysMoveDeleteAndExtendFromTheCaret) {
    struct Case {
        const char* name;
        const char* text;
        int anchor, caret;
        UINT key;
        unsigned modifiers;
        const char* textAfter;
        int start, end;
        std::vector<int> codes;
    } cases[] = {
        // The caret is the second position of EM_SETSEL, also when it is the lower one.
        {"Shift+Right, caret at 1", "123456", 4, 1, VK_RIGHT, standin::WithShift, "123456", 2, 4,
         Nothing},
        {"Shift+Right, caret at 4", "123456", 1, 4, VK_RIGHT, standin::WithShift, "123456", 1, 5,
         Nothing},
        {"Right drops the selection", "123456", 4, 1, VK_RIGHT, 0, "123456", 2, 2, Nothing},
        {"Left drops the selection", "123456", 1, 4, VK_LEFT, 0, "123456", 3, 3, Nothing},
        {"Left at 0", "12", 0, 0, VK_LEFT, 0, "12", 0, 0, Nothing},
        {"Right at the end", "12", 2, 2, VK_RIGHT, 0, "12", 2, 2, Nothing},
        {"Home", "123456", 3, 3, VK_HOME, 0, "123456", 0, 0, Nothing},
        {"Shift+Home", "123456", 3, 3, VK_HOME, standin::WithShift, "123456", 0, 3, Nothing},
        {"End", "123456", 3, 3, VK_END, 0, "123456", 6, 6, Nothing},
        {"Shift+End", "123456", 3, 3, VK_END, standin::WithShift, "123456", 3, 6, Nothing},
        {"Ctrl+Right to the next word", "ab cd ef", 1, 1, VK_RIGHT, standin::WithControl,
         "ab cd ef", 3, 3, Nothing},
        {"Ctrl+Left to the word start", "ab cd ef", 4, 4, VK_LEFT, standin::WithControl, "ab cd ef",
         3, 3, Nothing},
        {"Ctrl+Left over spaces", "ab cd ef", 3, 3, VK_LEFT, standin::WithControl, "ab cd ef", 0, 0,
         Nothing},
        {"Ctrl+Shift+Right", "ab cd", 0, 0, VK_RIGHT, standin::WithControl | standin::WithShift,
         "ab cd", 0, 3, Nothing},
        {"Delete a selection", "123456", 2, 4, VK_DELETE, 0, "1256", 2, 2, Changed},
        {"Delete a reversed selection", "123456", 4, 2, VK_DELETE, 0, "1256", 2, 2, Changed},
        {"Delete after the caret", "123456", 2, 2, VK_DELETE, 0, "12456", 2, 2, Changed},
        {"Delete at the end", "123456", 6, 6, VK_DELETE, 0, "123456", 6, 6, Nothing},
        // With nothing selected, Shift+Delete deletes before the caret and copies nothing;
        // Ctrl+Delete deletes to the end of the text, and a selection without copying it.
        {"Shift+Delete at the end", "4", 1, 1, VK_DELETE, standin::WithShift, "", 0, 0, Changed},
        {"Shift+Delete at 0", "9", 0, 0, VK_DELETE, standin::WithShift, "9", 0, 0, Nothing},
        {"Shift+Delete inside", "12345", 3, 3, VK_DELETE, standin::WithShift, "1245", 2, 2,
         Changed},
        {"Ctrl+Delete after the caret", "12 45 78", 1, 1, VK_DELETE, standin::WithControl, "1", 1,
         1, Changed},
        {"Ctrl+Delete a selection", "12 45 78", 1, 4, VK_DELETE, standin::WithControl, "15 78", 1,
         1, Changed},
        {"Ctrl+Shift+Delete", "12 45 78", 3, 3, VK_DELETE,
         standin::WithControl | standin::WithShift, "12 45 78", 3, 3, Nothing},
        {"Backspace over a selection", "123456", 2, 4, VK_BACK, 0, "1256", 2, 2, Changed},
        {"Backspace before the caret", "123456", 3, 3, VK_BACK, 0, "12456", 2, 2, Changed},
        {"Backspace at 0", "123456", 0, 0, VK_BACK, 0, "123456", 0, 0, Nothing},
        {"a character replaces the selection", "123456", 2, 4, '7', 0, "12756", 3, 3, Changed},
        {"a character at the end", "123456", 6, 6, '7', 0, "1234567", 7, 7, Changed},
        // Control characters type nothing.
        {"Enter", "12", 1, 1, VK_RETURN, 0, "12", 1, 1, Nothing},
        {"Escape", "12", 1, 1, VK_ESCAPE, 0, "12", 1, 1, Nothing},
        {"Ctrl+Z", "12", 1, 1, 'Z', standin::WithControl, "12", 1, 1, Nothing},
    };
    for (const Case& c : cases) {
        Prepare(c.text, c.anchor, c.caret);
        standin::PressKey(c.key, c.modifiers);
        Pump();
        standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(c.textAfter, standin::Text(edit)) << c.name;
        EXPECT_EQ(c.start, sel.start) << c.name;
        EXPECT_EQ(c.end, sel.end) << c.name;
        EXPECT_EQ(c.codes, Codes()) << c.name;
    }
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
            typed += c.pattern[size_t(i) % std::strlen(c.pattern)];
        }
        standin::TypeText(typed);
        Pump();
        EXPECT_EQ(typed.substr(0, c.fits), standin::Text(edit)) << "\"" << c.pattern << "\"";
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
                                HMENU(IDC_FIRST), nullptr, nullptr);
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
    EXPECT_EQ(6, SendMessageA(edit, EM_LINELENGTH, WPARAM(-1), 0));
}

TEST_F(EditTest, ClipboardKeys) {
    Prepare("123456", 1, 3);
    standin::PressKey(VK_INSERT, standin::WithControl);
    Pump();
    EXPECT_EQ("23", standin::ClipboardText());
    standin::PressKey(VK_DELETE, standin::WithShift);
    Pump();
    EXPECT_EQ("1456", standin::Text(edit));
    // With nothing selected Shift+Delete is no cut: the clipboard keeps what it had.
    standin::PressKey(VK_DELETE, standin::WithShift);
    Pump();
    EXPECT_EQ("456", standin::Text(edit));
    EXPECT_EQ("23", standin::ClipboardText());
    standin::SetClipboardText("ab\r\ncd");
    standin::PressKey(VK_INSERT, standin::WithShift);
    Pump();
    EXPECT_EQ("ab456", standin::Text(edit));
    EXPECT_EQ(2, standin::EditSelection(edit).caret);
    // An empty clipboard pastes nothing and notifies nothing.
    standin::SetClipboardText("");
    Commands().clear();
    standin::PressKey(VK_INSERT, standin::WithShift);
    Pump();
    EXPECT_EQ(Nothing, Codes());
}

// The right button opens the control's menu, which takes the next key: as probed, P pastes at
// the selection, Escape closes the menu, and a letter of a disabled item does nothing.
TEST_F(EditTest, ContextMenuTakesTheNextKey) {
    struct Case {
        const char* text;
        int anchor, caret;
        UINT key;
        const char* after;
        int selStart, selEnd;
    } cases[] = {
        {"123", 1, 1, 'P', "178923", 4, 4},
        {"123", 0, 3, 'P', "789", 3, 3},
        {"123", 1, 1, VK_ESCAPE, "123", 1, 1},
        {"123", 1, 1, 'T', "123", 1, 1}, // Cut is disabled with nothing selected
        {"123", 1, 1, 'A', "123", 0, 3},
        {"12345", 1, 3, 'D', "145", 1, 1},
    };
    for (const Case& c : cases) {
        Prepare(c.text, c.anchor, c.caret);
        standin::SetClipboardText("789");
        standin::RightClick(edit, standin::EditPoint(edit, 1));
        standin::PressKey(c.key);
        if (c.key == 'T') {
            standin::PressKey(VK_ESCAPE);
        }
        Pump();
        EXPECT_FALSE(standin::MenuOpen()) << c.text << " " << char(c.key);
        EXPECT_EQ(c.after, standin::Text(edit)) << c.text << " " << char(c.key);
        const standin::Selection sel = standin::EditSelection(edit);
        EXPECT_EQ(c.selStart, sel.start) << c.text << " " << char(c.key);
        EXPECT_EQ(c.selEnd, sel.end) << c.text << " " << char(c.key);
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

// While the menu is open a front end can read its items, which of them can be chosen, and the
// one the arrow keys are on.
TEST_F(EditTest, OpenMenuShowsItsItems) {
    Prepare("123", 0, 1);
    standin::SetClipboardText("");
    std::vector<std::vector<standin::MenuEntry>> seen;
    standin::SetIdleHandler([&seen] {
        if (!standin::MenuOpen() || seen.size() == 2) {
            return false;
        }
        seen.push_back(standin::OpenMenu());
        standin::PressKey(VK_DOWN);
        return true;
    });
    standin::RightClick(edit, standin::EditPoint(edit, 1));
    Pump();
    standin::SetIdleHandler(nullptr);
    ASSERT_EQ(2u, seen.size());
    const struct {
        const char* text;
        bool enabled;
    } expected[] = {{"&Undo", false},  {"Cu&t", true},    {"&Copy", true},
                    {"&Paste", false}, {"&Delete", true}, {"Select &All", true}};
    ASSERT_EQ(6u, seen[0].size());
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(expected[i].text, seen[0][i].text);
        EXPECT_EQ(expected[i].enabled, seen[0][i].enabled) << expected[i].text;
        EXPECT_FALSE(seen[0][i].highlighted) << expected[i].text;
        EXPECT_EQ(i == 1, seen[1][i].highlighted) << "after Down: " << expected[i].text;
    }
    EXPECT_FALSE(standin::MenuOpen());
    EXPECT_TRUE(standin::OpenMenu().empty());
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
    EXPECT_EQ(int16_t(LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 0, 0))), text.left);
    EXPECT_EQ(client.right - standin::EditTextMargins, text.right - text.left);
    EXPECT_LE(text.bottom, client.bottom);
}

} // namespace
