// Dialogs made from a template: controls in template order, dialog units, WM_INITDIALOG, the
// initial focus and the tab order.
#include "fixture.h"

#include <string>
#include <vector>

namespace {

using DialogTest = PlatformTest;

TEST_F(DialogTest, ControlsAreMadeInTemplateOrderWithPixelRectangles) {
    MakeDialog();
    struct Expected {
        int id;
        const char* className;
        RECT rect; // client coordinates of the dialog
        const char* text;
    } expected[] = {
        {IDC_FIRST, "Edit", {15, 16, 105, 37}, ""},
        {IDC_SECOND, "Edit", {15, 42, 105, 63}, ""},
        {IDC_CHECK, "Button", {15, 68, 75, 88}, "&Check"},
        {IDC_PUSH, "Button", {90, 68, 150, 89}, "&Push"},
        // A closed drop-down list is lower than the template's height, which is its list's.
        {IDC_COMBO, "ComboBox", {15, 94, 75, 94 + standin::ComboHeight}, ""},
        {0xFFFF, "Static", {113, 16, 158, 31}, "Label"},
        {IDC_NOTIFY, "Static", {113, 42, 143, 62}, "ON"},
        {IDC_DISABLED, "Static", {113, 94, 143, 114}, "OFF"},
        {0xFFFF, "Button", {3, 3, 177, 127}, "Group"},
    };
    RECT client = standin::ClientRect(dialog);
    EXPECT_EQ(180, client.right);
    EXPECT_EQ(130, client.bottom);
    std::vector<HWND> children = standin::Children(dialog);
    ASSERT_EQ(9u, children.size());
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    for (size_t i = 0; i < children.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE("control " + std::to_string(i));
        HWND item = children[i];
        RECT r = standin::WindowRect(item);
        EXPECT_EQ(e.id, GetDlgCtrlID(item));
        EXPECT_EQ(e.className, standin::ClassName(item));
        EXPECT_EQ(e.text, standin::Text(item));
        EXPECT_EQ(e.rect.left, r.left - origin.x);
        EXPECT_EQ(e.rect.top, r.top - origin.y);
        EXPECT_EQ(e.rect.right, r.right - origin.x);
        EXPECT_EQ(e.rect.bottom, r.bottom - origin.y);
    }
    EXPECT_EQ(0, GetDlgCtrlID(dialog));
}

TEST_F(DialogTest, WindowIsItsClientAreaWithFrameAndCaption) {
    MakeDialog();
    RECT r = standin::WindowRect(dialog);
    // The client area stands at the template's position (10, 20) in dialog units: (15, 33).
    EXPECT_EQ(15 - standin::FrameWidth, r.left);
    EXPECT_EQ(33 - standin::FrameWidth - standin::CaptionHeight, r.top);
    EXPECT_EQ(180 + 2 * standin::FrameWidth, r.right - r.left);
    EXPECT_EQ(130 + 2 * standin::FrameWidth + standin::CaptionHeight, r.bottom - r.top);
    EXPECT_EQ("Test dialog", standin::Text(dialog));
    EXPECT_TRUE(standin::Visible(dialog));
    EXPECT_EQ(dialog, standin::ActiveWindow());
}

struct InitRecord {
    static HWND& FocusParam() {
        static HWND w;
        return w;
    }
    static LPARAM& InitParam() {
        static LPARAM p;
        return p;
    }
    static int& ControlsSeen() {
        static int n;
        return n;
    }
};

LRESULT CALLBACK InitProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        InitRecord::FocusParam() = reinterpret_cast<HWND>(wParam);
        InitRecord::InitParam() = lParam;
        InitRecord::ControlsSeen() = GetDlgItem(hwnd, IDC_COMBO) != nullptr;
        return 1;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(DialogTest, InitDialogArrivesWithinTheCallAndItsResultPlacesTheFocus) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = InitProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "TestClass";
    RegisterClassExA(&wc);
    HWND d = CreateDialogIndirectParamA(standin::ModuleInstance(), TestTemplate(), nullptr, nullptr,
                                        1234);
    ASSERT_NE(nullptr, d);
    HWND first = GetDlgItem(d, IDC_FIRST);
    EXPECT_EQ(first, InitRecord::FocusParam());
    EXPECT_EQ(1234, InitRecord::InitParam());
    EXPECT_TRUE(InitRecord::ControlsSeen());
    // A nonzero result gives the first tab stop the focus, with its text selected.
    EXPECT_EQ(first, GetFocus());
    EXPECT_TRUE(standin::CaretShown());
}

