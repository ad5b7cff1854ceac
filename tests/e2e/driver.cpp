// The end-to-end runner: plays every scenario file against the real program, a fresh process for
// each, with real input, and reads what the window shows from outside the process.
//
//   e2e_driver.exe PROGRAM SCENARIO-FOLDER [--known FILE] [--record FOLDER [--details]] [NAME...]
//
// With --record, what each `record` step saw goes into FOLDER/NAME.state, in the form the host
// player writes, for the differential run to compare; with --details too, each record holds the
// scenario::WindowDetails, which a hook inside the program counts and reads.
// With names, plays only those scenarios. Prints one line per scenario and every difference,
// and exits with 1 when any scenario fails. FILE lists known differences, one a line as
// "NAME.txt:LINE reason", or "NAME.txt:LINE@DPI reason" for a difference at one display scale
// only: a scenario whose step at that line fails there is counted as a known difference and not
// played further; one that passes that step is a failure, so that the entry is removed once the
// difference is settled.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/input.h"
#include "tests/e2e/program.h"
#include "tests/scenario/scenario.h"

namespace {

using scenario::Step;

const DWORD SettleTimeoutMs = 10000;
const DWORD CloseTimeoutMs = 10000;

enum class Outcome { Passed, Failed, Known };

struct KnownDifference {
    std::string scenario;
    int line = 0;
    int dpi = 0; // 0: at every scale
    std::string reason;
};

struct Totals {
    int passed = 0;
    int failed = 0;
    int known = 0;
    int checked = 0;
    int skipped = 0;
    std::vector<std::string> skippedSteps; // stand-in-only steps other than expectations
};

class Player {
  public:
    Player(const scenario::Scenario& story, Program& program, Totals& totals,
           const KnownDifference* known, bool details)
        : story_(story), program_(program), totals_(totals), known_(known), details_(details) {}

    const std::vector<std::string>& Records() const { return records_; }

    Outcome Play() {
        std::string error;
        // Every story starts from an empty clipboard and with the pointer in the corner of the
        // screen, away from the window, as on the stand-in: an opened list follows the pointer.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        input::MouseMove(POINT{0, 0});
        // The marker is a key, which goes to the foreground window.
        program_.BringToFront();
        if (!program_.Settle(SettleTimeoutMs, error)) {
            Fail(0, "at start-up: " + error);
            return Outcome::Failed;
        }
        rulerStart_ = RulerPlaceNow();
        unsignedRulerStart_ = RulerPlaceNow("unsigned-ruler");
        for (size_t i = 0; i < story_.steps.size(); ++i) {
            const Step& step = story_.steps[i];
            if (step.standInOnly) {
                SkipStandInOnly(step);
                continue;
            }
            if (step.verb == "hold" && i + 1 < story_.steps.size()) {
                PointAhead(story_.steps[i + 1]);
            }
            const bool okBefore = ok_;
            const bool ran = Run(step);
            if (known_ != nullptr && step.line == known_->line) {
                if (okBefore && !ok_) {
                    std::printf("  %s: known difference: %s\n", Where(step.line).c_str(),
                                known_->reason.c_str());
                    return Outcome::Known;
                }
                Fail(step.line, "the known difference does not show any more: remove it");
            }
            if (!ran) {
                return Outcome::Failed;
            }
        }
        if (!closed_ && !exited_) {
            Close(story_.steps.empty() ? 0 : story_.steps.back().line);
        }
        return ok_ ? Outcome::Passed : Outcome::Failed;
    }

  private:
    std::string Where(int line) const { return story_.name + ".txt:" + std::to_string(line); }

    void Fail(int line, const std::string& what) {
        std::printf("  %s: %s\n", Where(line).c_str(), what.c_str());
        ok_ = false;
    }

    void SkipStandInOnly(const Step& step) {
        if (step.verb == "expect") {
            ++totals_.skipped;
            return;
        }
        std::string text = step.verb;
        for (const std::string& word : step.words) {
            text += " " + word;
        }
        totals_.skippedSteps.push_back(Where(step.line) + " " + text);
        // Set only on the stand-in, the desktop size shapes nothing else that the story reads
        // on the real platform except the position, which is marked stand-in only as well.
        std::printf("  %s: '%s' is for the stand-in only; %s\n", Where(step.line).c_str(),
                    text.c_str(),
                    step.verb == "desktop" ? "played on the real desktop" : "not played here");
    }

    HWND Control(const std::string& name) const {
        return program_.Control(scenario::ControlId(name));
    }

    // A scenario's pixel figure at the DPI of the program's window, rounded as the window rounds.
    int ScaledPixels(int pixels) const {
        const int dpi = static_cast<int>(GetDpiForWindow(program_.Dialog()));
        return (pixels * dpi * 2 + 96) / (96 * 2);
    }

