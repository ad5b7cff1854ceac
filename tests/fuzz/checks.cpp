// What must hold of the converter window between any two messages.
#include "tests/fuzz/checks.h"

#include <standin.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "convert/convert.h"
#include "res/resource.h"
#include "res/version.h"
#include "state/state.h"
#include "tests/fuzz/text.h"

namespace fuzz {

namespace {

const char PlainTitle[] = VANTREL_TITLE;
const char OverflowTitle[] = VANTREL_TITLE " - <Overflow>";
// The signed ruler's move while the value is negative: 3 pixels at 96 dpi, to the nearest pixel
// at other scales.
const double RulerShift = 3;
const double BaseDpi = 96;
// A ruler has a mark for each of the 8 nibbles of a 32-bit value.
const size_t MarkCount = 8;

int32_t RulerShiftAt(UINT dpi) {
    return static_cast<int32_t>(std::lround(RulerShift * dpi / BaseDpi));
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + ", " + std::to_string(r.top) + " - " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom);
}

std::string FieldText(int field) {
    return standin::Text(State.valueEdits[field]);
}

int IdOf(HWND window) {
    return window != nullptr ? GetDlgCtrlID(window) : 0;
}

[[noreturn]] void Fail(uint64_t message, const std::string& what) {
    std::fprintf(stderr, "\nvantrel fuzz: after message %llu: %s\n",
                 static_cast<unsigned long long>(message), what.c_str());
    std::fprintf(stderr, "  caption %s\n", Quoted(standin::Text(State.dialog)).c_str());
    for (int i = 0; i < FieldCount; ++i) {
        const standin::Selection s = standin::EditSelection(State.valueEdits[i]);
        std::fprintf(stderr, "  field %d %s selection %d-%d\n", i, Quoted(FieldText(i)).c_str(),
                     s.start, s.end);
    }
    std::fprintf(stderr,
                 "  activeField %d format %d zeroFill %d parseError %d currentValue 0x%08X\n"
                 "  insertMode %d caretVisible %d savedSelection %u-%u mouseSelecting %d "
                 "shiftSelecting %d\n"
                 "  negativeShown %d rulerShifted %d focus %d caret owner %d shown %d\n"
                 "  weight %s\n",
                 State.activeField, State.format, State.zeroFill, State.parseError,
                 State.currentValue, State.insertMode, State.caretVisible,
                 State.savedSelection & 0xFFFFu, State.savedSelection >> 16, State.mouseSelecting,
                 State.shiftSelecting, State.negativeShown, State.rulerShifted,
                 IdOf(standin::Focus()), IdOf(standin::CaretOwner()), standin::CaretShown(),
                 Quoted(State.weightText).c_str());
    std::abort();
}

// The signed ruler's top left corner in the client coordinates of the window.
POINT RulerPosition() {
    const RECT ruler = standin::WindowRect(State.signedRuler);
    POINT corner = {ruler.left, ruler.top};
    ScreenToClient(State.dialog, &corner);
    return corner;
}

// The parsers report through the state record; a check must leave it as it found it.
uint32_t Reparse(int field, const std::string& text, int32_t* failed) {
    const int32_t saved = State.parseError;
    const uint32_t value = FieldParsers[field](text.c_str(), static_cast<uint32_t>(State.format));
    *failed = State.parseError;
    State.parseError = saved;
    return value;
}

} // namespace

void Checker::Check() {
    if (!started_) {
        Start();
        return;
    }
    ++messages_;
    CheckBuffers();
    CheckCaretCalls();
    NoteParses();
    // An accelerator's command has run, but the program skipped the after-message pass: its
    // requests wait for the pass of the next message, and the window may not agree yet. Once the
    // window is gone there is nothing left to look at.
    if (standin::AcceleratorTranslated() || !standin::IsLive(State.dialog)) {
        return;
    }
    CheckRequests();
    CheckFields();
    CheckCaption();
    CheckSelection();
    CheckCaret();
    CheckRuler();
    CheckFrame();
}

