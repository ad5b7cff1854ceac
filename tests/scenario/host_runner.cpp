// Plays every scenario file against the program on the stand-in, in-process: the program's own
// WinMain runs, and the stand-in's idle handler gives it each step's input when it waits for more.
#include <gtest/gtest.h>

#include <htmlhelp.h>
#include <standin.h>

#include <cstdlib>

#include "app/state.h"
#include "tests/scenario/program.h"
#include "tests/scenario/scenario.h"

namespace {

using scenario::Step;

class Player {
  public:
    explicit Player(const scenario::Scenario& s) : scenario_(s) {}

    // Runs WinMain over the whole story; failures are reported at their lines.
    void Play() {
        size_t first = 0;
        for (; first < scenario_.steps.size() && scenario_.steps[first].verb == "desktop";
             ++first) {
            const Step& step = scenario_.steps[first];
            standin::SetDesktopSize(std::atoi(step.words[0].c_str()),
                                    std::atoi(step.words[1].c_str()));
        }
        next_ = first;
        const int exitCode = program::Run([this] { return Idle(); });
        EXPECT_FALSE(standin::RanDry()) << scenario_.name << ": the window did not close";
        if (expectedExit_ >= 0) {
            EXPECT_EQ(expectedExit_, exitCode) << Where(*exitStep_);
        }
    }

  private:
    bool Idle() {
        if (!started_) {
            started_ = true;
            rulerStart_ = RulerOffsetNow();
        }
        if (next_ < scenario_.steps.size()) {
            Run(scenario_.steps[next_++]);
            return true;
        }
        if (!closed_) {
            closed_ = true;
            standin::CloseWindow(State.dialog);
            return true;
        }
        return false;
    }

    std::string Where(const Step& step) const {
        return scenario_.name + ".txt:" + std::to_string(step.line);
    }

    HWND Control(const std::string& name) const {
        return standin::Control(State.dialog, scenario::ControlId(name));
    }

    // Edit-control steps name a character position as "at N".
    static int Position(const Step& step, size_t at) { return std::atoi(step.words[at].c_str()); }

    int RulerOffsetNow() const {
        return standin::WindowRect(Control("signed-ruler")).left -
               standin::WindowRect(State.dialog).left;
    }