    // The platform takes the state of Shift and Control afresh from the display with every
    // move of the pointer, and the display knows nothing of a key held through SendInput: a
    // click whose pointer moved while Shift was held that way would come as a plain one, after
    // a release of Shift that no one gave. So before a key is held, the pointer goes where the
    // click that follows presses, and the click does not move it. (A drag moves it while the key
    // is held: this player cannot give a Shift+drag.)
    void PointAhead(const Step& next) {
        const auto& w = next.words;
        if (next.verb == "click" && w.size() == 3 && w[1] == "at") {
            HWND edit = Control(w[0]);
            input::MouseMove(ToScreen(edit, EditPoint(edit, Number(w[2]), false)));
        } else if (next.verb == "click") {
            input::MouseMove(Centre(Control(w[0])));
        } else if (next.verb == "doubleclick" || next.verb == "tripleclick") {
            HWND edit = Control(w[0]);
            input::MouseMove(ToScreen(edit, EditPoint(edit, Number(w[2]), true)));
        } else if (next.verb == "mouse-down") {
            HWND edit = Control(w[0]);
            input::MouseMove(ToScreen(edit, EditPoint(edit, Number(w[2]), false)));
        }
    }

    // The signed ruler's rectangle, from the window's top left corner.
    RECT RulerPlaceNow(const char* name = "signed-ruler") const {
        RECT ruler;
        RECT window;
        GetWindowRect(Control(name), &ruler);
        GetWindowRect(program_.Dialog(), &window);
        OffsetRect(&ruler, -window.left, -window.top);
        return ruler;
    }

    static std::string SizeText(const RECT& r) {
        return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
    }

    // The client point on the boundary before character `position` of an edit control, half
    // way down; `inside` moves it into the character that follows, at the pixel the stand-in's
    // player presses: the middle of an odd width, the pixel left of the middle of an even one
    // (past the end, of a digit's width).
    POINT EditPoint(HWND edit, int position, bool inside) const {
        const std::string text = program_.Text(edit);
        const int length = static_cast<int>(text.size());
        if (position > length) {
            position = length;
        }
        RECT client;
        GetClientRect(edit, &client);
        POINT point = {XOfBoundary(edit, text, position), client.bottom / 2};
        if (inside) {
            const int width = position < length ? XOfBoundary(edit, text, position + 1) - point.x
                                                : program_.CharacterWidth('0');
            point.x += width / 2 - (width > 2 ? 1 : 0);
        }
        return point;
    }

