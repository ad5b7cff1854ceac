// Resources read from the .res file that windres made of test.rc.
#include "fixture.h"

#include <cstring>
#include <string>

namespace {

using ResourcesTest = PlatformTest;

// Lookup goes by name and type together. A name may be a number packed into the pointer, a "#"
// string with decimal digits, or text compared without case.
TEST_F(ResourcesTest, FindsResourcesByNumberAndByNameInAnyCase) {
    HINSTANCE instance = standin::ModuleInstance();
    struct Case {
        LPCSTR name;
        LPCSTR type;
        bool found;
    } cases[] = {
        {MAKEINTRESOURCEA(IDD_TEST), RT_DIALOG, true},
        {"#100", RT_DIALOG, true},
        {"Named", RT_DIALOG, true},
        {"NAMED", RT_DIALOG, true},
        {"named", RT_DIALOG, true},
        {MAKEINTRESOURCEA(IDA_TEST), RT_ACCELERATOR, true},
        {"VN", RT_GROUP_ICON, true},
        // Wrong type, unknown id.
        {MAKEINTRESOURCEA(IDD_TEST), RT_ACCELERATOR, false},
        {MAKEINTRESOURCEA(101), RT_DIALOG, false},
        {"Other", RT_DIALOG, false},
    };
    for (const Case& c : cases) {
        HRSRC r = FindResourceA(instance, c.name, c.type);
        // A numeric name is not a real pointer, so it must not be read as a string. It is turned
        // into digits for the failure message instead.
        std::string name = IS_INTRESOURCE(c.name) ? std::to_string(LOWORD(c.name)) : c.name;
        EXPECT_EQ(c.found, r != nullptr) << "name=" << name;
        if (r) {
            EXPECT_NE(nullptr, LockResource(LoadResource(instance, r))) << "name=" << name;
        }
    }
}

TEST_F(ResourcesTest, DialogTemplateHoldsTheScriptsHeader) {
    const DLGTEMPLATE* t = TestTemplate();
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT),
              t->style);
    // The same nine controls are counted as windows when the dialog is destroyed in the message
    // tests.
    EXPECT_EQ(9, t->cdit);
    EXPECT_EQ(10, t->x);
    EXPECT_EQ(20, t->y);
    EXPECT_EQ(120, t->cx);
    EXPECT_EQ(80, t->cy);
}

TEST_F(ResourcesTest, AcceleratorTableKeepsEntriesAndFlagsWithoutTheEndMark) {
    HACCEL table = LoadAcceleratorsA(standin::ModuleInstance(), MAKEINTRESOURCEA(IDA_TEST));
    ASSERT_NE(nullptr, table);
    ACCEL entries[8];
    // The buffer has room for twice the expected entries, so a surplus entry would show in the
    // returned count.
    ASSERT_EQ(4, CopyAcceleratorTableA(table, entries, 8));
    struct Expected {
        BYTE flags;
        WORD key;
        WORD cmd;
    } expected[] = {
        {FALT | FNOINVERT, 'd', CMD_ALT_D},
        {FVIRTKEY | FNOINVERT, VK_INSERT, CMD_INSERT},
        {FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, VK_F2, CMD_CTRL_SHIFT_F2},
        {FNOINVERT, 'x', CMD_PLAIN_X},
    };
    for (int i = 0; i < 4; ++i) {
        // Flags are compared whole, so an end mark left in the last entry, the one for 'x', would
        // fail here.
        EXPECT_EQ(expected[i].flags, entries[i].fVirt) << "entry " << i;
        EXPECT_EQ(expected[i].key, entries[i].key) << "entry " << i;
        EXPECT_EQ(expected[i].cmd, entries[i].cmd) << "entry " << i;
    }
    EXPECT_EQ(nullptr, LoadAcceleratorsA(standin::ModuleInstance(), MAKEINTRESOURCEA(201)));
}

TEST_F(ResourcesTest, IconsComeInTheSizeAskedFor) {
    HINSTANCE instance = standin::ModuleInstance();
    struct Case {
        HICON icon;
        int size;
    } cases[] = {
        {LoadIconA(instance, "VN"), 32},
        {static_cast<HICON>(LoadImageA(instance, "VN", IMAGE_ICON, 16, 16, 0)), 16},
        {static_cast<HICON>(LoadImageA(instance, "vn", IMAGE_ICON, 32, 32, 0)), 32},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.icon);
        standin::IconInfo info = standin::IconOf(c.icon);
        EXPECT_EQ(c.size, info.width);
        EXPECT_EQ(c.size, info.height);
        // Four bits a pixel match the 16 colours that the icon's images are written with.
        EXPECT_EQ(4, info.bitCount);
    }
    EXPECT_EQ(nullptr, LoadIconA(instance, "NONE"));
}

TEST_F(ResourcesTest, SystemArrowCursorIsShared) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_NE(nullptr, arrow);
    // A second load must return the same handle, not a new cursor. The name "VN" belongs to an
    // icon, so asking for it as a cursor finds nothing.
    EXPECT_EQ(arrow, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(nullptr, LoadCursorA(standin::ModuleInstance(), "VN"));
}

TEST_F(ResourcesTest, ModuleFileNameIsTheSetPathCutToTheBuffer) {
    standin::SetModulePath("C:\\Tools\\vantrel.exe");
    char buffer[64];
    // Filling the buffer first proves that the call writes the terminator itself. Without one, the
    // comparison would run on into the x characters.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(20u, GetModuleFileNameA(nullptr, buffer, sizeof buffer));
    EXPECT_STREQ("C:\\Tools\\vantrel.exe", buffer);
    // A path that does not fit is cut to seven characters and a terminator, and the result is the
    // buffer size 8 rather than the length 7. When the path fits, as above, the result is its
    // length, 20.
    EXPECT_EQ(8u, GetModuleFileNameA(standin::ModuleInstance(), buffer, 8));
    EXPECT_STREQ("C:\\Tool", buffer);
}

} // namespace