    void Run(const Step& step) {
        const auto& w = step.words;
        if (step.verb == "type") {
            standin::TypeText(w[0]);
        } else if (step.verb == "press") {
            for (const std::string& word : w) {
                scenario::Key key;
                scenario::ParseKey(word, key);
                standin::PressKey(key.virtualKey, Modifiers(key));
            }
        } else if (step.verb == "hold" || step.verb == "release") {
            scenario::Key key;
            scenario::ParseKey(w[0], key);
            if (step.verb == "hold") {
                standin::KeyDown(key.virtualKey);
            } else {
                standin::KeyUp(key.virtualKey);
            }
        } else if (step.verb == "paste") {
            scenario::Paste paste;
            std::string error;
            scenario::ReadPaste(step, paste, error);
            standin::SetClipboardText(paste.text);
            if (paste.fromMenu) {
                HWND field = standin::Focus();
                standin::RightClick(field, standin::Centre(field));
                standin::PressKey('P');
            } else {
                standin::PressKey(VK_INSERT, standin::WithShift);
            }
        } else if (step.verb == "click") {
            HWND control = Control(w[0]);
            if (w.size() == 3 && w[1] == "at") {
                standin::ClickEdit(control, Position(step, 2));
            } else {
                standin::Click(control, standin::Centre(control));
            }
        } else if (step.verb == "doubleclick") {
            standin::DoubleClickEdit(Control(w[0]), Position(step, 2));
        } else if (step.verb == "drag") {
            standin::DragEdit(Control(w[0]), Position(step, 2), Position(step, 4));
        } else if (step.verb == "mouse-down" || step.verb == "mouse-move" ||
                   step.verb == "mouse-up") {
            HWND edit = Control(w[0]);
            const POINT point = standin::EditPoint(edit, Position(step, 2));
            if (step.verb == "mouse-down") {
                standin::MouseDown(edit, point);
            } else if (step.verb == "mouse-move") {
                standin::MouseMove(edit, point);
            } else {
                standin::MouseUp(edit, point);
            }
        } else if (step.verb == "choose") {
            HWND combo = Control(w[0]);
            const auto items = standin::ComboItems(combo);
            int index = -1;
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i] == w[1]) {
                    index = static_cast<int>(i);
                }
            }
            ASSERT_GE(index, 0) << Where(step) << ": no item \"" << w[1] << "\"";
            standin::ChooseComboItem(combo, index);
        } else if (step.verb == "close") {
            closed_ = true;
            standin::CloseWindow(State.dialog);
        } else if (step.verb == "expect") {
            Expect(step);
        }
    }

    static bool Yes(const std::string& word) { return word == "yes"; }

    static unsigned Modifiers(const scenario::Key& key) {
        unsigned modifiers = standin::NoModifier;
        if (key.shift) {
            modifiers |= standin::WithShift;
        }
        if (key.control) {
            modifiers |= standin::WithControl;
        }
        if (key.alt) {
            modifiers |= standin::WithAlt;
        }
        return modifiers;
    }

    void Expect(const Step& step) {
        const auto& w = step.words;
        const std::string& what = w[0];
        const std::string at = Where(step);
        if (what == "text") {
            EXPECT_EQ(w[2], standin::Text(Control(w[1]))) << at;
        } else if (what == "fields") {
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(w[static_cast<size_t>(i) + 1],
                          standin::Text(Control(scenario::FieldNames[i])))
                    << at << ": field " << scenario::FieldNames[i];
            }
        } else if (what == "selection") {
            const standin::Selection s = standin::EditSelection(Control(w[1]));
            EXPECT_EQ(std::atoi(w[2].c_str()), s.start) << at << ": start";
            EXPECT_EQ(std::atoi(w[3].c_str()), s.end) << at << ": end";
        } else if (what == "weight") {
            EXPECT_EQ(w[1], standin::Text(Control("weight"))) << at;
        } else if (what == "mode") {
            EXPECT_EQ(w[1], standin::Text(Control("mode"))) << at;
        } else if (what == "caption") {
            EXPECT_EQ(w[1], standin::Text(State.dialog)) << at;
        } else if (what == "checked") {
            EXPECT_EQ(Yes(w[2]), standin::CheckState(Control(w[1])) == BST_CHECKED) << at;
        } else if (what == "enabled") {
            EXPECT_EQ(Yes(w[2]), standin::Enabled(Control(w[1]))) << at;
        } else if (what == "focus") {
            EXPECT_EQ(Control(w[1]), standin::Focus()) << at << ": focus on " << w[1];
        } else if (what == "topmost") {
            EXPECT_EQ(Yes(w[1]), standin::Topmost(State.dialog)) << at;
        } else if (what == "ruler-offset") {
            EXPECT_EQ(std::atoi(w[1].c_str()), RulerOffsetNow() - rulerStart_) << at;
        } else if (what == "centred") {
            const RECT window = standin::WindowRect(State.dialog);
            const RECT desktop = standin::WindowRect(GetDesktopWindow());
            const LONG x = desktop.right - (window.right - window.left);
            const LONG y = desktop.bottom - (window.bottom - window.top);
            EXPECT_EQ((x > 0 ? x : 0) / 2, window.left) << at;
            EXPECT_EQ((y > 0 ? y : 0) / 2, window.top) << at;
        } else if (what == "position") {
            const RECT window = standin::WindowRect(State.dialog);
            EXPECT_EQ(std::atoi(w[1].c_str()), window.left) << at;
            EXPECT_EQ(std::atoi(w[2].c_str()), window.top) << at;
        } else if (what == "caret") {
            EXPECT_EQ(w[1] == "shown", standin::CaretShown()) << at << ": caret " << w[1];
        } else if (what == "beeps") {
            const size_t beeps = standin::Beeps().size();
            EXPECT_EQ(static_cast<size_t>(std::atoi(w[1].c_str())), beeps - beepsSeen_) << at;
            beepsSeen_ = beeps;
        } else if (what == "help") {
            const auto& calls = standin::HelpCalls();
            ASSERT_EQ(helpSeen_ + 1, calls.size()) << at << ": one new help call";
            EXPECT_EQ(w[1], calls.back().file) << at;
            EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TOPIC), calls.back().command) << at;
            helpSeen_ = calls.size();
        } else if (what == "responsive") {
            // In-process, the window answers as soon as the step's input is handled; what can
            // still hold it up is a menu left open.
            EXPECT_FALSE(standin::MenuOpen()) << at << ": a menu is still open";
        } else if (what == "exit") {
            expectedExit_ = std::atoi(w[1].c_str());
            exitStep_ = &step;
        }
    }

    const scenario::Scenario& scenario_;
    size_t next_ = 0;
    bool started_ = false;
    bool closed_ = false;
    int rulerStart_ = 0;
    size_t beepsSeen_ = 0;
    size_t helpSeen_ = 0;
    int expectedExit_ = -1;
    const Step* exitStep_ = nullptr;
};

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, Plays) {
    std::string text;
    ASSERT_TRUE(scenario::ReadFile(GetParam(), text)) << GetParam();
    std::string name = GetParam().substr(GetParam().rfind('/') + 1);
    name = name.substr(0, name.size() - 4);
    scenario::Scenario story;
    std::string error;
    ASSERT_TRUE(scenario::Parse(name, text, story, error)) << error;
    program::Reset();
    Player(story).Play();
    program::Reset();
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(info.param.rfind('/') + 1);
    name = name.substr(0, name.size() - 4);
    for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, Scenario,
                         testing::ValuesIn(scenario::ScenarioFiles(VANTREL_SCENARIO_DIR)),
                         TestName);

} // namespace
