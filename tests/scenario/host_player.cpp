// Plays one scenario against the program on the stand-in, in-process.
#include "tests/scenario/host_player.h"

#include <htmlhelp.h>
#include <standin.h>

#include <cstdlib>

#include "state/state.h"
#include "tests/scenario/program.h"

namespace scenario {

namespace {

class Player {
  public:
    Player(const Scenario& s, HostOutcome& outcome, bool details)
        : scenario_(s), outcome_(outcome), details_(details) {}

    void Play() {
        size_t first = 0;
        // Desktop steps at the head of the story are applied before the program starts, so its
        // start-up already runs on a desktop of that size.
        for (; first < scenario_.steps.size() && scenario_.steps[first].verb == "desktop";
             ++first) {
            const Step& step = scenario_.steps[first];
            standin::SetDesktopSize(std::atoi(step.words[0].c_str()),
                                    std::atoi(step.words[1].c_str()));
        }
        // Must be set before the program runs, since Idle reads it from inside that call. Starting
        // past the desktop steps keeps them from being played again.
        next_ = first;
        // Blocks until WinMain returns. All other steps are played inside this call, so the code
        // below sees how the whole story ended.
        const int exitCode = program::Run([this] { return Idle(); });
        if (standin::RanDry()) {
            Fail(scenario_.name + ".txt: the window did not close");
        }
        // The warning beep is the only sound the program makes, for a refused character and
        // for an overflow alike; the platform's menus beep the default sound for a letter that
        // chooses nothing.
        const std::vector<UINT>& beeps = standin::Beeps();
        for (size_t i = 0; i < beeps.size(); ++i) {
            // MB_OK is the code of the default sound. The beep's number in the message counts from
            // 1, so index 0 is reported as beep 1.
            if (beeps[i] != MB_ICONWARNING && beeps[i] != MB_OK) {
                Fail(scenario_.name + ".txt: beep " + std::to_string(i + 1) + " is of kind " +
                     std::to_string(beeps[i]) + ", not the warning beep");
            }
        }
        // The steps after a `close`: the program has ended, and only its exit code is left to see.
        for (; next_ < scenario_.steps.size(); ++next_) {
            const Step& step = scenario_.steps[next_];
            // The exit code is compared as text, so `expect exit 0` matches "0" but would not
            // match "00".
            if (step.verb == "expect" && step.words[0] == "exit") {
                Compare(Where(step), "exit code", step.words[1], std::to_string(exitCode));
            } else {
                Fail(Where(step) + ": " + Text(step) + ": the program has ended");
            }
        }
    }