    // EM_POSFROMCHAR gives the left edge of a character, and nothing for the end of the text:
    // that is the right edge of the last character, by the width of that character in the
    // control's font, and the left edge of the formatting rectangle in an empty control.
    int XOfBoundary(HWND edit, const std::string& text, int position) const {
        const int length = static_cast<int>(text.size());
        if (position < length) {
            return static_cast<SHORT>(
                LOWORD(Ask(edit, EM_POSFROMCHAR, static_cast<WPARAM>(position))));
        }
        if (length == 0) {
            RECT format = {};
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format), SMTO_NORMAL,
                                SettleTimeoutMs, &ignored);
            return format.left;
        }
        const int last =
            static_cast<SHORT>(LOWORD(Ask(edit, EM_POSFROMCHAR, static_cast<WPARAM>(length - 1))));
        return last + program_.CharacterWidth(text[static_cast<size_t>(length - 1)]);
    }

    static POINT ToScreen(HWND window, POINT client) {
        ClientToScreen(window, &client);
        return client;
    }

    static POINT Centre(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        return ToScreen(window, POINT{client.right / 2, client.bottom / 2});
    }

    bool Settle(const Step& step) {
        std::string error;
        // A step may end the program (Close in the system menu): the steps after it see that.
        if (!program_.Settle(SettleTimeoutMs, error) && program_.WaitForExit(0, exitCode_)) {
            exited_ = true;
            return true;
        }
        if (!exited_ && !error.empty()) {
            Fail(step.line, step.verb + ": " + error);
            return false;
        }
        return true;
    }

    bool Front(const Step& step) {
        if (!program_.BringToFront()) {
            Fail(step.line, "the converter window is not the foreground window");
            return false;
        }
        return true;
    }

    static int Number(const std::string& word) { return std::atoi(word.c_str()); }

    bool Run(const Step& step) {
        const auto& w = step.words;
        if (step.verb == "expect") {
            Expect(step);
            return true;
        }
        if (exited_) {
            Fail(step.line, step.verb + ": the program has ended");
            return false;
        }
        if (!Front(step)) {
            return false;
        }
        if (step.verb == "type") {
            if (!input::TypeText(w[0])) {
                Fail(step.line, "no key types \"" + w[0] + "\"");
                return false;
            }
        } else if (step.verb == "press") {
            for (const std::string& word : w) {
                scenario::Key key;
                scenario::ParseKey(word, key);
                input::Press(key);
            }
        } else if (step.verb == "hold" || step.verb == "release") {
            scenario::Key key;
            scenario::ParseKey(w[0], key);
            if (step.verb == "hold") {
                input::KeyDown(key.virtualKey);
            } else {
                input::KeyUp(key.virtualKey);
            }
        } else if (step.verb == "paste") {
            return Paste(step);
        } else if (step.verb == "menu") {
            return FromFieldMenu(step, static_cast<WORD>(scenario::MenuItemKey(w[0])));
        } else if (step.verb == "click" && w.size() == 2) {
            return ClickMenuItem(step);
        } else if (step.verb == "right-click") {
            HWND control = Control(w[0]);
            // The opened Format list takes a click anywhere, and no menu opens.
            const bool listOpen = Ask(Control("format"), CB_GETDROPPEDSTATE, 0) != 0;
            input::RightClick(w.size() == 3
                                  ? ToScreen(control, EditPoint(control, Number(w[2]), false))
                                  : Centre(control));
            if (listOpen) {
                return Settle(step);
            }
            HWND menu = OpenMenuWindow();
            if (menu == nullptr) {
                Fail(step.line, "the right click opened no menu");
                return false;
            }
            // The menu opens under the pointer, and the display tells the program of the
            // pointer over the new window later, at a moment of its own: a move over the menu's
            // frame that takes the highlight off an item that the keys after it have moved to.
            // A person's pointer at rest sends no such move; the pointer steps a pixel off the
            // menu's corner, onto the field, so that any such move lands outside the menu.
            RECT r;
            POINT at;
            if (GetWindowRect(menu, &r) && GetCursorPos(&at) && PtInRect(&r, at)) {
                input::MouseMove(POINT{r.left - 1, r.top - 1});
            }
        } else if (step.verb == "click") {
            HWND control = Control(w[0]);
            const POINT point = w.size() == 3 && w[1] == "at"
                                    ? ToScreen(control, EditPoint(control, Number(w[2]), false))
                                    : Centre(control);
            input::MouseDown(point);
            input::MouseUp(point);
        } else if (step.verb == "doubleclick") {
            HWND edit = Control(w[0]);
            const POINT point = ToScreen(edit, EditPoint(edit, Number(w[2]), true));
            input::MouseDown(point);
            input::MouseUp(point);
            input::MouseDown(point, true);
            input::MouseUp(point);
        } else if (step.verb == "tripleclick") {
            HWND edit = Control(w[0]);
            const POINT point = ToScreen(edit, EditPoint(edit, Number(w[2]), true));
            input::MouseDown(point);
            input::MouseUp(point);
            input::MouseDown(point, true);
            input::MouseUp(point);
            input::MouseDown(point, true);
            input::MouseUp(point);
        } else if (step.verb == "drag-across") {
            HWND from = Control(w[0]);
            HWND to = Control(w[2]);
            const POINT start = ToScreen(from, EditPoint(from, Number(w[1]), false));
            const POINT end = ToScreen(to, EditPoint(to, Number(w[3]), false));
            input::MouseDown(start);
            input::MouseMove(end);
            input::MouseUp(end);
        } else if (step.verb == "drag") {
            HWND edit = Control(w[0]);
            const POINT from = ToScreen(edit, EditPoint(edit, Number(w[2]), false));
            const POINT to = ToScreen(edit, EditPoint(edit, Number(w[4]), false));
            input::MouseDown(from);
            input::MouseMove(to);
            input::MouseUp(to);
        } else if (step.verb == "mouse-down" || step.verb == "mouse-move" ||
                   step.verb == "mouse-up") {
            HWND edit = Control(w[0]);
            const POINT point = ToScreen(edit, EditPoint(edit, Number(w[2]), false));
            if (step.verb == "mouse-down") {
                input::MouseDown(point);
            } else if (step.verb == "mouse-move") {
                input::MouseMove(point);
            } else {
                input::MouseUp(point);
            }
        } else if (step.verb == "choose") {
            return Choose(step);
        } else if (step.verb == "close") {
            return Close(step.line);
        } else if (step.verb == "record") {
            records_.push_back(details_ ? scenario::Describe(Observe(), Details())
                                        : scenario::Describe(Observe()));
            return true;
        }
        return Settle(step) && CloseHelp(step);
    }

    // The help viewer takes the foreground; a story goes on in the converter window, once the
    // viewer is closed again as a person closes it.
    bool CloseHelp(const Step& step) {
        HWND viewer = program_.FindWindowOfClass("HH Parent");
        if (viewer == nullptr) {
            return true;
        }
        PostMessageA(viewer, WM_CLOSE, 0, 0);
        const DWORD start = GetTickCount();
        while (IsWindow(viewer) && IsWindowVisible(viewer)) {
            if (GetTickCount() - start > CloseTimeoutMs) {
                Fail(step.line, "the help viewer did not close");
                return false;
            }
            Sleep(10);
        }
        // The platform activates the converter again a moment after the viewer has gone.
        while (!program_.BringToFront()) {
            if (GetTickCount() - start > CloseTimeoutMs) {
                char name[64] = {};
                GetClassNameA(GetForegroundWindow(), name, sizeof name);
                Fail(step.line, std::string("after the help viewer closed, the foreground window "
                                            "is of class ") +
                                    name);
                return false;
            }
            Sleep(10);
        }
        return Settle(step);
    }

    // The open menu's window, waited for; null when none opens in time.
    static HWND OpenMenuWindow() {
        const DWORD start = GetTickCount();
        HWND menu = nullptr;
        while ((menu = FindWindowA("#32768", nullptr)) == nullptr || !IsWindowVisible(menu)) {
            if (GetTickCount() - start > SettleTimeoutMs) {
                return nullptr;
            }
            Sleep(10);
        }
        return menu;
    }

    // A click at the middle of an item of the field's open menu. Another process cannot ask for
    // the menu's items, so they are found from its window: a 3-pixel frame around items and
    // separators whose heights at each scale were probed (platform/probe/FINDINGS.md).
    // With no menu open (a right click that the opened Format list took) it does nothing, as on
    // the stand-in.
    bool ClickMenuItem(const Step& step) {
        HWND menu = FindWindowA("#32768", nullptr);
        if (menu == nullptr || !IsWindowVisible(menu)) {
            return Settle(step);
        }
        const int dpi = static_cast<int>(GetDpiForWindow(program_.Dialog()));
        const int itemHeight = dpi >= 192 ? 29 : dpi >= 144 ? 24 : 17;
        const int separatorHeight = dpi >= 192 ? 18 : dpi >= 144 ? 13 : 9;
        RECT r;
        GetWindowRect(menu, &r);
        int top = r.top + 3;
        const int index = scenario::MenuItemIndex(step.words[1]);
        for (int i = 0; i < index; ++i) {
            top +=
                std::string(scenario::ContextMenu[i]) == "separator" ? separatorHeight : itemHeight;
        }
        const int height = step.words[1] == "separator" ? separatorHeight : itemHeight;
        const POINT middle{(r.left + r.right) / 2, top + height / 2};
        input::MouseDown(middle);
        input::MouseUp(middle);
        return Settle(step);
    }

    // Shift+Insert, or the field's context menu: a right click in the middle of the focused
    // field, and P for Paste once the menu is up.
    bool Paste(const Step& step) {
        scenario::Paste paste;
        std::string error;
        scenario::ReadPaste(step, paste, error);
        if (!input::SetClipboardText(paste.text)) {
            Fail(step.line, "cannot put the text on the clipboard");
            return false;
        }
        if (!paste.fromMenu) {
            scenario::Key shiftInsert;
            shiftInsert.virtualKey = VK_INSERT;
            shiftInsert.shift = true;
            input::Press(shiftInsert);
            return Settle(step);
        }
        return FromFieldMenu(step, 'P');
    }

    // The focused field's context menu: a right click in its middle, and the item's access key
    // once the menu is up.
    bool FromFieldMenu(const Step& step, WORD key) {
        HWND field = program_.Focus();
        if (field == nullptr) {
            Fail(step.line, "no control has the focus to open a menu in");
            return false;
        }
        input::RightClick(Centre(field));
        // Only an edit control has a menu of its own; over another control the key simply
        // follows.
        char className[16] = {};
        GetClassNameA(field, className, sizeof className);
        const DWORD start = GetTickCount();
        HWND menu = nullptr;
        while (lstrcmpiA(className, "Edit") == 0 &&
               ((menu = FindWindowA("#32768", nullptr)) == nullptr || !IsWindowVisible(menu))) {
            if (GetTickCount() - start > SettleTimeoutMs) {
                Fail(step.line, "the right click opened no menu");
                return false;
            }
            Sleep(10);
        }
        if (lstrcmpiA(className, "Edit") != 0 && !Settle(step)) {
            return false;
        }
        scenario::Key item;
        item.virtualKey = key;
        input::Press(item);
        return Settle(step) && CloseHelp(step);
    }

    // As a person chooses: a click opens the list, the wheel brings the item into view when the
    // list is too short to show every item, and a click on the item takes it.
    bool Choose(const Step& step) {
        HWND combo = Control(step.words[0]);
        // A list already open is chosen from as it is: a click on the box would close it.
        if (Ask(combo, CB_GETDROPPEDSTATE, 0) == 0) {
            const POINT opener = Centre(combo);
            input::MouseDown(opener);
            input::MouseUp(opener);
            if (!Settle(step)) {
                return false;
            }
        }
        HWND list = program_.FindWindowOfClass("ComboLBox");
        if (list == nullptr) {
            Fail(step.line, "the click did not open the list of " + step.words[0]);
            return false;
        }
        const int index = ListIndex(list, step.words[1]);
        if (index < 0) {
            Fail(step.line, "no item \"" + step.words[1] + "\" in the list");
            return false;
        }
        const int itemHeight = static_cast<int>(Ask(list, LB_GETITEMHEIGHT, 0));
        RECT client;
        GetClientRect(list, &client);
        const int shown = itemHeight > 0 ? client.bottom / itemHeight : 0;
        int top = static_cast<int>(Ask(list, LB_GETTOPINDEX, 0));
        for (int turn = 0; turn < 10 && (index < top || index >= top + shown); ++turn) {
            input::Wheel(Centre(list), index < top ? WHEEL_DELTA : -WHEEL_DELTA);
            if (!Settle(step)) {
                return false;
            }
            top = static_cast<int>(Ask(list, LB_GETTOPINDEX, 0));
        }
        if (index < top || index >= top + shown) {
            Fail(step.line, "the wheel does not bring \"" + step.words[1] + "\" into view");
            return false;
        }
        const POINT item =
            ToScreen(list, POINT{client.right / 2, (index - top) * itemHeight + itemHeight / 2});
        input::MouseDown(item);
        input::MouseUp(item);
        return Settle(step);
    }

    // The index of an item of a list box, -1 when it has none of that text.
    static int ListIndex(HWND list, const std::string& text) {
        const int count = static_cast<int>(Ask(list, LB_GETCOUNT, 0));
        for (int i = 0; i < count; ++i) {
            // The list is a window of Unicode class: read it in its own form.
            wchar_t wide[64] = {};
            DWORD_PTR length = 0;
            if (Ask(list, LB_GETTEXTLEN, static_cast<WPARAM>(i)) >= 64) {
                continue;
            }
            SendMessageTimeoutW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                reinterpret_cast<LPARAM>(wide), SMTO_NORMAL, SettleTimeoutMs,
                                &length);
            char item[64 * 2] = {};
            WideCharToMultiByte(CP_ACP, 0, wide, -1, item, sizeof item, nullptr, nullptr);
            if (text == item) {
                return i;
            }
        }
        return -1;
    }

    // A message of the program's that takes and gives only numbers.
    static DWORD_PTR Ask(HWND window, UINT message, WPARAM wParam) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, message, wParam, 0, SMTO_NORMAL, SettleTimeoutMs, &result);
        return result;
    }

    // The close command, as the caption's close button gives it. Without a window manager the
    // caption has no button to click, and the platform gives the window this same command when a
    // window manager's close button is pressed. (Alt+F4 would not do: the platform's drop-down
    // list swallows every system key while it has the focus.)
    bool Close(int line) {
        closed_ = true;
        PostMessageA(program_.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
        if (!program_.WaitForExit(CloseTimeoutMs, exitCode_)) {
            Fail(line, "the window did not close");
            return false;
        }
        exited_ = true;
        return true;
    }

    static bool Yes(const std::string& word) { return word == "yes"; }

    void Compare(const Step& step, const std::string& what, const std::string& expected,
                 const std::string& actual) {
        if (expected != actual) {
            Fail(step.line, what + ": expected \"" + expected + "\", shown \"" + actual + "\"");
        }
    }

    void Compare(const Step& step, const std::string& what, long expected, long actual) {
        Compare(step, what, std::to_string(expected), std::to_string(actual));
    }

    void Expect(const Step& step) {
        const auto& w = step.words;
        const std::string& what = w[0];
        ++totals_.checked;
        if (what == "exit") {
            if (!exited_) {
                Fail(step.line, "exit: the program is still running");
            } else {
                Compare(step, "exit code", Number(w[1]), static_cast<long>(exitCode_));
            }
            return;
        }
        if (exited_) {
            Fail(step.line, what + ": the program has ended");
            return;
        }
        if (what == "text") {
            Compare(step, "text of " + w[1], w[2], program_.Text(Control(w[1])));
        } else if (what == "fields") {
            for (int i = 0; i < 6; ++i) {
                Compare(step, std::string("field ") + scenario::FieldNames[i],
                        w[static_cast<size_t>(i) + 1],
                        program_.Text(Control(scenario::FieldNames[i])));
            }
        } else if (what == "selection") {
            int start = 0;
            int end = 0;
            program_.Selection(Control(w[1]), start, end);
            Compare(step, "selection of " + w[1], w[2] + " " + w[3],
                    std::to_string(start) + " " + std::to_string(end));
        } else if (what == "weight" || what == "mode") {
            Compare(step, what, w[1], program_.Text(Control(what)));
        } else if (what == "caption") {
            char caption[256] = {};
            GetWindowTextA(program_.Dialog(), caption, sizeof caption);
            Compare(step, what, w[1], caption);
        } else if (what == "checked") {
            DWORD_PTR state = 0;
            SendMessageTimeoutA(Control(w[1]), BM_GETCHECK, 0, 0, SMTO_NORMAL, SettleTimeoutMs,
                                &state);
            Compare(step, "check mark of " + w[1], w[2], state == BST_CHECKED ? "yes" : "no");
        } else if (what == "enabled") {
            Compare(step, w[1] + " enabled", w[2], IsWindowEnabled(Control(w[1])) ? "yes" : "no");
        } else if (what == "focus") {
            // "window" names the window itself, as the record does.
            HWND focus = program_.Focus();
            Compare(step, "focus", w[1],
                    focus == program_.Dialog() ? std::string("window")
                    : focus == Control(w[1])   ? w[1]
                                               : Describe(focus));
        } else if (what == "topmost") {
            const LONG style = GetWindowLongA(program_.Dialog(), GWL_EXSTYLE);
            Compare(step, what, w[1], (style & WS_EX_TOPMOST) != 0 ? "yes" : "no");
        } else if (what == "ruler-offset") {
            // The ruler moves sideways only: its height in the window and its size stay.
            const RECT now = RulerPlaceNow();
            Compare(step, what, ScaledPixels(Number(w[1])), now.left - rulerStart_.left);
            Compare(step, "ruler's top edge", rulerStart_.top, now.top);
            Compare(step, "ruler's size", SizeText(rulerStart_), SizeText(now));
        } else if (what == "centred") {
            RECT window;
            RECT desktop;
            GetWindowRect(program_.Dialog(), &window);
            GetWindowRect(GetDesktopWindow(), &desktop);
            const LONG x = desktop.right - (window.right - window.left);
            const LONG y = desktop.bottom - (window.bottom - window.top);
            Compare(step, "left edge", (x > 0 ? x : 0) / 2, window.left);
            Compare(step, "top edge", (y > 0 ? y : 0) / 2, window.top);
        } else if (what == "menu") {
            HWND menu = FindWindowA("#32768", nullptr);
            Compare(step, what, w[1], menu != nullptr && IsWindowVisible(menu) ? "open" : "closed");
        } else if (what == "responsive") {
            Responsive(step, static_cast<DWORD>(Number(w[1])));
        } else if (what == "position") {
            RECT window;
            GetWindowRect(program_.Dialog(), &window);
            Compare(step, "left edge", Number(w[1]), window.left);
            Compare(step, "top edge", Number(w[2]), window.top);
        } else {
            Fail(step.line, "'expect " + what + "' cannot be seen from outside the program");
        }
    }

    // The window answers a message within the time, no menu is left open to take the input, and
    // the program has let go of the clipboard: another program can open it.
    void Responsive(const Step& step, DWORD withinMs) {
        DWORD_PTR ignored = 0;
        const DWORD start = GetTickCount();
        if (SendMessageTimeoutA(program_.Dialog(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, withinMs,
                                &ignored) == 0) {
            Fail(step.line, "the window did not answer within " + std::to_string(withinMs) + " ms");
            return;
        }
        HWND menu = FindWindowA("#32768", nullptr);
        if (menu != nullptr && IsWindowVisible(menu)) {
            Fail(step.line, "a menu is still open");
            return;
        }
        bool opened = false;
        while (!(opened = OpenClipboard(nullptr) != 0) && GetTickCount() - start < withinMs) {
            Sleep(5);
        }
        if (!opened) {
            Fail(step.line,
                 "the clipboard is still held after " + std::to_string(withinMs) + " ms");
            return;
        }
        CloseClipboard();
    }

    // What a person sees of the window now, read from outside the program.
    scenario::WindowState Observe() const {
        scenario::WindowState state;
        for (int i = 0; i < 6; ++i) {
            HWND field = Control(scenario::FieldNames[i]);
            state.texts[i] = program_.Text(field);
            program_.Selection(field, state.selectionStart[i], state.selectionEnd[i]);
        }
        HWND focus = program_.Focus();
        if (focus == nullptr) {
            state.focus = "none";
        } else if (focus == program_.Dialog()) {
            state.focus = "window";
        } else {
            const std::string name = GetParent(focus) == program_.Dialog()
                                         ? scenario::ControlName(GetDlgCtrlID(focus))
                                         : std::string();
            state.focus = name.empty() ? "other" : name;
        }
        char caption[256] = {};
        GetWindowTextA(program_.Dialog(), caption, sizeof caption);
        state.caption = caption;
        state.mode = program_.Text(Control("mode"));
        state.weight = program_.Text(Control("weight"));
        state.width = program_.Text(Control("format"));
        state.zeroFilling = Ask(Control("zero-filling"), BM_GETCHECK, 0) == BST_CHECKED;
        state.topmostChecked = Ask(Control("topmost"), BM_GETCHECK, 0) == BST_CHECKED;
        state.topmost = (GetWindowLongA(program_.Dialog(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        return state;
    }

    // What the hook inside the program counted, and what else the differential run compares.
    scenario::WindowDetails Details() {
        scenario::WindowDetails d;
        HWND focus = program_.Focus();
        for (const char* name : scenario::FieldNames) {
            if (focus != nullptr && focus == Control(name)) {
                d.caret = ActiveEnd(focus);
            }
        }
        d.clipboard = ClipboardText();
        const ::Details* counted = program_.Details();
        if (counted != nullptr) {
            const LONG beeps = counted->beeps < MostBeeps ? counted->beeps : MostBeeps;
            d.beeps = scenario::BeepKinds(counted->beepKinds + beepsRecorded_,
                                          static_cast<size_t>(beeps - beepsRecorded_));
            beepsRecorded_ = beeps;
            d.helpCalls = static_cast<int>(counted->helpCalls - helpRecorded_);
            helpRecorded_ = counted->helpCalls;
        }
        HWND format = Control("format");
        if (Ask(format, CB_GETDROPPEDSTATE, 0) != 0) {
            HWND list = program_.FindWindowOfClass("ComboLBox");
            const int item = static_cast<int>(
                list != nullptr ? static_cast<LRESULT>(Ask(list, LB_GETCURSEL, 0))
                                : static_cast<LRESULT>(Ask(format, CB_GETCURSEL, 0)));
            d.list = "open, item " + std::to_string(item) + " highlighted";
        }
        if (program_.FindWindowOfClass("#32768") != nullptr) {
            d.menu = "(not read)";
            if (program_.ReadOpenMenu(SettleTimeoutMs) && counted->menuItems >= 0) {
                std::vector<scenario::MenuEntrySeen> menu;
                for (int i = 0; i < counted->menuItems; ++i) {
                    const MenuItemSeen& item = counted->items[i];
                    menu.push_back(scenario::MenuEntrySeen{
                        item.text, (item.state & MFS_GRAYED) != 0, (item.state & MFS_HILITE) != 0,
                        (item.type & MFT_SEPARATOR) != 0});
                }
                d.menu = scenario::MenuText(menu);
            }
        }
        d.rulers = "unsigned " + RulerState("unsigned-ruler", unsignedRulerStart_) + ", signed " +
                   RulerState("signed-ruler", rulerStart_);
        return d;
    }

    std::string RulerState(const char* name, const RECT& start) const {
        const RECT now = RulerPlaceNow(name);
        return std::to_string(now.left - start.left) +
               (IsWindowEnabled(Control(name)) ? " enabled" : " disabled") +
               (IsWindowVisible(Control(name)) ? " shown" : " hidden");
    }

    // Where the caret of the focused edit control stands, as a position of its selection: the
    // platform's caret is at the active end.
    std::string ActiveEnd(HWND edit) const {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(program_.Thread(), &info) || info.hwndCaret != edit) {
            return "no caret";
        }
        int start = 0;
        int end = 0;
        program_.Selection(edit, start, end);
        // An empty selection has one end. (Its x cannot always be read: at the text's end it is
        // that of the last character and its width, and the control gives some characters, a
        // tab among them, no room where the font gives them some.)
        if (start == end) {
            return std::to_string(end);
        }
        const std::string text = program_.Text(edit);
        if (info.rcCaret.left == XOfBoundary(edit, text, end)) {
            return std::to_string(end);
        }
        if (info.rcCaret.left == XOfBoundary(edit, text, start)) {
            return std::to_string(start);
        }
        return "at x " + std::to_string(info.rcCaret.left);
    }

    static std::string ClipboardText() {
        if (!input::OpenClipboardWaiting()) {
            return "<clipboard held>";
        }
        std::string text;
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            if (const char* locked = static_cast<const char*>(GlobalLock(data))) {
                text = locked;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return text;
    }

    // The scenario name of a control, or what else the window is.
    std::string Describe(HWND window) const {
        if (window == nullptr) {
            return "nothing";
        }
        if (window == program_.Dialog()) {
            return "the window itself";
        }
        const int id = GetDlgCtrlID(window);
        for (int i = 0; i < scenario::ControlCount; ++i) {
            if (scenario::Controls[i].id == id && GetParent(window) == program_.Dialog()) {
                return scenario::Controls[i].name;
            }
        }
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        return std::string("a window of class ") + name;
    }

    const scenario::Scenario& story_;
    Program& program_;
    Totals& totals_;
    const KnownDifference* known_;
    bool ok_ = true;
    bool closed_ = false;
    bool exited_ = false;
    DWORD exitCode_ = 0;
    const bool details_;
    RECT rulerStart_ = {};
    RECT unsignedRulerStart_ = {};
    LONG beepsRecorded_ = 0;
    LONG helpRecorded_ = 0;
    std::vector<std::string> records_;
};

// The records of one story, as the differential run reads them: each block headed by its number.
bool WriteRecords(const std::string& path, const std::vector<std::string>& records) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        std::fprintf(out, "# record %zu\n%s", i + 1, records[i].c_str());
    }
    return std::fclose(out) == 0;
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full) : path;
}

std::string NameOf(const std::string& file) {
    std::string name = file.substr(file.find_last_of("\\/") + 1);
    return name.substr(0, name.size() - 4);
}

// Reads the list of known differences; lines starting with '#' and empty lines are skipped.
bool ReadKnown(const std::string& path, std::vector<KnownDifference>& known) {
    std::string text;
    if (!scenario::ReadFile(path, text)) {
        return false;
    }
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t colon = line.find(".txt:");
        const size_t space = line.find(' ');
        if (line.empty() || line[0] == '#' || colon == std::string::npos ||
            space == std::string::npos || space < colon) {
            continue;
        }
        KnownDifference entry;
        entry.scenario = line.substr(0, colon);
        entry.line = std::atoi(line.c_str() + colon + 5);
        const size_t scale = line.find('@', colon);
        if (scale != std::string::npos && scale < space) {
            entry.dpi = std::atoi(line.c_str() + scale + 1);
        }
        entry.reason = line.substr(space + 1);
        known.push_back(entry);
    }
    return true;
}

