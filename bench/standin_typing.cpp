// Typing on the stand-in, for an instruction count under valgrind --tool=callgrind
// --instr-atstart=no (scripts/bench-standin). Three parts, each counted on its own and dumped
// under its name:
//   converter   the real program (its WinMain) typing digits into its unsigned decimal field;
//   floor       a plain edit control on the stand-in, with a message loop, given the same keys;
//   conversion  the conversion work of the same digits alone: the field's text parsed and six
//               fields formatted for each one.
// Digits are typed one each time the loop waits for input, through the stand-in's driver as a
// person types them; after the last digit of a value the field is cleared with Backspace, which is
// not counted. Run outside valgrind, it types the same and counts nothing.
#include <windows.h>

#include <standin.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/values.h"
#include "state/state.h"
#include "tests/scenario/program.h"

namespace {

// Counting is switched with the instrumentation itself rather than the collection state, which
// still counts the calls made while off; so each dump also reads as a profile of its part.
bool collecting = false;

void Collect(bool on) {
    if (on == collecting) {
        return;
    }
    if (on) {
        CALLGRIND_START_INSTRUMENTATION;
    } else {
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    collecting = on;
}

// The values typed, as unsigned decimal texts, as many as the digits need.
std::vector<std::string> Texts(int digits) {
    std::vector<std::string> texts;
    for (size_t i = 0; digits > 0; i = (i + 1) % BenchValueCount) {
        std::string text = std::to_string(BenchValues()[i]);
        if (int(text.size()) > digits) {
            text.resize(size_t(digits));
        }
        digits -= int(text.size());
        texts.push_back(text);
    }
    return texts;
}

// The idle handler of both loops: one digit per call, a value's Backspaces after its last digit.
class Typist {
  public:
    // `typed` is called, not counted, with each value once it is typed, before the field is
    // cleared; `done` when every digit is typed, and its result is the handler's.
    Typist(const std::vector<std::string>& texts, void (*typed)(const std::string&), bool (*done)())
        : texts_(texts), typed_(typed), done_(done) {}

    bool Next() {
        if (value_ < texts_.size() && digit_ == texts_[value_].size()) {
            Collect(false);
            typed_(texts_[value_]);
            for (size_t i = 0; i < digit_; ++i) {
                standin::PressKey(VK_BACK);
            }
            ++value_;
            digit_ = 0;
            return true;
        }
        if (value_ == texts_.size()) {
            Collect(false);
            return done_();
        }
        Collect(true);
        standin::PressKey(UINT(texts_[value_][digit_++]));
        return true;
    }

  private:
    const std::vector<std::string>& texts_;
    void (*typed_)(const std::string&);
    bool (*done_)();
    size_t value_ = 0;
    size_t digit_ = 0;
};

// The converter shows each value typed in its decimal field and, converted, in its hexadecimal
// field; a count of anything else would be no figure.
void CheckConverter(const std::string& text) {
    std::string shown = standin::Text(State.valueEdits[0]);
    std::string hex = standin::Text(State.valueEdits[1]);
    if (shown != text ||
        std::strtoul(hex.c_str(), nullptr, 16) != std::strtoul(text.c_str(), nullptr, 10)) {
        std::fprintf(stderr, "the converter shows \"%s\" and \"%s\" for \"%s\"\n", shown.c_str(),
                     hex.c_str(), text.c_str());
        std::exit(1);
    }
}

bool closed = false;
bool CloseConverter() {
    if (closed) {
        return false;
    }
    closed = true;
    CALLGRIND_DUMP_STATS_AT("converter");
    standin::CloseWindow(State.dialog);
    return true;
}

HWND floorEdit = nullptr;
void CheckFloor(const std::string& text) {
    if (standin::Text(floorEdit) != text) {
        std::fprintf(stderr, "the floor's edit shows \"%s\" for \"%s\"\n",
                     standin::Text(floorEdit).c_str(), text.c_str());
        std::exit(1);
    }
}

bool EndFloor() {
    CALLGRIND_DUMP_STATS_AT("floor");
    return false;
}

// A window with one edit control and the plainest message loop.
void RunFloor(const std::vector<std::string>& texts) {
    program::Reset();
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "Floor";
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(0, "Floor", "Floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                  100, nullptr, nullptr, standin::ModuleInstance(), nullptr);
    floorEdit =
        CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10,
                        200, 20, window, nullptr, standin::ModuleInstance(), nullptr);
    SetFocus(floorEdit);
    Typist typist(texts, CheckFloor, EndFloor);
    standin::SetIdleHandler([&] { return typist.Next(); });
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int digits = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (digits <= 0) {
        std::fprintf(stderr, "usage: %s [DIGITS]\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> texts = Texts(digits);
    // What the program parses after each digit: the field's whole text so far.
    std::vector<std::string> prefixes;
    for (const std::string& text : texts) {
        for (size_t n = 1; n <= text.size(); ++n) {
            prefixes.push_back(text.substr(0, n));
        }
    }

    program::Reset();
    Typist typist(texts, CheckConverter, CloseConverter);
    program::Run([&] { return typist.Next(); });

    RunFloor(texts);

    uint32_t sum = 0;
    Collect(true);
    for (const std::string& prefix : prefixes) {
        sum += OurKeystroke(prefix.c_str(), 0);
    }
    Collect(false);
    CALLGRIND_DUMP_STATS_AT("conversion");

    std::printf("%d digits typed, checksum %u\n", digits, sum);
    return 0;
}
