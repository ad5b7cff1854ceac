// Texts longer than the fields' layout suggests: whole reads, a readout of long selections, fills
// of long selections. A field reaches such a text through a paste where the font is narrow, or
// through a text set on it; the window must neither cut the value nor write past a buffer.
#include <gtest/gtest.h>

#include <standin.h>

#include <functional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "state/state.h"
#include "tests/scenario/program.h"

namespace {

HWND Field(int index) {
    return standin::Control(State.dialog, IDC_FIELD_FIRST + index);
}

void Play(const std::vector<std::function<void()>>& steps) {
    program::Reset();
    program::Play(steps);
}

// Puts a text into the unsigned binary field, makes it the active field and has a message pass
// through the loop, whose after-message pass parses it.
std::vector<std::function<void()>> BinaryFieldHolds(const std::string& text) {
    return {
        [] { SetFocus(Field(2)); },
        [text] {
            SetWindowTextA(Field(2), text.c_str());
            PostMessageA(State.dialog, WM_NULL, 0, 0);
        },
    };
}

TEST(LongText, TheWholeTextIsParsed) {
    // 0xFF grouped in nibbles: 39 characters, one more than the layout's read limit.
    const std::string grouped = "0000 0000 0000 0000 0000 0000 1111 1111";
    uint32_t value = 0;
    std::string unsignedDec;
    auto steps = BinaryFieldHolds(grouped);
    steps.push_back([&] {
        value = State.currentValue;
        unsignedDec = standin::Text(Field(0));
    });
    Play(steps);
    EXPECT_EQ(0xFFu, value);
    EXPECT_EQ("255", unsignedDec);
}

TEST(LongText, ReadoutOfALongSelection) {
    // Thirty thousand ones overflow, so the field keeps them; two five-digit weights need more
    // room than a short field ever does.
    std::string weight;
    bool overflow = false;
    auto steps = BinaryFieldHolds(std::string(30000, '1'));
    steps.push_back([] {
        // A release of Shift asks for a caret update, which writes the readout.
        SendMessageA(Field(2), EM_SETSEL, 0, 20000);
        standin::PressKey(VK_SHIFT);
    });
    steps.push_back([&] {
        weight = standin::Text(standin::Control(State.dialog, IDC_WEIGHT));
        overflow = State.overflowShown != 0;
    });
    Play(steps);
    EXPECT_TRUE(overflow);
    EXPECT_EQ("29999 <- 10000", weight);
}

TEST(LongText, FillOfALongSelection) {
    std::string text;
    uint32_t value = 1;
    auto steps = BinaryFieldHolds(std::string(300, '1'));
    steps.push_back([] {
        SendMessageA(Field(2), EM_SETSEL, 0, 300);
        PostMessageA(State.dialog, WM_NULL, 0, 0);
    });
    steps.push_back([] { standin::PressKey('0', standin::WithAlt); });
    steps.push_back([&] {
        text = standin::Text(Field(2));
        value = State.currentValue;
    });
    Play(steps);
    EXPECT_EQ("0", text);
    EXPECT_EQ(0u, value);
}

TEST(LongText, NoHelpWithoutTheWholeProgramPath) {
    // A module path that does not fit the path buffer gives no folder to name the help file
    // by, and a bare file name would be looked for elsewhere: no help is shown then.
    program::Reset();
    standin::SetModulePath("C:\\" + std::string(300, 'v') + "\\vantrel.exe");
    program::Play({[] { standin::PressKey('P', standin::WithAlt); }});
    EXPECT_TRUE(standin::HelpCalls().empty());
    program::Reset();
}

} // namespace
