// A start that cannot show the window ends the program at once with a failing exit code, and
// shows nothing.
#include <gtest/gtest.h>

#include <standin.h>

#include "tests/scenario/program.h"

namespace {

LRESULT CALLBACK Elsewhere(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(StartFailure, AClassThatCannotBeRegisteredEndsTheProgramWithAFailure) {
    program::Reset();
    // The program's class name taken already by the module: its own registration fails.
    WNDCLASSEXA taken = {};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = Elsewhere;
    taken.hInstance = standin::ModuleInstance();
    taken.lpszClassName = "DialogClass";
    ASSERT_NE(0, RegisterClassExA(&taken));
    bool asked = false;
    const int exitCode = program::Run([&asked] {
        asked = true;
        return false;
    });
    EXPECT_NE(0, exitCode);
    EXPECT_FALSE(asked) << "a message loop ran";
    EXPECT_TRUE(standin::TopLevelWindows().empty());
    program::Reset();
}

TEST(StartFailure, AWindowClosedAsUsualEndsWithZero) {
    program::Reset();
    EXPECT_EQ(0, program::Play({}));
    program::Reset();
}

} // namespace