  private:
    // Called each time the message queue is empty. True means that input was given and the loop
    // should go on, false that nothing is left. Giving one step per call lets the program handle a
    // step's input completely before the next step looks at the window.
    bool Idle() {
        if (!started_) {
            // On the first idle call the window exists and no step has touched it yet. The rulers'
            // places are kept here as the zero point for all later offsets.
            started_ = true;
            rulerStart_ = RulerPlaceNow();
            unsignedRulerStart_ = RulerPlaceNow("unsigned-ruler");
        }
        if (next_ < scenario_.steps.size()) {
            // next_ moves on before the step is run, so if Idle were entered again during the step
            // it would take the following step and not repeat this one.
            Run(scenario_.steps[next_++]);
            return true;
        }
        // A story without a `close` step has its window closed here. The `close` step sets the
        // same flag, so the window is asked to close once either way, and the call after that
        // returns false.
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

    void Fail(const std::string& what) { outcome_.failures.push_back(what); }

    void Compare(const std::string& at, const std::string& what, const std::string& expected,
                 const std::string& actual) {
        if (expected != actual) {
            Fail(at + ": " + what + ": expected \"" + expected + "\", shown \"" + actual + "\"");
        }
    }

    // Numbers go through the text comparison, so both kinds of failure read alike.
    void Compare(const std::string& at, const std::string& what, long expected, long actual) {
        Compare(at, what, std::to_string(expected), std::to_string(actual));
    }

    HWND Control(const std::string& name) const {
        return standin::Control(State.dialog, ControlId(name));
    }

    // Edit-control steps name a character position as "at N"; past the text it is the end of
    // the text, as the end-to-end runner takes it.
    static int Position(const Step& step, size_t at, HWND edit) {
        // With five characters in the field, "at 3" gives 3 and "at 99" gives 5. A word that is
        // not a number is read by atoi as 0.
        const int position = std::atoi(step.words[at].c_str());
        const int length = static_cast<int>(standin::Text(edit).size());
        return position < length ? position : length;
    }

    // The signed ruler's rectangle, from the window's top left corner.
    RECT RulerPlaceNow(const char* name = "signed-ruler") const {
        // Taken relative to the window, so that moving the whole window does not count as moving
        // the ruler: a ruler at 120 in a window at 100 gives 20 before and after the move.
        const RECT ruler = standin::WindowRect(Control(name));
        const RECT window = standin::WindowRect(State.dialog);
        return RECT{ruler.left - window.left, ruler.top - window.top, ruler.right - window.left,
                    ruler.bottom - window.top};
    }

    static unsigned Modifiers(const Key& key) {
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

    // Relies on Parse having checked the step: word counts are right, and keys, pastes and menu
    // items are known to be readable, so the results of ParseKey and ReadPaste are not tested
    // again. The order of the branches matters for `click`, whose two-word menu form has to be
    // caught before the general one.
    void Run(const Step& step) {
        const auto& w = step.words;
        if (step.verb == "type") {
            standin::TypeText(w[0]);
        } else if (step.verb == "press") {
            // Each word is a key press of its own, made in the order written; keys meant to go
            // together are joined by a plus within one word.
            for (const std::string& word : w) {
                Key key;
                ParseKey(word, key);
                standin::PressKey(key.virtualKey, Modifiers(key));
            }
        } else if (step.verb == "hold" || step.verb == "release") {
            // A lone "Shift" or "Ctrl" is read as a key name here, not as a modifier prefix. That
            // lets a scenario keep the key down over the steps between `hold` and `release`.
            Key key;
            ParseKey(w[0], key);
            if (step.verb == "hold") {
                standin::KeyDown(key.virtualKey);
            } else {
                standin::KeyUp(key.virtualKey);
            }
        } else if (step.verb == "paste") {
            Paste paste;
            std::string error;
            ReadPaste(step, paste, error);
            // The clipboard has to be filled before the key or the menu item asks for the paste.
            standin::SetClipboardText(paste.text);
            if (paste.fromMenu) {
                // The paste goes to whichever control has the focus, so the scenario must have put
                // the focus in the field first. 'P' is the letter that MenuItemKey gives for
                // Paste.
                HWND field = standin::Focus();
                standin::RightClick(field, standin::Centre(field));
                standin::PressKey('P');
            } else {
                standin::PressKey(VK_INSERT, standin::WithShift);
            }
        } else if (step.verb == "menu") {
            HWND field = standin::Focus();
            standin::RightClick(field, standin::Centre(field));
            // Check has refused items without a letter, so the key is never 0 here.
            standin::PressKey(static_cast<UINT>(MenuItemKey(w[0])));
        } else if (step.verb == "click" && w.size() == 2) {
            // Only clicks, without opening anything: an earlier step, such as a right-click, must
            // have opened the menu. The index counts the separators, so Cut is 2.
            standin::ClickMenuItem(MenuItemIndex(w[1]));
        } else if (step.verb == "right-click") {
            HWND control = Control(w[0]);
            // Three words are the form CONTROL at N; with the control alone the click goes to its
            // centre.
            standin::RightClick(
                control, w.size() == 3 ? standin::EditPoint(control, Position(step, 2, control))
                                       : standin::Centre(control));
        } else if (step.verb == "click") {
            HWND control = Control(w[0]);
            if (w.size() == 3 && w[1] == "at") {
                standin::ClickEdit(control, Position(step, 2, control));
            } else {
                standin::Click(control, standin::Centre(control));
            }
        } else if (step.verb == "doubleclick") {
            HWND edit = Control(w[0]);
            standin::DoubleClickEdit(edit, Position(step, 2, edit));
        } else if (step.verb == "tripleclick") {
            // A third press at the point of the double click, as soon after it.
            HWND edit = Control(w[0]);
            // The position is cut to the text's length once, so the double click and the third
            // press are aimed at the same character.
            const int position = Position(step, 2, edit);
            standin::DoubleClickEdit(edit, position);
            standin::Click(edit, InsideCharacter(edit, position));
        } else if (step.verb == "drag-across") {
            HWND from = Control(w[0]);
            HWND to = Control(w[2]);
            // The button goes down in one control and comes up in another. Unlike in the other
            // edit steps, the positions are words 1 and 3, with no "at" before them.
            standin::MouseDown(from, standin::EditPoint(from, Position(step, 1, from)));
            standin::MouseMove(to, standin::EditPoint(to, Position(step, 3, to)));
            standin::MouseUp(to, standin::EditPoint(to, Position(step, 3, to)));
        } else if (step.verb == "drag") {
            HWND edit = Control(w[0]);
            // Words 2 and 4 hold the two positions; the words between them are there for the
            // reader and are not looked at.
            standin::DragEdit(edit, Position(step, 2, edit), Position(step, 4, edit));
        } else if (step.verb == "mouse-down" || step.verb == "mouse-move" ||
                   step.verb == "mouse-up") {
            HWND edit = Control(w[0]);
            // The three verbs are separate steps so that a scenario can record or expect something
            // while the button is still down.
            const POINT point = standin::EditPoint(edit, Position(step, 2, edit));
            if (step.verb == "mouse-down") {
                standin::MouseDown(edit, point);
            } else if (step.verb == "mouse-move") {
                standin::MouseMove(edit, point);
            } else {
                standin::MouseUp(edit, point);
            }
        } else if (step.verb == "choose") {
            Choose(step);
        } else if (step.verb == "close") {
            closed_ = true;
            standin::CloseWindow(State.dialog);
        } else if (step.verb == "record") {
            // The idle handler runs when the queue is empty: the input before is all handled.
            outcome_.records.push_back(details_ ? Describe(ObserveHost(), Details())
                                                : Describe(ObserveHost()));
        } else if (step.verb == "expect") {
            Expect(step);
        }
    }

    void Choose(const Step& step) {
        HWND combo = Control(step.words[0]);
        const auto items = standin::ComboItems(combo);
        // -1 stands for no match. The loop does not stop at a match, so of two items with the same
        // text the later one is chosen. Without a match the failure is noted and the combo box is
        // left as it was.
        int index = -1;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == step.words[1]) {
                index = static_cast<int>(i);
            }
        }
        if (index < 0) {
            Fail(Where(step) + ": no item \"" + step.words[1] + "\"");
            return;
        }
        standin::ChooseComboItem(combo, index);
    }

