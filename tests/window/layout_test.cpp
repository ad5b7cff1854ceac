// The window's layout as a person sees it: every control inside the window, no control over
// another but a group box round what it groups, each value field and its ruler inside the group
// box of its kind, and each ruler directly under its binary field and as wide as it, so that its
// marks stand as tick marks under the digits.
#include <gtest/gtest.h>

#include <standin.h>

#include <string>
#include <vector>

#include "app/state.h"
#include "res/resource.h"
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
                const bool groupBox = standin::ClassName(child) == "Button" &&
                                      (GetWindowLongA(child, GWL_STYLE) & 0xF) == BS_GROUPBOX;
                controls_.push_back({GetDlgCtrlID(child), standin::Text(child),
                                     standin::WindowRect(child), groupBox});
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

    struct Placed {
        int id;
        std::string text;
        RECT rect;
        bool groupBox;
    };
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
