// The window's layout as a person sees it: every control inside the window, no control over
// another but a group box round what it groups, each value field and its ruler inside the group
// box of its kind, each ruler directly under its binary field and as wide as it, so that its
// marks stand as tick marks under the digits, and every underlined letter of a label or a button
// working with Alt: a label's takes the focus to the control it stands in front of, a button's
// does what a click on the button does.
#include <gtest/gtest.h>

#include <standin.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <strings.h>
#include <vector>

#include "res/resource.h"
#include "state/state.h"
#include "tests/scenario/program.h"

namespace {

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") to (" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A control of the window as it stands at start.
struct Placed {
    int id;
    std::string text;
    RECT rect;
    bool groupBox;
    bool button; // a push button or a check box
    bool label;  // a static control
};

// What an action did: the control that has the focus after it, both check marks, the help calls.
struct Effect {
    int focus = 0;
    UINT zeroFilling = 0;
    UINT topmost = 0;
    size_t helpCalls = 0;
    bool operator==(const Effect& other) const {
        return focus == other.focus && zeroFilling == other.zeroFilling &&
               topmost == other.topmost && helpCalls == other.helpCalls;
    }
    bool operator!=(const Effect& other) const { return !(*this == other); }
};

void PrintTo(const Effect& e, std::ostream* out) {
    *out << "focus " << e.focus << ", zero filling " << e.zeroFilling << ", topmost " << e.topmost
         << ", " << e.helpCalls << " help calls";
}

// A fresh window with the focus in one value field, which becomes the active field, and then the
// action.
Effect EffectOf(int startField, const std::function<void()>& action) {
    Effect effect;
    program::Reset();
    program::Play({
        [=] { SetFocus(standin::Control(State.dialog, startField)); },
        action,
        [&] {
            HWND focus = standin::Focus();
            effect.focus = focus != nullptr ? GetDlgCtrlID(focus) : 0;
            effect.zeroFilling = standin::CheckState(standin::Control(State.dialog, IDC_ZERO_FILL));
            effect.topmost = standin::CheckState(standin::Control(State.dialog, IDC_TOPMOST));
            effect.helpCalls = standin::HelpCalls().size();
        },
    });
    program::Reset();
    return effect;
}

// The window's controls as the window shows them at start: each one's screen rectangle.
class Layout : public ::testing::Test {
  protected:
    void SetUp() override {
        program::Reset();
        program::Play({[this] {
            RECT area = {};
            GetClientRect(State.dialog, &area);
            POINT origin = {0, 0};
            ClientToScreen(State.dialog, &origin);
            client_ = {origin.x, origin.y, origin.x + area.right, origin.y + area.bottom};
            for (HWND child : standin::Children(State.dialog)) {
                const std::string name = standin::ClassName(child);
                const LONG type = GetWindowLongA(child, GWL_STYLE) & 0xF;
                const bool button = strcasecmp(name.c_str(), "Button") == 0;
                controls_.push_back({GetDlgCtrlID(child), standin::Text(child),
                                     standin::WindowRect(child), button && type == BS_GROUPBOX,
                                     button && type != BS_GROUPBOX,
                                     strcasecmp(name.c_str(), "Static") == 0});
            }
        }});
    }
    void TearDown() override { program::Reset(); }

    RECT Of(int id) const {
        for (const Placed& control : controls_) {
            if (control.id == id) {
                return control.rect;
            }
        }
        ADD_FAILURE() << "no control " << id;
        return RECT{};
    }

    RECT GroupBox(const char* text) const {
        for (const Placed& control : controls_) {
            if (control.groupBox && control.text == text) {
                return control.rect;
            }
        }
        ADD_FAILURE() << "no group box " << text;
        return RECT{};
    }

