// The window at other display scales: the signed ruler's move follows the window's DPI, and a
// move to a monitor of another scale (WM_DPICHANGED) gives the window the suggested rectangle
// and keeps the ruler and the block cursor where they belong.
#include <gtest/gtest.h>

#include <standin.h>

#include <functional>
#include <vector>

#include "res/resource.h"
#include "state/state.h"
#include "tests/scenario/program.h"

namespace {

HWND Field(int index) {
    return standin::Control(State.dialog, IDC_FIELD_FIRST + index);
}

// The signed ruler's left edge from the window's left edge.
LONG RulerX() {
    return standin::WindowRect(standin::Control(State.dialog, IDC_SIGNED_RULER)).left -
           standin::WindowRect(State.dialog).left;
}

struct DpiCase {
    UINT dpi;
    LONG shift; // pixels the signed ruler moves while the value is negative
};

class DpiChange : public ::testing::TestWithParam<DpiCase> {};

TEST_P(DpiChange, WindowTakesTheSuggestedRectangleAndTheRulerTheNewShift) {
    const DpiCase c = GetParam();
    const RECT suggested = {40, 30, 40 + 2 * 280, 30 + 2 * 230};
    LONG originAt96 = 0;
    LONG negativeAt96 = 0;
    LONG negativeAfter = 0;
    LONG positiveAfter = 0;
    LONG negativeAgain = 0;
    RECT frame{};
    program::Reset();
    program::Play({
        [&] {
            originAt96 = RulerX();
            SetFocus(Field(3));
            standin::TypeText("-5");
        },
        [&] {
            negativeAt96 = RulerX();
            standin::ChangeDpi(State.dialog, c.dpi, suggested);
            frame = standin::WindowRect(State.dialog);
            negativeAfter = RulerX();
        },
        [&] {
            standin::PressKey(VK_HOME);
            standin::PressKey(VK_DELETE);
        },
        [&] {
            positiveAfter = RulerX();
            standin::TypeText("-");
        },
        [&] { negativeAgain = RulerX(); },
    });
    EXPECT_EQ(originAt96 + 3, negativeAt96);
    EXPECT_EQ(suggested.left, frame.left);
    EXPECT_EQ(suggested.top, frame.top);
    EXPECT_EQ(suggested.right, frame.right);
    EXPECT_EQ(suggested.bottom, frame.bottom);
    // The ruler moved with the window; within it the ruler stands shifted by the new figure, and
    // returns to its origin when the value is positive again.
    EXPECT_EQ(originAt96 + c.shift, negativeAfter);
    EXPECT_EQ(originAt96, positiveAfter);
    EXPECT_EQ(originAt96 + c.shift, negativeAgain);
}

INSTANTIATE_TEST_SUITE_P(Scales, DpiChange,
                         ::testing::Values(DpiCase{96, 3}, DpiCase{120, 4}, DpiCase{144, 5},
                                           DpiCase{192, 6}),
                         [](const ::testing::TestParamInfo<DpiCase>& tested) {
                             return "Dpi" + std::to_string(tested.param.dpi);
                         });

TEST(DpiMove, BlockCursorStays) {
    // Overwrite mode, the block on a digit of the unsigned binary field.
    standin::Selection before{};
    standin::Selection after{};
    bool caretBefore = true;
    bool caretAfter = true;
    program::Reset();
    program::Play({
        [] {
            SetFocus(Field(2));
            standin::TypeText("10110");
            standin::PressKey(VK_INSERT);
        },
        [] {
            standin::PressKey(VK_HOME);
            standin::PressKey(VK_RIGHT);
            standin::PressKey(VK_RIGHT);
        },
        [&] {
            before = standin::EditSelection(Field(2));
            caretBefore = standin::CaretShown();
            standin::ChangeDpi(State.dialog, 144, RECT{10, 10, 500, 400});
        },
        [&] {
            after = standin::EditSelection(Field(2));
            caretAfter = standin::CaretShown();
        },
    });
    EXPECT_EQ(before.start + 1, before.end);
    EXPECT_FALSE(caretBefore);
    EXPECT_EQ(before, after);
    EXPECT_FALSE(caretAfter);
}

} // namespace