    // The point inside character `position` that DoubleClickEdit presses at.
    static POINT InsideCharacter(HWND edit, int position) {
        POINT p = standin::EditPoint(edit, position);
        const std::string text = standin::Text(edit);
        // Past the last character there is nothing to measure, so a standard width is used. The
        // cast keeps bytes from 0x80 up from turning into negative character codes.
        const int width = position < static_cast<int>(text.size())
                              ? standin::CharacterWidth(
                                    static_cast<unsigned char>(text[static_cast<size_t>(position)]))
                              : static_cast<int>(standin::EditCharWidth);
        // Lands just left of the middle: a width of 8 adds 3, a width of 2 adds 1 and a width of 1
        // adds 0, so the point stays within the character.
        p.x += width / 2 - (width > 2 ? 1 : 0);
        return p;
    }

    // Beeps and help calls are reported since the previous record, and the call moves both marks
    // forward. It must therefore run exactly once for each record, or the next one would miss
    // some.
    WindowDetails Details() {
        WindowDetails d;
        HWND focus = standin::Focus();
        for (const char* name : FieldNames) {
            // The caret is filled in only when one of the six fields has the focus. The null test
            // keeps an absent focus from matching any control.
            if (focus != nullptr && focus == Control(name)) {
                d.caret = std::to_string(standin::EditSelection(focus).caret);
            }
        }
        d.clipboard = standin::ClipboardText();
        const std::vector<UINT>& beeps = standin::Beeps();
        // With five beeps so far and three already recorded, this takes the last two.
        std::vector<unsigned> kinds(beeps.begin() + static_cast<long>(beepsRecorded_), beeps.end());
        d.beeps = BeepKinds(kinds.data(), kinds.size());
        beepsRecorded_ = beeps.size();
        d.helpCalls = static_cast<int>(standin::HelpCalls().size() - helpRecorded_);
        helpRecorded_ = standin::HelpCalls().size();
        HWND format = Control("format");
        if (standin::ComboDropped(format)) {
            d.list =
                "open, item " + std::to_string(standin::ComboSelection(format)) + " highlighted";
        }
        std::vector<MenuEntrySeen> menu;
        for (const standin::MenuEntry& entry : standin::OpenMenu()) {
            menu.push_back(
                MenuEntrySeen{entry.text, !entry.enabled, entry.highlighted, entry.separator});
        }
        d.menu = MenuText(menu);
        d.rulers = "unsigned " + RulerState("unsigned-ruler", unsignedRulerStart_) + ", signed " +
                   RulerState("signed-ruler", rulerStart_);
        return d;
    }

    std::string RulerState(const char* name, const RECT& start) const {
        const RECT now = RulerPlaceNow(name);
        // A ruler that started at 20 and now stands at 32 reads "12 enabled shown"; a move to the
        // left gives a negative number.
        return std::to_string(now.left - start.left) +
               (standin::Enabled(Control(name)) ? " enabled" : " disabled") +
               (standin::Visible(Control(name)) ? " shown" : " hidden");
    }