const KnownDifference* KnownFor(const std::vector<KnownDifference>& known, const std::string& name,
                                int dpi) {
    for (const KnownDifference& entry : known) {
        if (entry.scenario == name && (entry.dpi == 0 || entry.dpi == dpi)) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s PROGRAM SCENARIO-FOLDER [--known FILE] [--record FOLDER "
                     "[--details]] [NAME...]\n",
                     argv[0]);
        return 2;
    }
    setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string exePath = FullPath(argv[1]);
    const std::string hookPath = HookBesideThisProgram();
    const std::vector<std::string> files = scenario::ScenarioFiles(argv[2]);
    if (files.empty()) {
        std::printf("no scenario files in %s\n", argv[2]);
        return 1;
    }
    std::vector<KnownDifference> known;
    // The display's scale, which the program's windows take too.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    std::vector<std::string> wanted;
    std::string recordFolder;
    bool details = false;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--details") {
            details = true;
        } else if (std::string(argv[i]) == "--record" && i + 1 < argc) {
            recordFolder = argv[++i];
        } else if (std::string(argv[i]) == "--known" && i + 1 < argc) {
            if (!ReadKnown(argv[++i], known)) {
                std::printf("cannot read %s\n", argv[i]);
                return 1;
            }
        } else {
            wanted.push_back(argv[i]);
        }
    }

    Totals totals;
    for (const std::string& file : files) {
        const std::string name = NameOf(file);
        bool listed = wanted.empty();
        for (const std::string& w : wanted) {
            listed = listed || w == name;
        }
        if (!listed) {
            continue;
        }
        std::string text;
        scenario::Scenario story;
        std::string error;
        Outcome outcome = Outcome::Failed;
        if (!scenario::ReadFile(file, text)) {
            error = "cannot read " + file;
        } else if (!scenario::Parse(name, text, story, error)) {
        } else {
            Program program;
            if (details && !program.CountDetails()) {
                error = "cannot share the hook's counts";
            } else if (program.Start(exePath, hookPath, error)) {
                std::printf("%s\n", name.c_str());
                Player player(story, program, totals, KnownFor(known, name, dpi), details);
                outcome = player.Play();
                if (!recordFolder.empty() &&
                    !WriteRecords(recordFolder + "/" + name + ".state", player.Records())) {
                    error = "cannot write the records into " + recordFolder;
                    outcome = Outcome::Failed;
                }
            }
        }
        if (!error.empty()) {
            std::printf("%s\n  %s\n", name.c_str(), error.c_str());
        }
        switch (outcome) {
            case Outcome::Passed:
                std::printf("  ok    %s\n", name.c_str());
                ++totals.passed;
                break;
            case Outcome::Known:
                std::printf("  KNOWN %s\n", name.c_str());
                ++totals.known;
                break;
            case Outcome::Failed:
                std::printf("  FAIL  %s\n", name.c_str());
                ++totals.failed;
                break;
        }
    }

    std::printf("\nend-to-end under the real platform: %d scenarios passed, %d failed, %d stopped "
                "at a known difference; %d expectations checked, %d stand-in-only expectations "
                "skipped\n",
                totals.passed, totals.failed, totals.known, totals.checked, totals.skipped);
    for (const std::string& step : totals.skippedSteps) {
        std::printf("stand-in-only step skipped: %s\n", step.c_str());
    }
    std::printf("e2e: %d passed, %d failed\n", totals.passed, totals.failed);
    return totals.failed == 0 ? 0 : 1;
}