    RECT client_ = {};
    std::vector<Placed> controls_;
};

TEST_F(Layout, EveryControlIsInsideTheWindow) {
    ASSERT_FALSE(controls_.empty());
    for (const Placed& control : controls_) {
        EXPECT_TRUE(Inside(control.rect, client_))
            << "control " << control.id << " \"" << control.text << "\" at "
            << Describe(control.rect) << ", the window's client area " << Describe(client_);
    }
}

TEST_F(Layout, NoControlCoversAnother) {
    for (size_t i = 0; i < controls_.size(); ++i) {
        for (size_t j = i + 1; j < controls_.size(); ++j) {
            const Placed& a = controls_[i];
            const Placed& b = controls_[j];
            // A group box frames the controls inside it.
            if ((b.groupBox && Inside(a.rect, b.rect)) || (a.groupBox && Inside(b.rect, a.rect))) {
                continue;
            }
            EXPECT_FALSE(Overlap(a.rect, b.rect))
                << "\"" << a.text << "\" (" << a.id << ") at " << Describe(a.rect) << " and \""
                << b.text << "\" (" << b.id << ") at " << Describe(b.rect);
        }
    }
}

// The control that a label stands in front of: the nearest one to its right on its row.
int LabelledBy(const std::vector<Placed>& controls, const RECT& label) {
    int found = 0;
    LONG nearest = 0;
    for (const Placed& control : controls) {
        const bool sameRow = control.rect.top < label.bottom && label.top < control.rect.bottom;
        if (!control.label && !control.groupBox && sameRow && control.rect.left >= label.right &&
            (found == 0 || control.rect.left < nearest)) {
            found = control.id;
            nearest = control.rect.left;
        }
    }
    return found;
}

TEST_F(Layout, EveryUnderlinedLetterWorks) {
    std::string underlined;
    for (const Placed& control : controls_) {
        const size_t amp = control.text.find('&');
        if (amp == std::string::npos || amp + 1 == control.text.size()) {
            continue;
        }
        underlined +=
            static_cast<char>(std::tolower(static_cast<unsigned char>(control.text[amp + 1])));
        const UINT key =
            static_cast<UINT>(std::toupper(static_cast<unsigned char>(control.text[amp + 1])));
        const std::string what =
            "Alt+" + control.text.substr(amp + 1, 1) + " of \"" + control.text + "\"";
        if (control.label) {
            const int target = LabelledBy(controls_, control.rect);
            ASSERT_NE(0, target) << "nothing stands right of \"" << control.text << "\"";
            // Start from another field, so that the move is seen.
            const int start = target == IDC_FIELD_FIRST ? IDC_FIELD_LAST : IDC_FIELD_FIRST;
            const Effect pressed =
                EffectOf(start, [=] { standin::PressKey(key, standin::WithAlt); });
            EXPECT_EQ(target, pressed.focus) << what;
        } else if (control.button) {
            const int id = control.id;
            const Effect pressed =
                EffectOf(IDC_FIELD_FIRST, [=] { standin::PressKey(key, standin::WithAlt); });
            Effect clicked = EffectOf(IDC_FIELD_FIRST, [=] {
                HWND button = standin::Control(State.dialog, id);
                standin::Click(button, standin::Centre(button));
            });
            EXPECT_NE(EffectOf(IDC_FIELD_FIRST, [] {}), clicked)
                << "a click on \"" << control.text << "\" does nothing";
            // A click on the Help button leaves the focus on it; the key does not move it.
            if (clicked.focus == id) {
                clicked.focus = pressed.focus;
            }
            EXPECT_EQ(clicked, pressed) << what;
        }
    }
    // And a letter that nothing underlines does nothing.
    const Effect nothing = EffectOf(IDC_FIELD_FIRST, [] {});
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (underlined.find(letter) == std::string::npos) {
            const UINT key = static_cast<UINT>(std::toupper(static_cast<unsigned char>(letter)));
            EXPECT_EQ(nothing,
                      EffectOf(IDC_FIELD_FIRST, [=] { standin::PressKey(key, standin::WithAlt); }))
                << "Alt+" << letter << ", which no label or button underlines";
        }
    }
}

TEST_F(Layout, EachFieldAndRulerIsInTheGroupOfItsKind) {
    const RECT unsignedBox = GroupBox("Unsigned");
    const RECT signedBox = GroupBox("Signed");
    for (int field = 0; field < 6; ++field) {
        const RECT box = field < 3 ? unsignedBox : signedBox;
        EXPECT_TRUE(Inside(Of(IDC_FIELD_FIRST + field), box)) << "field " << field;
    }
    EXPECT_TRUE(Inside(Of(IDC_UNSIGNED_RULER), unsignedBox));
    EXPECT_TRUE(Inside(Of(IDC_SIGNED_RULER), signedBox));
}

TEST_F(Layout, EachRulerLiesDirectlyUnderItsBinaryField) {
    const struct {
        int ruler;
        int field;
    } pairs[] = {{IDC_UNSIGNED_RULER, IDC_FIELD_FIRST + 2},
                 {IDC_SIGNED_RULER, IDC_FIELD_FIRST + 5}};
    for (const auto& pair : pairs) {
        const RECT ruler = Of(pair.ruler);
        const RECT field = Of(pair.field);
        EXPECT_EQ(field.bottom, ruler.top) << "ruler " << pair.ruler;
        EXPECT_EQ(field.left, ruler.left) << "ruler " << pair.ruler;
        EXPECT_EQ(field.right, ruler.right) << "ruler " << pair.ruler;
        EXPECT_LT(ruler.top, ruler.bottom) << "ruler " << pair.ruler;
    }
}

} // namespace