void Checker::Paint() {
    if (!started_ || !standin::IsLive(State.dialog)) {
        return;
    }
    const size_t first = standin::DrawnTexts().size();
    SendMessageA(State.unsignedRuler, WM_PAINT, 0, 0);
    const size_t second = standin::DrawnTexts().size();
    SendMessageA(State.signedRuler, WM_PAINT, 0, 0);
    CheckMarks(State.unsignedRuler, State.valueEdits[2], first, second, 0);
    // A negative value's digits stand after its minus sign, and the signed ruler's marks with them.
    CheckMarks(State.signedRuler, State.valueEdits[5], second, standin::DrawnTexts().size(),
               State.negativeShown ? standin::TextWidth("-", 1) : 0);
}

// The platform handled WM_DPICHANGED at once: the window took the rectangle, and the ruler
// stands by the new scale's figure.
void Checker::Placed(const RECT& suggested) {
    frame_ = suggested;
    if (started_ && standin::IsLive(State.dialog)) {
        CheckFrame();
        CheckRuler();
    }
}

// Before the first message: the window has just been made, centred on the desktop (only its
// size enters, its left and top edges at 0 where the desktop is smaller), and nothing has moved
// the ruler.
void Checker::Start() {
    started_ = true;
    const RECT desktop = standin::WindowRect(GetDesktopWindow());
    frame_ = standin::WindowRect(State.dialog);
    const LONG width = frame_.right - frame_.left;
    const LONG height = frame_.bottom - frame_.top;
    const LONG left = desktop.right > width ? (desktop.right - width) / 2 : 0;
    const LONG top = desktop.bottom > height ? (desktop.bottom - height) / 2 : 0;
    if (frame_.left != left || frame_.top != top) {
        Fail(0, "on a desktop of " + RectText(desktop) + " the window stands at " +
                    RectText(frame_) + ", not centred");
    }
    const POINT ruler = RulerPosition();
    rulerX_ = ruler.x;
    rulerY_ = ruler.y;
    if (State.signedRulerOrigin.x != rulerX_ || State.signedRulerOrigin.y != rulerY_) {
        Fail(0, "the signed ruler's origin is not where the ruler stands");
    }
    // The trace tells which field's text the program read, which is where a parse begins.
    standin::TraceMessages(true);
    standin::RecordDrawing(true);
    buffers_[0] = State.inputText;
    buffers_[1] = State.outputText;
    buffers_[2] = State.fillText;
}

// The heap buffers are the sanitizers' to watch; the readout lies inside the record, where they
// see nothing, and the buffer pointers beside it must keep their values.
void Checker::CheckBuffers() const {
    if (std::memchr(State.weightText, 0, sizeof State.weightText) == nullptr) {
        Fail(messages_, "the weight readout has no terminator inside its buffer");
    }
    if (State.inputText != buffers_[0] || State.outputText != buffers_[1] ||
        State.fillText != buffers_[2]) {
        Fail(messages_, "a buffer pointer of the state record changed");
    }
}

// Every show and hide that reached the caret, the edit controls' own included: a show of a
// shown caret or a hide of a hidden one means the program's record of the caret was wrong.
void Checker::CheckCaretCalls() {
    const auto& calls = standin::CaretCalls();
    for (; caretCallsSeen_ < calls.size(); ++caretCallsSeen_) {
        const standin::CaretCall& call = calls[caretCallsSeen_];
        if (call.result && call.show && call.wasShown) {
            Fail(messages_, "the caret was shown twice in a row");
        }
        if (call.result && !call.show && !call.wasShown) {
            Fail(messages_, "the caret was hidden twice in a row");
        }
    }
}

// The propagation reads the active field's text with GetDlgItemTextA, and nothing else of the
// program reads a field's text: a WM_GETTEXT to a value field is the start of a parse. The
// records are cleared here, so that they do not grow with the messages.
void Checker::NoteParses() {
    for (const standin::TracedMessage& m : standin::Trace()) {
        for (int i = 0; i < FieldCount; ++i) {
            if (m.message == WM_GETTEXT && m.window == State.valueEdits[i]) {
                parsed_ = true;
                parsedField_ = i;
            }
        }
    }
    standin::ClearRecords();
    caretCallsSeen_ = 0;
}

