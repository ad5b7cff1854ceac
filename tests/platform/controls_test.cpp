// Static, button and combo box controls, window placement and the help call.
#include "fixture.h"

#include <htmlhelp.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

namespace {

class ControlsTest : public PlatformTest {
  protected:
    // The test dialog made, and its combo box holding `items`, none chosen.
    HWND DialogWithCombo(std::initializer_list<const char*> items) {
        MakeDialog();
        HWND combo = Item(IDC_COMBO);
        for (const char* item : items) {
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        return combo;
    }
};

TEST_F(ControlsTest, NotifyingStaticReportsClicksAndADisabledOneLetsThemThrough) {
    MakeDialog();
    standin::Click(Item(IDC_NOTIFY), standin::Centre(Item(IDC_NOTIFY)));
    Pump();
    EXPECT_EQ((std::vector<Notification>{{IDC_NOTIFY, STN_CLICKED}}), Commands());
    Commands().clear();
    standin::DoubleClick(Item(IDC_NOTIFY), standin::Centre(Item(IDC_NOTIFY)));
    Pump();
    EXPECT_EQ((std::vector<Notification>{{IDC_NOTIFY, STN_CLICKED}, {IDC_NOTIFY, STN_DBLCLK}}),
              Commands());
    // The disabled static notifies nothing; the dialog gets the button press itself.
    Commands().clear();
    Messages().clear();
    standin::Click(Item(IDC_DISABLED), standin::Centre(Item(IDC_DISABLED)));
    Pump();
    EXPECT_TRUE(Commands().empty());
    EXPECT_NE(Messages().end(),
              std::find(Messages().begin(), Messages().end(), static_cast<UINT>(WM_LBUTTONDOWN)));
    // A static without SS_NOTIFY lets the click through to the window beneath, as probed.
    Messages().clear();
    standin::Click(standin::Children(dialog)[5], POINT{5, 5});
    Pump();
    EXPECT_NE(Messages().end(),
              std::find(Messages().begin(), Messages().end(), static_cast<UINT>(WM_LBUTTONDOWN)));
    // Enabling and disabling it tell the parent, as SS_NOTIFY asks; a state it has already
    // tells nothing.
    Commands().clear();
    EnableWindow(Item(IDC_DISABLED), TRUE);
    EnableWindow(Item(IDC_DISABLED), TRUE);
    EnableWindow(Item(IDC_DISABLED), FALSE);
    EnableWindow(Item(IDC_DISABLED), FALSE);
    EXPECT_EQ((std::vector<Notification>{{IDC_DISABLED, STN_ENABLE}, {IDC_DISABLED, STN_DISABLE}}),
              Commands());
}

// A button as probed, for each kind the window has: a click or Space released on it clicks it
// (BN_CLICKED) and gives it the focus, a double click clicks twice; it is pushed while Space is
// down or the pressed mouse is over it; a press that ends elsewhere, or Space released after the
// focus left, is no click; Enter and letters do nothing. Only the automatic check box changes
// its own check, once for every click.
TEST_F(ControlsTest, ButtonsBySpaceAndByTheMouse) {
    MakeDialog();
    const int AutoId = 1010;
    HWND automatic = CreateWindowExA(
        0, "Button", "&Auto", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 15, 110, 60, 15, dialog,
        reinterpret_cast<HMENU>(static_cast<uintptr_t>(AutoId)), nullptr, nullptr);
    struct Kind {
        const char* name;
        HWND button;
        int id;
        bool checksItself;
    } kinds[] = {
        {"BS_CHECKBOX", Item(IDC_CHECK), IDC_CHECK, false},
        {"BS_AUTOCHECKBOX", automatic, AutoId, true},
        {"BS_PUSHBUTTON", Item(IDC_PUSH), IDC_PUSH, false},
    };
    for (const Kind& k : kinds) {
        HWND b = k.button;
        const POINT inside = standin::Centre(b);
        const POINT outside{-20, -20};
        const Notification clicked{k.id, BN_CLICKED};
        struct Step {
            const char* name;
            std::function<void()> act;
            bool pushed;
            std::vector<Notification> notified;
            bool focused = true; // the button has the focus after the step
        } steps[] = {
            {"click",
             [&] { standin::Click(b, inside); },
             false,
             {{IDC_FIRST, EN_KILLFOCUS}, clicked}},
            {"double click", [&] { standin::DoubleClick(b, inside); }, false, {clicked, clicked}},
            {"Space down", [] { standin::KeyDown(VK_SPACE); }, true, {}},
            {"Space up", [] { standin::KeyUp(VK_SPACE); }, false, {clicked}},
            {"Space down, the focus away, Space up",
             [&] {
                 standin::KeyDown(VK_SPACE);
                 Pump();
                 SetFocus(Item(IDC_FIRST));
                 standin::KeyUp(VK_SPACE);
             },
             false,
             {{IDC_FIRST, EN_SETFOCUS}},
             false},
            {"the focus back", [&] { SetFocus(b); }, false, {{IDC_FIRST, EN_KILLFOCUS}}},
            {"Enter", [] { standin::PressKey(VK_RETURN); }, false, {}},
            {"a letter", [] { standin::TypeText("a"); }, false, {}},
            {"mouse down", [&] { standin::MouseDown(b, inside); }, true, {}},
            {"moved off", [&] { standin::MouseMove(b, outside); }, false, {}},
            {"moved back", [&] { standin::MouseMove(b, inside); }, true, {}},
            {"released on it", [&] { standin::MouseUp(b, inside); }, false, {clicked}},
            {"pressed, released off it",
             [&] {
                 standin::MouseDown(b, inside);
                 standin::MouseUp(b, outside);
             },
             false,
             {}},
        };
        SetFocus(Item(IDC_FIRST));
        SendMessageA(b, BM_SETCHECK, BST_UNCHECKED, 0);
        UINT check = BST_UNCHECKED;
        for (const Step& s : steps) {
            Commands().clear();
            s.act();
            Pump();
            const std::string row = std::string(k.name) + ", " + s.name;
            EXPECT_EQ(s.notified, Commands()) << row;
            EXPECT_EQ(s.pushed, standin::Pushed(b)) << row;
            EXPECT_EQ(s.pushed, (SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0) << row;
            if (k.checksItself) {
                for (size_t i = 0; i < s.notified.size(); ++i) {
                    if (s.notified[i] == clicked) {
                        check = check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
                    }
                }
            }
            EXPECT_EQ(check, standin::CheckState(b)) << row;
            EXPECT_EQ(s.focused ? b : Item(IDC_FIRST), GetFocus()) << row;
        }
        // Set by the program, the check notifies nothing; a push button has none.
        Commands().clear();
        SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_TRUE(Commands().empty()) << k.name;
        EXPECT_EQ(b == Item(IDC_PUSH) ? static_cast<UINT>(BST_UNCHECKED)
                                      : static_cast<UINT>(BST_CHECKED),
                  standin::CheckState(b))
            << k.name;
    }
}

TEST_F(ControlsTest, ComboBoxItemsAndText) {
    HWND combo = DialogWithCombo({"8 bit", "16 bit", "32 bit"});
    EXPECT_EQ(CB_ERR, SendMessageA(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ("", standin::Text(combo));
    EXPECT_EQ(2, SendMessageA(combo, CB_SETCURSEL, 2, 0));
    EXPECT_EQ(CB_ERR, SendMessageA(combo, CB_SETCURSEL, 3, 0));
    EXPECT_EQ(-1, standin::ComboSelection(combo));
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ("32 bit", standin::Text(combo));
    char buffer[3];
    EXPECT_EQ(3, SendMessageA(combo, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_STREQ("32", buffer);
    EXPECT_TRUE(Commands().empty()) << "CB_SETCURSEL notifies nothing";
    // In a fresh list with nothing chosen, Down chooses the first item.
    HWND fresh = CreateWindowExA(
        0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 60, 60, dialog,
        reinterpret_cast<HMENU>(static_cast<uintptr_t>(IDC_SECOND)), nullptr, nullptr);
    SendMessageA(fresh, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("8 bit"));
    SendMessageA(fresh, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("16 bit"));
    SetFocus(fresh);
    Commands().clear();
    standin::PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(0, standin::ComboSelection(fresh));
    EXPECT_EQ((std::vector<Notification>{{IDC_SECOND, CBN_SELENDOK}, {IDC_SECOND, CBN_SELCHANGE}}),
              Commands());
}

// PageUp and PageDown move one item less than the opened list shows at once, closed and opened,
// as probed with five items in lists of one to six items' height (FINDINGS aj2).
TEST_F(ControlsTest, ComboBoxPageKeysMoveByTheListsHeight) {
    struct Case {
        int shown;          // whole items that the list's height below the box holds
        int down[2], up[2]; // PageDown twice from the first item, then PageUp twice
    } cases[] = {
        {1, {0, 0}, {0, 0}}, {2, {1, 2}, {1, 0}}, {3, {2, 4}, {2, 0}},
        {4, {3, 4}, {1, 0}}, {6, {4, 4}, {0, 0}},
    };
    MakeDialog();
    for (const Case& c : cases) {
        for (const bool opened : {false, true}) {
            HWND combo = CreateWindowExA(
                0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 60,
                standin::ComboHeight + 2 * standin::BorderWidth +
                    c.shown * standin::ComboItemHeight,
                dialog, reinterpret_cast<HMENU>(static_cast<uintptr_t>(IDC_SECOND)), nullptr,
                nullptr);
            for (const char* item : {"one", "two", "three", "four", "five"}) {
                SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            }
            SetFocus(combo);
            SendMessageA(combo, CB_SETCURSEL, 0, 0);
            SendMessageA(combo, CB_SHOWDROPDOWN, opened, 0);
            const std::string row =
                std::to_string(c.shown) + " shown" + (opened ? ", opened" : ", closed");
            for (int i = 0; i < 4; ++i) {
                standin::PressKey(i < 2 ? VK_NEXT : VK_PRIOR);
                Pump();
                EXPECT_EQ(i < 2 ? c.down[i] : c.up[i - 2], standin::ComboSelection(combo))
                    << row << ", key " << i + 1;
            }
            EXPECT_EQ(opened, standin::ComboDropped(combo)) << row;
            DestroyWindow(combo);
        }
    }
}

// The keys of a closed drop-down list, from each item, as probed: the moves choose and notify
// even where they cannot move; Enter, Escape and Space do nothing; F4, Alt+Down and Alt+Up open
// the list.
TEST_F(ControlsTest, ClosedComboBoxKeys) {
    HWND combo = DialogWithCombo({"8 bit", "16 bit", "32 bit"});
    const std::vector<Notification> chosen{{IDC_COMBO, CBN_SELENDOK}, {IDC_COMBO, CBN_SELCHANGE}};
    const std::vector<Notification> opened{{IDC_COMBO, CBN_DROPDOWN}};
    struct Case {
        const char* name;
        UINT key;
        unsigned modifiers;
        int after[3]; // the selection after the key, from items 0, 1 and 2
        bool dropped;
        std::vector<Notification> notified;
    } cases[] = {
        {"Up", VK_UP, 0, {0, 0, 1}, false, chosen},
        {"Left", VK_LEFT, 0, {0, 0, 1}, false, chosen},
        {"Down", VK_DOWN, 0, {1, 2, 2}, false, chosen},
        {"Right", VK_RIGHT, 0, {1, 2, 2}, false, chosen},
        {"Home", VK_HOME, 0, {0, 0, 0}, false, chosen},
        {"End", VK_END, 0, {2, 2, 2}, false, chosen},
        {"PageUp", VK_PRIOR, 0, {0, 0, 0}, false, chosen},
        {"PageDown", VK_NEXT, 0, {2, 2, 2}, false, chosen},
        {"Enter", VK_RETURN, 0, {0, 1, 2}, false, {}},
        {"Escape", VK_ESCAPE, 0, {0, 1, 2}, false, {}},
        {"Space", VK_SPACE, 0, {0, 1, 2}, false, {}},
        {"F4", VK_F4, 0, {0, 1, 2}, true, opened},
        {"Alt+Down", VK_DOWN, standin::WithAlt, {0, 1, 2}, true, opened},
        {"Alt+Up", VK_UP, standin::WithAlt, {0, 1, 2}, true, opened},
    };
    SetFocus(combo);
    for (const Case& c : cases) {
        for (int from = 0; from < 3; ++from) {
            SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(from), 0);
            Commands().clear();
            standin::PressKey(c.key, c.modifiers);
            Pump();
            const std::string row = std::string(c.name) + " from " + std::to_string(from);
            EXPECT_EQ(c.after[from], standin::ComboSelection(combo)) << row;
            EXPECT_EQ(c.dropped, standin::ComboDropped(combo)) << row;
            EXPECT_EQ(c.notified, Commands()) << row;
            EXPECT_EQ(combo, GetFocus()) << row;
        }
    }
}

// The keys of the opened list, as probed: the moves choose without closing it and notify only
// the change; Enter closes it with the item chosen, Escape, F4, Alt+Up and Alt+Down close it and
// keep the item the moves chose; Space and Tab do nothing.
TEST_F(ControlsTest, OpenedComboBoxKeys) {
    HWND combo = DialogWithCombo({"8 bit", "16 bit", "32 bit"});
    const std::vector<Notification> moved{{IDC_COMBO, CBN_SELCHANGE}};
    const std::vector<Notification> ended{{IDC_COMBO, CBN_SELENDOK}, {IDC_COMBO, CBN_CLOSEUP}};
    const std::vector<Notification> cancelled{{IDC_COMBO, CBN_SELENDCANCEL},
                                              {IDC_COMBO, CBN_CLOSEUP}};
    struct Case {
        const char* name;
        UINT key;
        unsigned modifiers;
        int after[3]; // from items 0, 1 and 2
        bool dropped;
        std::vector<Notification> notified;
    } cases[] = {
        {"Up", VK_UP, 0, {0, 0, 1}, true, moved},
        {"Left", VK_LEFT, 0, {0, 0, 1}, true, moved},
        {"Down", VK_DOWN, 0, {1, 2, 2}, true, moved},
        {"Right", VK_RIGHT, 0, {1, 2, 2}, true, moved},
        {"Home", VK_HOME, 0, {0, 0, 0}, true, moved},
        {"End", VK_END, 0, {2, 2, 2}, true, moved},
        {"PageUp", VK_PRIOR, 0, {0, 0, 0}, true, moved},
        {"PageDown", VK_NEXT, 0, {2, 2, 2}, true, moved},
        {"Enter", VK_RETURN, 0, {0, 1, 2}, false, ended},
        {"Escape", VK_ESCAPE, 0, {0, 1, 2}, false, cancelled},
        {"F4", VK_F4, 0, {0, 1, 2}, false, cancelled},
        {"Alt+Up", VK_UP, standin::WithAlt, {0, 1, 2}, false, cancelled},
        {"Alt+Down", VK_DOWN, standin::WithAlt, {0, 1, 2}, false, cancelled},
        {"Space", VK_SPACE, 0, {0, 1, 2}, true, {}},
        {"Tab", VK_TAB, 0, {0, 1, 2}, true, {}},
    };
    SetFocus(combo);
    for (const Case& c : cases) {
        for (int from = 0; from < 3; ++from) {
            SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(from), 0);
            standin::PressKey(VK_DOWN, standin::WithAlt);
            Pump();
            const std::string row = std::string(c.name) + " from " + std::to_string(from);
            ASSERT_TRUE(standin::ComboDropped(combo)) << row;
            Commands().clear();
            standin::PressKey(c.key, c.modifiers);
            Pump();
            EXPECT_EQ(c.after[from], standin::ComboSelection(combo)) << row;
            EXPECT_EQ(c.dropped, standin::ComboDropped(combo)) << row;
            EXPECT_EQ(c.notified, Commands()) << row;
            EXPECT_EQ(combo, GetFocus()) << row;
        }
    }
    // The item that the moves chose stays when the list is cancelled.
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    standin::PressKey(VK_DOWN, standin::WithAlt);
    standin::PressKey(VK_DOWN);
    standin::PressKey(VK_DOWN);
    standin::PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(2, standin::ComboSelection(combo));
    EXPECT_EQ("32 bit", standin::Text(combo));
    // Losing the focus cancels the opened list before the combo box says it lost the focus.
    standin::PressKey(VK_DOWN, standin::WithAlt);
    Pump();
    Commands().clear();
    SetFocus(Item(IDC_FIRST));
    EXPECT_FALSE(standin::ComboDropped(combo));
    EXPECT_EQ((std::vector<Notification>{{IDC_COMBO, CBN_SELENDCANCEL},
                                         {IDC_COMBO, CBN_CLOSEUP},
                                         {IDC_COMBO, CBN_KILLFOCUS},
                                         {IDC_FIRST, EN_SETFOCUS}}),
              Commands());
}

// CB_SHOWDROPDOWN opens and closes the list as the keys do, without taking the focus, and
// notifies only a change.
TEST_F(ControlsTest, ShowDropDownNotifiesOnlyAChange) {
    HWND combo = DialogWithCombo({"8 bit", "16 bit"});
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    struct Step {
        BOOL show;
        std::vector<Notification> notified;
    } steps[] = {
        {TRUE, {{IDC_COMBO, CBN_DROPDOWN}}},
        {TRUE, {}},
        {FALSE, {{IDC_COMBO, CBN_SELENDCANCEL}, {IDC_COMBO, CBN_CLOSEUP}}},
        {FALSE, {}},
    };
    for (const Step& s : steps) {
        Commands().clear();
        SendMessageA(combo, CB_SHOWDROPDOWN, static_cast<WPARAM>(s.show), 0);
        EXPECT_EQ(static_cast<bool>(s.show), standin::ComboDropped(combo));
        EXPECT_EQ(s.notified, Commands()) << (s.show ? "show" : "hide");
        EXPECT_EQ(1, standin::ComboSelection(combo));
    }
    EXPECT_EQ(Item(IDC_FIRST), GetFocus());
}

// As probed: a character chooses the item that starts with it and notifies, also when it is
// chosen already; from the opened list it also closes the list, between the two notifications.
TEST_F(ControlsTest, ComboBoxChoiceByCharacter) {
    HWND combo = DialogWithCombo({"8 bit", "16 bit", "32 bit"});
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    SetFocus(combo);
    const std::vector<Notification> chosen{{IDC_COMBO, CBN_SELENDOK}, {IDC_COMBO, CBN_SELCHANGE}};
    struct Step {
        const char* typed;
        int selection;
        std::vector<Notification> notified;
    } steps[] = {
        {"1", 1, chosen}, {"1", 1, chosen}, {"3", 2, chosen}, {"8", 0, chosen}, {"X", 0, {}}};
    for (const Step& s : steps) {
        Commands().clear();
        standin::TypeText(s.typed);
        Pump();
        EXPECT_EQ(s.selection, standin::ComboSelection(combo)) << s.typed;
        EXPECT_EQ(s.notified, Commands()) << s.typed;
    }
    standin::PressKey(VK_DOWN, standin::WithAlt);
    Pump();
    ASSERT_TRUE(standin::ComboDropped(combo));
    Commands().clear();
    standin::TypeText("1");
    Pump();
    EXPECT_FALSE(standin::ComboDropped(combo));
    EXPECT_EQ(1, standin::ComboSelection(combo));
    EXPECT_EQ((std::vector<Notification>{
                  {IDC_COMBO, CBN_SELENDOK}, {IDC_COMBO, CBN_CLOSEUP}, {IDC_COMBO, CBN_SELCHANGE}}),
              Commands());
}

// As probed: a click on the closed box takes the focus and opens the list; a click on an item
// chooses it and closes the list between the two notifications of the choice; a click on the box
// or beside the list cancels it and keeps the focus in the box.
TEST_F(ControlsTest, ComboBoxMouseChoice) {
    HWND combo = DialogWithCombo({"a", "b", "c"});
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    standin::Click(combo, standin::Centre(combo));
    Pump();
    EXPECT_TRUE(standin::ComboDropped(combo));
    EXPECT_EQ(combo, GetFocus());
    EXPECT_EQ((std::vector<Notification>{
                  {IDC_FIRST, EN_KILLFOCUS}, {IDC_COMBO, CBN_SETFOCUS}, {IDC_COMBO, CBN_DROPDOWN}}),
              Commands());
    Commands().clear();
    standin::ChooseComboItem(combo, 1);
    Pump();
    EXPECT_EQ(1, standin::ComboSelection(combo));
    EXPECT_FALSE(standin::ComboDropped(combo));
    EXPECT_EQ(combo, GetFocus());
    EXPECT_EQ((std::vector<Notification>{
                  {IDC_COMBO, CBN_SELENDOK}, {IDC_COMBO, CBN_CLOSEUP}, {IDC_COMBO, CBN_SELCHANGE}}),
              Commands());
    const std::vector<Notification> cancelled{{IDC_COMBO, CBN_SELENDCANCEL},
                                              {IDC_COMBO, CBN_CLOSEUP}};
    struct Case {
        const char* name;
        HWND window;
        POINT point;
    } cases[] = {
        {"on the box", combo, standin::Centre(combo)},
        {"beside the list", dialog, POINT{170, 5}},
    };
    for (const Case& c : cases) {
        standin::Click(combo, standin::Centre(combo));
        Pump();
        ASSERT_TRUE(standin::ComboDropped(combo)) << c.name;
        Commands().clear();
        standin::Click(c.window, c.point);
        Pump();
        EXPECT_FALSE(standin::ComboDropped(combo)) << c.name;
        EXPECT_EQ(1, standin::ComboSelection(combo)) << c.name;
        EXPECT_EQ(cancelled, Commands()) << c.name;
        EXPECT_EQ(combo, GetFocus()) << c.name;
    }
}

// The opened list follows the pointer without notifying, and keeps the item it last passed
// over when Escape closes it; opened with the keyboard under a resting pointer, it takes the
// item there at once.
TEST_F(ControlsTest, ComboBoxListFollowsThePointer) {
    HWND combo = DialogWithCombo({"a", "b", "c"});
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    RECT box{};
    GetClientRect(combo, &box);
    // The middle of item `i` of the opened list, which lies under the box.
    auto itemPoint = [&](int i) {
        return POINT{box.right / 2, static_cast<LONG>(box.bottom + standin::BorderWidth +
                                                      i * standin::ComboItemHeight +
                                                      standin::ComboItemHeight / 2)};
    };
    SetFocus(combo);
    standin::PressKey(VK_DOWN, standin::WithAlt);
    Pump();
    ASSERT_TRUE(standin::ComboDropped(combo));
    Commands().clear();
    standin::MouseMove(combo, itemPoint(2));
    Pump();
    EXPECT_EQ(2, SendMessageA(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ("c", standin::Text(combo));
    // Each item is ComboItemHeight pixels high, the first one pixel below the box.
    const LONG top1 = box.bottom + standin::BorderWidth + standin::ComboItemHeight;
    for (LONG y : {top1, top1 + standin::ComboItemHeight - 1}) {
        standin::MouseMove(combo, POINT{box.right / 2, y});
        Pump();
        EXPECT_EQ(1, SendMessageA(combo, CB_GETCURSEL, 0, 0)) << "y " << y;
    }
    standin::MouseMove(combo, itemPoint(2));
    Pump();
    standin::MouseMove(combo, POINT{box.right / 2, box.bottom / 2});
    Pump();
    EXPECT_EQ(2, SendMessageA(combo, CB_GETCURSEL, 0, 0)) << "over the box itself, no item";
    standin::PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(standin::ComboDropped(combo));
    EXPECT_EQ(2, SendMessageA(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(Commands().end(), std::find(Commands().begin(), Commands().end(),
                                          Notification{IDC_COMBO, CBN_SELCHANGE}));
    // Closed, the list does not follow; opened where the pointer rests over item 1, it takes it.
    standin::MouseMove(combo, itemPoint(1));
    Pump();
    EXPECT_EQ(2, SendMessageA(combo, CB_GETCURSEL, 0, 0));
    standin::PressKey(VK_DOWN, standin::WithAlt);
    Pump();
    EXPECT_EQ(1, SendMessageA(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(Commands().end(), std::find(Commands().begin(), Commands().end(),
                                          Notification{IDC_COMBO, CBN_SELCHANGE}));
}

TEST_F(ControlsTest, PlacementAndTheTopmostBand) {
    MakeDialog();
    standin::SetDesktopSize(800, 600);
    RECT desktop = standin::WindowRect(GetDesktopWindow());
    EXPECT_EQ(800, desktop.right);
    EXPECT_EQ(600, desktop.bottom);
    MoveWindow(dialog, 100, 50, 200, 150, FALSE);
    RECT r = standin::WindowRect(dialog);
    EXPECT_EQ((std::vector<LONG>{100, 50, 300, 200}),
              (std::vector<LONG>{r.left, r.top, r.right, r.bottom}));
    POINT p = {100 + standin::FrameWidth + 5, 50 + standin::FrameWidth + standin::CaptionHeight};
    ScreenToClient(dialog, &p);
    EXPECT_EQ(5, p.x);
    EXPECT_EQ(0, p.y);
    SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
    EXPECT_TRUE(standin::Topmost(dialog));
    EXPECT_EQ(100, standin::WindowRect(dialog).left);
    SetWindowPos(dialog, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
    EXPECT_FALSE(standin::Topmost(dialog));
    // A child moves in its parent's client coordinates.
    HWND edit = Item(IDC_SECOND);
    SetWindowPos(edit, nullptr, 18, 42, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    POINT corner{standin::WindowRect(edit).left, standin::WindowRect(edit).top};
    ScreenToClient(dialog, &corner);
    EXPECT_EQ(18, corner.x);
    EXPECT_EQ(42, corner.y);
    EXPECT_EQ(90, standin::WindowRect(edit).right - standin::WindowRect(edit).left);
}

TEST_F(ControlsTest, HelpCallsAreRecordedAndOpenNoViewer) {
    EXPECT_EQ(nullptr, HtmlHelpA(nullptr, "vnhelp.chm::/Home.html", HH_DISPLAY_TOPIC, 0));
    ASSERT_EQ(1u, standin::HelpCalls().size());
    const standin::HelpCall& call = standin::HelpCalls()[0];
    EXPECT_EQ(nullptr, call.caller);
    EXPECT_EQ("vnhelp.chm::/Home.html", call.file);
    EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TOPIC), call.command);
    EXPECT_EQ(0u, call.data);
}

TEST_F(ControlsTest, TheHelpComponentLoadsOnlyByItsPathInTheSystemFolder) {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(length, std::string(folder).size());
    EXPECT_EQ(length + 1, GetSystemDirectoryA(folder, length)) << "too small a buffer";

    const struct {
        std::string path;
        bool loads;
    } cases[] = {
        {std::string(folder) + "\\hhctrl.ocx", true},
        {std::string(folder) + "\\HHCTRL.OCX", true},
        {"hhctrl.ocx", false},
        {"C:\\Program Files\\Vantrel\\hhctrl.ocx", false},
        {std::string(folder) + "\\other.dll", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.loads, LoadLibraryA(c.path.c_str()) != nullptr) << c.path;
    }

    HMODULE component = LoadLibraryA((std::string(folder) + "\\hhctrl.ocx").c_str());
    using HtmlHelpFunction = HWND (*)(HWND, LPCSTR, UINT, DWORD_PTR);
    auto htmlHelp = reinterpret_cast<HtmlHelpFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(component, "HtmlHelpA")));
    ASSERT_NE(nullptr, htmlHelp);
    EXPECT_EQ(nullptr, GetProcAddress(component, "HtmlHelpW"));
    htmlHelp(nullptr, "a.chm", HH_DISPLAY_TOPIC, 0);
    ASSERT_EQ(1u, standin::HelpCalls().size());
    EXPECT_EQ("a.chm", standin::HelpCalls()[0].file);
}

} // namespace