TEST_F(DialogTest, ZeroFromInitDialogLeavesTheFocusAlone) {
    RegisterTestClass();
    HWND d =
        CreateDialogIndirectParamA(standin::ModuleInstance(), TestTemplate(), nullptr, nullptr, 0);
    ASSERT_NE(nullptr, d);
    // Only the activation of the shown window gave the window itself the focus.
    EXPECT_EQ(d, GetFocus());
}

TEST_F(DialogTest, UnregisteredClassFailsTheCreation) {
    EXPECT_EQ(nullptr, CreateDialogIndirectParamA(standin::ModuleInstance(), TestTemplate(),
                                                  nullptr, nullptr, 0));
    EXPECT_TRUE(standin::TopLevelWindows().empty());
}

INT_PTR CALLBACK CountingDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST_F(DialogTest, TemplateWithoutClassUsesTheDialogProcedure) {
    HINSTANCE instance = standin::ModuleInstance();
    const auto* t = static_cast<const DLGTEMPLATE*>(
        LockResource(LoadResource(instance, FindResourceA(instance, "Named", RT_DIALOG))));
    HWND d = CreateDialogIndirectParamA(instance, t, nullptr, CountingDialogProc, 0);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ("#32770", standin::ClassName(d));
    EXPECT_FALSE(standin::Visible(d)) << "the template has no WS_VISIBLE";
}

TEST_F(DialogTest, TabOrderSkipsDisabledControlsAndWraps) {
    MakeDialog();
    EnableWindow(Item(IDC_SECOND), FALSE);
    struct Case {
        int from;
        BOOL previous;
        int to;
    } cases[] = {
        {IDC_FIRST, FALSE, IDC_CHECK}, {IDC_CHECK, FALSE, IDC_PUSH}, {IDC_PUSH, FALSE, IDC_COMBO},
        {IDC_COMBO, FALSE, IDC_FIRST}, // the statics after it have no WS_TABSTOP
        {IDC_FIRST, TRUE, IDC_COMBO},  {IDC_COMBO, TRUE, IDC_PUSH},  {IDC_CHECK, TRUE, IDC_FIRST},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Item(c.to), GetNextDlgTabItem(dialog, Item(c.from), c.previous))
            << "from " << c.from << (c.previous ? " backwards" : "");
    }
    // As probed: from no control forwards, the first tab stop; from a control that is no tab
    // stop, the tab stops beside it; a hidden one is skipped like a disabled one.
    EXPECT_EQ(Item(IDC_FIRST), GetNextDlgTabItem(dialog, nullptr, FALSE));
    EXPECT_EQ(Item(IDC_FIRST), GetNextDlgTabItem(dialog, Item(IDC_NOTIFY), FALSE));
    EXPECT_EQ(Item(IDC_COMBO), GetNextDlgTabItem(dialog, Item(IDC_NOTIFY), TRUE));
    ShowWindow(Item(IDC_CHECK), SW_HIDE);
    EXPECT_EQ(Item(IDC_PUSH), GetNextDlgTabItem(dialog, Item(IDC_FIRST), FALSE));
    EXPECT_EQ(Item(IDC_FIRST), GetNextDlgTabItem(dialog, Item(IDC_PUSH), TRUE));
    EXPECT_EQ(Item(IDC_PUSH), GetNextDlgTabItem(dialog, Item(IDC_CHECK), FALSE))
        << "from the hidden one";
}