void Checker::CheckRequests() const {
    if (State.updatingFields != 0) {
        Fail(messages_, "updatingFields is still set");
    }
    if (State.recomputePending || State.caretUpdatePending || State.selectionHeld) {
        Fail(messages_, "a request outlived the after-message pass");
    }
    const uint8_t flags[] = {State.fixedWidthEdit, State.insertMode,    State.mouseSelecting,
                             State.shiftSelecting, State.passNextChar,  State.caretVisible,
                             State.realignPending, State.negativeShown, State.rulerShifted};
    for (uint8_t flag : flags) {
        if (flag > 1) {
            Fail(messages_, "a flag holds " + std::to_string(flag));
        }
    }
    if (State.activeField < 0 || State.activeField >= FieldCount || State.format < 0 ||
        State.format >= FormatCount) {
        Fail(messages_, "the active field or the width is out of its range");
    }
}

// After a successful parse every field shows the value in its notation, but for a lone minus
// sign that the user typed into the field that was parsed, which stays; an empty text empties
// them all. Moving the focus parses nothing, so the parsed field need not be the active one.
// After a failed parse the parsed field keeps the text it was parsed from, and every other field
// keeps what it showed. Before the first parse nothing is claimed.
void Checker::CheckFields() {
    std::string texts[FieldCount];
    for (int i = 0; i < FieldCount; ++i) {
        texts[i] = FieldText(i);
    }
    if (parsed_ && State.parseError != 0) {
        CheckFieldsAfterOverflow(texts);
    } else if (parsed_) {
        CheckFieldsAfterParse(texts);
    }
    for (int i = 0; i < FieldCount; ++i) {
        texts_[i] = texts[i];
    }
}

void Checker::CheckFieldsAfterOverflow(const std::string* texts) const {
    const std::string read = texts[parsedField_].substr(0, InputTextSize - 1);
    if (read != State.inputText) {
        Fail(messages_, "after an overflow field " + std::to_string(parsedField_) + " shows " +
                            Quoted(texts[parsedField_]) + ", not the text it was parsed from");
    }
    for (int i = 0; i < FieldCount; ++i) {
        if (i != parsedField_ && texts[i] != texts_[i]) {
            Fail(messages_, "after an overflow field " + std::to_string(i) + " changed from " +
                                Quoted(texts_[i]) + " to " + Quoted(texts[i]));
        }
    }
}

void Checker::CheckFieldsAfterParse(const std::string* texts) const {
    const std::string input = State.inputText;
    for (int i = 0; i < FieldCount; ++i) {
        std::string expected;
        if (input.empty()) {
            expected = "";
        } else if (i == parsedField_ && input == "-") {
            expected = "-";
        } else {
            char formatted[OutputTextSize];
            FieldFormatters[i](State.currentValue, formatted, State.format, State.zeroFill);
            expected = formatted;
        }
        if (texts[i] != expected) {
            Fail(messages_, "field " + std::to_string(i) + " shows " + Quoted(texts[i]) +
                                " instead of " + Quoted(expected));
        }
        int32_t failed;
        const uint32_t value = Reparse(i, texts[i], &failed);
        if (failed || value != State.currentValue) {
            Fail(messages_, "field " + std::to_string(i) + " reads back as " +
                                (failed ? std::string("an overflow") : std::to_string(value)));
        }
    }
    const bool negative = static_cast<int32_t>(State.currentValue) < 0 || input == "-";
    if (State.negativeShown != negative) {
        Fail(messages_, "negativeShown does not follow the value's sign");
    }
}

void Checker::CheckCaption() const {
    const std::string caption = standin::Text(State.dialog);
    const char* expected = State.parseError ? OverflowTitle : PlainTitle;
    if (caption != expected) {
        Fail(messages_, "the caption is " + Quoted(caption) + " instead of " + Quoted(expected));
    }
    if (State.titleNormal != !State.parseError || State.overflowShown != State.parseError) {
        Fail(messages_, "titleNormal and overflowShown do not follow the last parse");
    }
}

void Checker::CheckSelection() const {
    const HWND edit = State.valueEdits[State.activeField];
    const standin::Selection s = standin::EditSelection(edit);
    const int length = static_cast<int>(standin::Text(edit).size());
    if (s.start < 0 || s.start > s.end || s.end > length) {
        Fail(messages_, "the active field's selection is not inside its text");
    }
    for (int i = 0; i < FieldCount; ++i) {
        if (static_cast<int>(FieldText(i).size()) > standin::EditLimit(State.valueEdits[i])) {
            Fail(messages_, "field " + std::to_string(i) + " holds more than its limit");
        }
    }
    if (standin::Text(GetDlgItem(State.dialog, IDC_WEIGHT)) != State.weightText) {
        Fail(messages_, "the weight readout does not show weightText");
    }
}

