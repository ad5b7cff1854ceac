// What the window gives the platform besides the texts it shows: its frame (a caption with the
// buttons to minimize and close it, and a fixed size), the exit code when it is closed, the
// caption written only when it changes, and the help file named by the program's own folder
// whatever form the program's path takes.
#include <gtest/gtest.h>

#include <standin.h>

#include <ostream>
#include <string>
#include <vector>

#include "res/resource.h"
#include "state/state.h"
#include "tests/scenario/program.h"

namespace {

HWND Control(int id) {
    return standin::Control(State.dialog, id);
}

TEST(Frame, TheWindowCanBeMinimizedAndClosedButNotMaximizedOrResized) {
    LONG style = 0;
    program::Reset();
    program::Play({[&] { style = GetWindowLongA(State.dialog, GWL_STYLE); }});
    program::Reset();
    EXPECT_EQ(static_cast<LONG>(WS_CAPTION), style & WS_CAPTION);
    EXPECT_NE(0, style & WS_SYSMENU) << "no close button";
    EXPECT_NE(0, style & WS_MINIMIZEBOX);
    EXPECT_EQ(0, style & WS_MAXIMIZEBOX);
    EXPECT_EQ(0, style & WS_THICKFRAME) << "a sizing border";
}

TEST(Frame, ClosingTheWindowEndsTheProgramWithExitCode0) {
    // Closed at once, and closed after an overflow that is still shown: nothing of the window's
    // state reaches the exit code.
    program::Reset();
    EXPECT_EQ(0, program::Play({}));
    EXPECT_FALSE(standin::RanDry()) << "the loop ran out of input instead of ending";
    program::Reset();
    EXPECT_EQ(0, program::Play({
                     [] { standin::ChooseComboItem(Control(IDC_FORMAT), 0); },
                     [] { standin::TypeText("999"); },
                 }));
    EXPECT_FALSE(standin::RanDry());
    program::Reset();
}

TEST(Frame, TheCaptionIsWrittenOnlyWhenItChanges) {
    // At 8 bits: 256 overflows, 2567 still does, 25 is valid again, 251 stays valid, 2510 and
    // 25 make a second overflow and its end. Each change of the caption is one write of it.
    int writes = 0;
    std::vector<std::string> captions;
    auto count = [&] {
        for (const standin::TracedMessage& m : standin::Trace()) {
            writes += m.window == State.dialog && m.message == WM_SETTEXT;
        }
        captions.push_back(standin::Text(State.dialog));
        standin::ClearRecords();
    };
    program::Reset();
    program::Play({
        [] { standin::ChooseComboItem(Control(IDC_FORMAT), 0); },
        [] {
            standin::TraceMessages(true);
            standin::TypeText("256");
        },
        [&] {
            count();
            standin::TypeText("7");
        },
        [&] {
            count();
            standin::PressKey(VK_BACK);
            standin::PressKey(VK_BACK);
        },
        [&] {
            count();
            standin::TypeText("1");
        },
        [&] {
            count();
            standin::TypeText("0");
        },
        [&] {
            count();
            standin::PressKey(VK_BACK);
            standin::PressKey(VK_BACK);
        },
        [&] { count(); },
    });
    program::Reset();
    const std::vector<std::string> expected = {
        "Vantrel 1.02 - <Overflow>",
        "Vantrel 1.02 - <Overflow>",
        "Vantrel 1.02",
        "Vantrel 1.02",
        "Vantrel 1.02 - <Overflow>",
        "Vantrel 1.02",
    };
    EXPECT_EQ(expected, captions);
    EXPECT_EQ(4, writes);
}

struct HelpPathCase {
    const char* program; // the path the platform gives for the program's module
    const char* help;    // the help file and topic named to the help component
};

void PrintTo(const HelpPathCase& c, std::ostream* out) {
    *out << c.program;
}

class HelpPath : public ::testing::TestWithParam<HelpPathCase> {};

TEST_P(HelpPath, TheHelpFileIsNamedInTheProgramsFolder) {
    const HelpPathCase c = GetParam();
    program::Reset();
    standin::SetModulePath(c.program);
    program::Play({[] { standin::PressKey('P', standin::WithAlt); }});
    ASSERT_EQ(1u, standin::HelpCalls().size());
    EXPECT_EQ(c.help, standin::HelpCalls().front().file);
    program::Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HelpPath,
    ::testing::Values(
        HelpPathCase{"C:\\Program Files\\Vantrel\\vantrel.exe",
                     "C:\\Program Files\\Vantrel\\vnhelp.chm::/Home.html"},
        // A folder named with forward slashes, as a program started by such a path may see it.
        HelpPathCase{"C:/Tools/vantrel.exe", "C:/Tools/vnhelp.chm::/Home.html"},
        HelpPathCase{"D:\\vantrel.exe", "D:\\vnhelp.chm::/Home.html"},
        // A name with a dot and a space in the folder, and the program renamed.
        HelpPathCase{"\\\\server\\share\\v 1.02\\conv.exe",
                     "\\\\server\\share\\v 1.02\\vnhelp.chm::/Home.html"}));

} // namespace