// What each control tells the dialog manager of the keys it wants and what it is, as probed.
TEST_F(DialogTest, ControlsTellWhatTheyAre) {
    MakeDialog();
    auto button = [this](DWORD style) {
        return CreateWindowExA(0, "Button", "x", WS_CHILD | WS_VISIBLE | style, 0, 0, 20, 10,
                               dialog, nullptr, nullptr, nullptr);
    };
    const struct {
        const char* name;
        HWND control;
        LRESULT code;
    } cases[] = {
        {"edit", Item(IDC_FIRST), DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS},
        {"drop-down list", Item(IDC_COMBO), DLGC_WANTARROWS | DLGC_WANTCHARS},
        {"static", Item(IDC_NOTIFY), DLGC_STATIC},
        {"check box", Item(IDC_CHECK), DLGC_BUTTON},
        {"automatic check box", button(BS_AUTOCHECKBOX), DLGC_BUTTON},
        {"three-state box", button(BS_AUTO3STATE), DLGC_BUTTON},
        {"push button", Item(IDC_PUSH), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"default push button", button(BS_DEFPUSHBUTTON), DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {"radio button", button(BS_AUTORADIOBUTTON), DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"group box", standin::Children(dialog)[8], DLGC_STATIC},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.code, SendMessageA(c.control, WM_GETDLGCODE, 0, 0)) << c.name;
    }
}

TEST_F(DialogTest, DialogItemFunctions) {
    MakeDialog();
    EXPECT_TRUE(SetDlgItemTextA(dialog, IDC_SECOND, "12345"));
    char buffer[4];
    EXPECT_EQ(3u, GetDlgItemTextA(dialog, IDC_SECOND, buffer, sizeof buffer));
    EXPECT_STREQ("123", buffer);
    EXPECT_EQ(0u, GetDlgItemTextA(dialog, 4242, buffer, sizeof buffer));
    EXPECT_STREQ("", buffer);
    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), IsDlgButtonChecked(dialog, IDC_CHECK));
    CheckDlgButton(dialog, IDC_CHECK, BST_CHECKED);
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), IsDlgButtonChecked(dialog, IDC_CHECK));
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), standin::CheckState(Item(IDC_CHECK)));
}

// Among enough children to fill and grow the table of ids: the first child with an id, the next
// one with it once that child is gone, none when no child (a grandchild does not count) has it.
TEST_F(DialogTest, DialogItemIsTheFirstLiveChildWithTheId) {
    RegisterTestClass();
    HWND parent = CreateWindowExA(0, "TestClass", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    auto child = [](HWND of, int id) {
        return CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, of,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr,
                               nullptr);
    };
    // 200 ids in steps of 64, the first ten of them twice, and -1: some meet in a slot.
    std::vector<HWND> children;
    for (int k = 0; k < 210; ++k) {
        children.push_back(child(parent, k < 200 ? k * 64 : (k - 200) * 64));
    }
    HWND none = child(parent, -1);
    child(children[0], 4242);
    for (int k = 0; k < 200; ++k) {
        EXPECT_EQ(children[static_cast<size_t>(k)], GetDlgItem(parent, k * 64)) << k;
    }
    EXPECT_EQ(none, GetDlgItem(parent, -1));
    EXPECT_EQ(nullptr, GetDlgItem(parent, 4242)) << "a grandchild";
    EXPECT_EQ(nullptr, GetDlgItem(parent, 1));
    DestroyWindow(children[3]);
    EXPECT_EQ(children[203], GetDlgItem(parent, 3 * 64));
    DestroyWindow(children[203]);
    EXPECT_EQ(nullptr, GetDlgItem(parent, 3 * 64));
    EXPECT_EQ(children[4], GetDlgItem(parent, 4 * 64));
}

} // namespace