// The focus can be on a value field only as the active field; there the caret is the field's,
// and it is shown exactly when caretVisible says so. With the focus elsewhere the field has no
// caret and caretVisible is the program's own record until the field gets the focus back.
void Checker::CheckCaret() const {
    const HWND focus = standin::Focus();
    const HWND edit = State.valueEdits[State.activeField];
    for (HWND field : State.valueEdits) {
        if (focus == field && field != edit) {
            Fail(messages_, "the focus is on a value field that is not the active field");
        }
    }
    if (focus != edit) {
        return;
    }
    if (standin::CaretOwner() != edit) {
        Fail(messages_, "the focused active field has no caret");
    }
    if (standin::CaretShown() != (State.caretVisible != 0)) {
        Fail(messages_, std::string("the caret is ") +
                            (standin::CaretShown() ? "shown" : "hidden") + " but caretVisible is " +
                            std::to_string(State.caretVisible));
    }
}

void Checker::CheckRuler() const {
    const POINT at = RulerPosition();
    const int32_t expected =
        rulerX_ + (State.negativeShown ? RulerShiftAt(GetDpiForWindow(State.dialog)) : 0);
    if (at.x != expected || at.y != rulerY_) {
        Fail(messages_, "the signed ruler stands at " + std::to_string(at.x) + ", " +
                            std::to_string(at.y) + " instead of " + std::to_string(expected) +
                            ", " + std::to_string(rulerY_));
    }
    if (State.rulerShifted != State.negativeShown) {
        Fail(messages_, "rulerShifted does not follow negativeShown");
    }
}

// The marks that a ruler painted, drawn texts `from` to `to`: one for each mark of its text (at
// most eight), the k-th centred on the boundary after the 4k-th digit of a 32-digit text in the
// binary field above it, as the field's font lays the digits out from its first character. The
// signed ruler's move while the value is negative (`shift`) moves the marks with it. Black, grey
// while the ruler is disabled.
void Checker::CheckMarks(HWND ruler, HWND field, size_t from, size_t to, int32_t shift) const {
    const int id = GetDlgCtrlID(ruler);
    std::string marks;
    for (char c : standin::Text(ruler)) {
        if (c != ' ' && marks.size() < MarkCount) {
            marks += c;
        }
    }
    if (to - from != marks.size()) {
        Fail(messages_, "ruler " + std::to_string(id) + " painted " + std::to_string(to - from) +
                            " marks instead of " + std::to_string(marks.size()));
    }
    POINT start = {standin::EditTextLeft, 0};
    ClientToScreen(field, &start);
    ScreenToClient(ruler, &start);
    const std::string digits(32, '0');
    const COLORREF colour = standin::Enabled(ruler) ? 0x000000 : GetSysColor(COLOR_GRAYTEXT);
    for (size_t k = 0; k < marks.size(); ++k) {
        const standin::DrawnText& mark = standin::DrawnTexts()[from + k];
        const int boundary = start.x + shift + standin::TextWidth(digits, 4 * (k + 1));
        const int x = boundary - standin::TextWidth(mark.text, 1) / 2;
        if (mark.window != ruler || mark.text != std::string(1, marks[k]) || mark.y != 0 ||
            mark.colour != colour) {
            Fail(messages_, "mark " + std::to_string(k + 1) + " of ruler " + std::to_string(id) +
                                " is " + Quoted(mark.text) + " in colour " +
                                std::to_string(mark.colour) + " at y " + std::to_string(mark.y));
        }
        if (mark.x != x) {
            Fail(messages_, "mark " + std::to_string(k + 1) + " of ruler " + std::to_string(id) +
                                " stands at " + std::to_string(mark.x) + " instead of " +
                                std::to_string(x));
        }
    }
}

// Nothing but start-up and a change of scale moves the window.
void Checker::CheckFrame() const {
    const RECT now = standin::WindowRect(State.dialog);
    if (!SameRect(now, frame_)) {
        Fail(messages_,
             "the window stands at " + RectText(now) + " instead of " + RectText(frame_));
    }
}

} // namespace fuzz