    static std::string YesNo(bool yes) { return yes ? "yes" : "no"; }

    static std::string SizeText(const RECT& r) {
        return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
    }

    // The first word chooses the check and the rest are its arguments. Parse has compared their
    // number with the Expectations table, so the indexes below stay in range.
    void Expect(const Step& step) {
        const auto& w = step.words;
        const std::string& what = w[0];
        const std::string at = Where(step);
        if (what == "text") {
            Compare(at, "text of " + w[1], w[2], standin::Text(Control(w[1])));
        } else if (what == "fields") {
            // Word 0 is "fields" itself, so field i is compared with word i + 1, from udec in word
            // 1 to sbin in word 6.
            for (int i = 0; i < 6; ++i) {
                Compare(at, std::string("field ") + FieldNames[i], w[static_cast<size_t>(i) + 1],
                        standin::Text(Control(FieldNames[i])));
            }
        } else if (what == "selection") {
            const standin::Selection s = standin::EditSelection(Control(w[1]));
            // Start and end are joined into one text, so that a wrong selection gives one failure
            // that shows both ends.
            Compare(at, "selection of " + w[1], w[2] + " " + w[3],
                    std::to_string(s.start) + " " + std::to_string(s.end));
        } else if (what == "weight" || what == "mode") {
            // The name of the expectation is also the name of the control that shows the value.
            Compare(at, what, w[1], standin::Text(Control(what)));
        } else if (what == "caption") {
            Compare(at, what, w[1], standin::Text(State.dialog));
        } else if (what == "checked") {
            Compare(at, "check mark of " + w[1], w[2],
                    YesNo(standin::CheckState(Control(w[1])) == BST_CHECKED));
        } else if (what == "enabled") {
            Compare(at, w[1] + " enabled", w[2], YesNo(standin::Enabled(Control(w[1]))));
        } else if (what == "focus") {
            // Uses ObserveHost's naming, so besides control names a scenario can expect "window",
            // "none" or "other".
            Compare(at, "focus", w[1], ObserveHost().focus);
        } else if (what == "topmost") {
            Compare(at, what, w[1], YesNo(standin::Topmost(State.dialog)));
        } else if (what == "ruler-offset") {
            // The ruler moves sideways only: its height in the window and its size stay.
            const RECT now = RulerPlaceNow();
            Compare(at, what, std::atoi(w[1].c_str()), now.left - rulerStart_.left);
            Compare(at, "ruler's top edge", rulerStart_.top, now.top);
            Compare(at, "ruler's size", SizeText(rulerStart_), SizeText(now));
        } else if (what == "centred") {
            const RECT window = standin::WindowRect(State.dialog);
            const RECT desktop = standin::WindowRect(GetDesktopWindow());
            // The desktop's top left corner is the origin, so its right edge serves as its width.
            // On a desktop 800 wide a window 300 wide leaves 500 and belongs at 250; a window
            // wider than the desktop belongs at 0.
            const LONG x = desktop.right - (window.right - window.left);
            const LONG y = desktop.bottom - (window.bottom - window.top);
            Compare(at, "left edge", (x > 0 ? x : 0) / 2, window.left);
            Compare(at, "top edge", (y > 0 ? y : 0) / 2, window.top);
        } else if (what == "position") {
            const RECT window = standin::WindowRect(State.dialog);
            Compare(at, "left edge", std::atoi(w[1].c_str()), window.left);
            Compare(at, "top edge", std::atoi(w[2].c_str()), window.top);
        } else if (what == "caret") {
            Compare(at, "caret", w[1], standin::CaretShown() ? "shown" : "hidden");
        } else if (what == "beeps") {
            const size_t beeps = standin::Beeps().size();
            // Counts the beeps since the last `expect beeps`, not since the start: after three
            // beeps were checked, one more makes the expected number 1.
            Compare(at, "beeps", std::atoi(w[1].c_str()), static_cast<long>(beeps - beepsSeen_));
            beepsSeen_ = beeps;
        } else if (what == "help") {
            const auto& calls = standin::HelpCalls();
            // Exactly one new call must have come since the last check, which also guarantees that
            // the list is not empty when its last entry is read below.
            if (calls.size() != helpSeen_ + 1) {
                Fail(at + ": expected one new help call, saw " +
                     std::to_string(calls.size() - helpSeen_));
            } else {
                Compare(at, "help file", w[1], calls.back().file);
                Compare(at, "help command", static_cast<long>(HH_DISPLAY_TOPIC),
                        static_cast<long>(calls.back().command));
                // The help viewer is a window of its own, owned by no window of the program.
                Compare(at, "help caller", "none",
                        calls.back().caller == nullptr ? "none" : "a window");
                Compare(at, "help data", 0, static_cast<long>(calls.back().data));
            }
            // Moved on even after a failure, so that one wrong count does not spoil the next help
            // check as well.
            helpSeen_ = calls.size();
        } else if (what == "responsive") {
            // In-process, the window answers as soon as the step's input is handled; what can
            // still hold it up is a menu left open. The time it takes is not measured here, and
            // the stand-in's clipboard has no owner to let go of it: those are the real
            // platform's to check.
            if (standin::MenuOpen()) {
                Fail(at + ": a menu is still open");
            }
            NotChecked(step, "the time and the clipboard");
        } else if (what == "menu") {
            Compare(at, "menu", w[1], standin::MenuOpen() ? "open" : "closed");
        } else if (what == "exit") {
            // Expect runs only while the program does. An exit code can be checked only after the
            // program has ended, and Play does that itself.
            Fail(at + ": exit: the program is still running");
        } else {
            // Check refuses unknown expectations, so a parsed scenario gets here only if a name is
            // added to the Expectations table without a branch in this chain.
            Fail(at + ": 'expect " + what + "' is not known to the host player");
        }
    }

    // Rebuilds the step for messages from its parsed words, so quotes and escapes are gone: `type
    // "a b"` reads as type a b.
    static std::string Text(const Step& step) {
        std::string text = step.verb;
        for (const std::string& word : step.words) {
            text += " " + word;
        }
        return text;
    }

    void NotChecked(const Step& step, const std::string& what) {
        outcome_.notChecked.push_back(Where(step) + ": " + Text(step) + ": " + what);
    }

    // Both are references: the scenario and the outcome must outlive the player.
    const Scenario& scenario_;
    HostOutcome& outcome_;
    size_t next_ = 0;
    bool started_ = false;
    bool closed_ = false;
    const bool details_;
    RECT rulerStart_ = {};
    RECT unsignedRulerStart_ = {};
    // Expectations and records each keep their own marks, so adding a `record` step to a scenario
    // does not change what a later `expect beeps` or `expect help` counts.
    size_t beepsSeen_ = 0;
    size_t beepsRecorded_ = 0;
    size_t helpRecorded_ = 0;
    size_t helpSeen_ = 0;
};

} // namespace

// Needs the program's window to exist, since everything is looked up from State.dialog. The arrays
// are filled in the order of FieldNames, which Describe relies on when it prints them.
WindowState ObserveHost() {
    WindowState state;
    for (int i = 0; i < 6; ++i) {
        HWND field = standin::Control(State.dialog, ControlId(FieldNames[i]));
        state.texts[i] = standin::Text(field);
        const standin::Selection s = standin::EditSelection(field);
        state.selectionStart[i] = s.start;
        state.selectionEnd[i] = s.end;
    }
    HWND focus = standin::Focus();
    if (focus == nullptr) {
        state.focus = "none";
    } else if (focus == State.dialog) {
        state.focus = "window";
    } else {
        // Control ids mean something only among the window's direct children. A focused window
        // with another parent could carry the same number by chance, so it is reported as "other".
        const std::string name =
            GetParent(focus) == State.dialog ? ControlName(GetDlgCtrlID(focus)) : std::string();
        state.focus = name.empty() ? "other" : name;
    }
    state.caption = standin::Text(State.dialog);
    state.mode = standin::Text(standin::Control(State.dialog, ControlId("mode")));
    state.weight = standin::Text(standin::Control(State.dialog, ControlId("weight")));
    state.width = standin::Text(standin::Control(State.dialog, ControlId("format")));
    state.zeroFilling =
        standin::CheckState(standin::Control(State.dialog, ControlId("zero-filling"))) ==
        BST_CHECKED;
    // The check box and the window's real topmost state are read separately, so a record shows
    // when the two disagree.
    state.topmostChecked =
        standin::CheckState(standin::Control(State.dialog, ControlId("topmost"))) == BST_CHECKED;
    state.topmost = standin::Topmost(State.dialog);
    return state;
}

// The first reset gives the story a fresh program whatever ran before it; the second frees the
// program's buffers and leaves nothing behind for the next test. The outcome is a local, so it
// survives both.
HostOutcome PlayOnHost(const Scenario& story, bool details) {
    HostOutcome outcome;
    program::Reset();
    Player(story, outcome, details).Play();
    program::Reset();
    return outcome;
}

} // namespace scenario
