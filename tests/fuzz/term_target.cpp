// The terminal front end's fuzz target: the program's own WinMain on a fresh stand-in for every
// input, with vantrel-term's own session (front/term/session.h) around it, but on a terminal made
// of the input: its bytes reach the session's decoder in reads as they come, with resizes and
// timeouts between them, and the events go through the front end to the program. Whenever the
// program waits for input the session paints the window, and what it writes to the terminal is
// played on a model of one. Checked each time:
// - every cell holds one printable character: no C0, DEL or C1 control, raw or in UTF-8, and on a
//   UTF-8 terminal only well-formed UTF-8;
// - the output holds only the sequences the session means (cursor moves inside the screen, the
//   attributes, clearing, showing and hiding the cursor, the title and the clipboard, a beep),
//   writes no character past the right edge, and turns what the terminal showed into the painted
//   screen cell for cell;
// - the cursor, when shown, is inside the screen;
// - Ctrl+Q ends the program: the window is gone when the program next waits, also at the end of
//   every input, where the person waits before pressing it (with the help view open the first
//   closes the view, the second the window).
#include <standin.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "front/common/program.h"
#include "front/term/screen.h"
#include "front/term/session.h"
#include "front/term/terminal.h"
#include "state/state.h"
#include "tests/fuzz/text.h"
#include "tests/scenario/program.h"

namespace {

uint64_t inputsRun = 0;
uint64_t bytesRun = 0;

void Report() {
    std::fprintf(stderr, "term fuzz: %llu inputs, %llu bytes\n",
                 static_cast<unsigned long long>(inputsRun),
                 static_cast<unsigned long long>(bytesRun));
}

[[noreturn]] void Fail(const std::string& what, const std::string& output = std::string()) {
    std::fprintf(stderr, "\nterm fuzz: %s\n", what.c_str());
    if (!output.empty()) {
        std::fprintf(stderr, "  output %s\n", fuzz::Quoted(output).c_str());
    }
    std::abort();
}

std::string Where(int column, int row) {
    return "column " + std::to_string(column) + " row " + std::to_string(row);
}

// A character as one cell shows it: one printable character, in UTF-8 on a UTF-8 terminal, else
// one byte of the terminal's 8-bit character set. Returns its length in `text` at `at`, 0 when
// the bytes there are no such character.
size_t PrintableAt(const std::string& text, size_t at, bool unicode) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (!unicode) {
        return fuzz::IsControl(c) ? 0 : 1;
    }
    uint32_t code;
    size_t length;
    if (!fuzz::DecodeUtf8(text, at, &code, &length) || fuzz::IsControl(code)) {
        return 0;
    }
    return length;
}

void CheckCells(const term::Screen& screen, bool unicode) {
    for (int r = 0; r < screen.Rows(); ++r) {
        for (int c = 0; c < screen.Columns(); ++c) {
            const std::string& glyph = screen.At(c, r).glyph;
            if (glyph.empty() || PrintableAt(glyph, 0, unicode) != glyph.size()) {
                Fail("the cell at " + Where(c, r) + " holds " + fuzz::Quoted(glyph) +
                     ", not one printable character");
            }
        }
    }
}

// A terminal that understands what the session writes and nothing else.
class TerminalModel {
  public:
    // A terminal of another size shows nothing that the session can rely on.
    void Resize(int columns, int rows) {
        columns_ = columns;
        rows_ = rows;
        cells_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), term::Cell());
        known_.assign(cells_.size(), false);
        row_ = -1;
        column_ = -1;
    }

    void Play(const std::string& out, bool unicode) {
        out_ = &out;
        for (size_t at = 0; at < out.size();) {
            const unsigned char c = static_cast<unsigned char>(out[at]);
            if (c == 0x1B && at + 1 < out.size() && out[at + 1] == '[') {
                at = Csi(at + 2);
            } else if (c == 0x1B && at + 1 < out.size() && out[at + 1] == ']') {
                at = Osc(at + 2, unicode);
            } else if (c == '\a') {
                ++at;
            } else {
                const size_t length = PrintableAt(out, at, unicode);
                if (length == 0) {
                    Fail("the byte 0x" + Hex(c) + " reached the terminal", out);
                }
                Print(out.substr(at, length));
                at += length;
            }
        }
    }

    // Every cell as the screen that the session painted.
    void Compare(const term::Screen& screen) const {
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < columns_; ++c) {
                const size_t i = Index(c, r);
                if (!known_[i]) {
                    Fail("the cell at " + Where(c, r) + " was never written");
                }
                if (cells_[i] != screen.At(c, r)) {
                    Fail("the terminal shows " + fuzz::Quoted(cells_[i].glyph) + " at " +
                         Where(c, r) + " where the session painted " +
                         fuzz::Quoted(screen.At(c, r).glyph));
                }
            }
        }
    }

  private:
    static std::string Hex(unsigned value) {
        char text[16];
        std::snprintf(text, sizeof text, "%02X", value);
        return text;
    }

    size_t Index(int column, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) +
               static_cast<size_t>(column);
    }

    [[noreturn]] void Refuse(const std::string& what) const { Fail(what, *out_); }

    size_t Csi(size_t at) {
        const std::string& out = *out_;
        const size_t start = at;
        while (at < out.size() && out[at] >= 0x30 && out[at] <= 0x3F) {
            ++at;
        }
        if (at == out.size()) {
            Refuse("the output ends inside a control sequence");
        }
        const std::string parameters = out.substr(start, at - start);
        const char final = out[at];
        if (final == 'H') {
            int row = 0;
            int column = 0;
            char end = 0;
            if (std::sscanf(parameters.c_str(), "%d;%d%c", &row, &column, &end) != 2 || row < 1 ||
                column < 1 || row > rows_ || column > columns_) {
                Refuse("the cursor is sent to \"" + parameters + "\" on a screen of " +
                       std::to_string(columns_) + " x " + std::to_string(rows_));
            }
            row_ = row - 1;
            column_ = column - 1;
        } else if (final == 'm') {
            attributes_ = term::Plain;
            for (size_t p = 0; p <= parameters.size();) {
                size_t end = parameters.find(';', p);
                end = end == std::string::npos ? parameters.size() : end;
                const std::string one = parameters.substr(p, end - p);
                const uint8_t bit = one == "0"   ? 0
                                    : one == "1" ? term::Bold
                                    : one == "2" ? term::Dim
                                    : one == "4" ? term::Underline
                                    : one == "7" ? term::Reverse
                                                 : 0xFF;
                if (bit == 0xFF) {
                    Refuse("an unexpected attribute \"" + one + "\"");
                }
                attributes_ = static_cast<uint8_t>(bit == 0 ? term::Plain : attributes_ | bit);
                p = end + 1;
            }
        } else if (final == 'J' && parameters == "2") {
            cells_.assign(cells_.size(), term::Cell());
            known_.assign(cells_.size(), true);
        } else if ((final == 'h' || final == 'l') && parameters == "?25") {
        } else {
            Refuse("an unexpected control sequence ending in '" + std::string(1, final) + "'");
        }
        return at + 1;
    }

    size_t Osc(size_t at, bool unicode) {
        const std::string& out = *out_;
        const size_t end = out.find('\a', at);
        if (end == std::string::npos) {
            Refuse("an operating system command without its end");
        }
        const std::string command = out.substr(at, end - at);
        if (command.compare(0, 2, "2;") == 0) {
            for (size_t i = 2; i < command.size();) {
                const size_t length = PrintableAt(command, i, unicode);
                if (length == 0) {
                    Refuse("the title holds the byte 0x" +
                           Hex(static_cast<unsigned char>(command[i])));
                }
                i += length;
            }
        } else if (command.compare(0, 5, "52;c;") == 0) {
            const size_t data = command.size() - 5;
            if (data % 4 != 0 ||
                command.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789+/=",
                                          5) != std::string::npos) {
                Refuse("the clipboard's text is not base64");
            }
        } else {
            Refuse("an unexpected operating system command");
        }
        return end + 1;
    }

    void Print(const std::string& glyph) {
        if (row_ < 0) {
            Refuse("a character is written before the cursor was placed");
        }
        if (column_ >= columns_) {
            Refuse("a character is written past the right edge of row " + std::to_string(row_));
        }
        const size_t i = Index(column_, row_);
        cells_[i].glyph = glyph;
        cells_[i].attributes = attributes_;
        known_[i] = true;
        ++column_;
    }

    const std::string* out_ = nullptr;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<term::Cell> cells_;
    std::vector<bool> known_;
    int row_ = -1;
    int column_ = -1;
    uint8_t attributes_ = term::Plain;
};

// The input: its first byte chooses a UTF-8 terminal or not; then steps, each a byte that names
// it and the bytes it takes.
//   0x00-0x7F  a read of that many bytes and one more
//   0x80-0xBF  a long read: with the next byte, a 14-bit count and one more
//   0xC0-0xDF  the terminal resized: columns 1 to 160, rows 1 to 48
//   0xE0-0xEF  no more bytes came in time: what waits in the decoder is taken as it is
//   0xF0-0xFF  the program was stopped and continued: the whole screen is drawn again
class Input {
  public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return next_ >= size_; }
    uint8_t Next() { return next_ < size_ ? data_[next_++] : 0; }
    std::string Take(size_t count) {
        const size_t have = next_ < size_ ? size_ - next_ : 0;
        const size_t n = count < have ? count : have;
        std::string bytes(reinterpret_cast<const char*>(data_ + next_), n);
        next_ += n;
        return bytes;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

const char Quit[] = "\x11";

// The terminal of vantrel-term's session made of the input, with a model of a terminal showing
// what the session writes. The session waits only once it has drawn: each wait checks the screen
// it painted, and that the model shows it.
class InputTerminal final : public term::Console {
  public:
    InputTerminal(Input& input, bool unicode) : input_(input), unicode_(unicode) {
        model_.Resize(columns_, rows_);
    }
    void Watch(const term::Session& session) { session_ = &session; }

    void Write(const std::string& bytes) override { model_.Play(bytes, unicode_); }

    void Size(int* columns, int* rows) const override {
        *columns = columns_;
        *rows = rows_;
    }

    Event Wait(int, std::string* bytes) override {
        CheckShown();
        if (input_.AtEnd()) {
            return AtEnd(bytes);
        }
        flushed_ = false;
        const uint8_t step = input_.Next();
        if (step < 0x80) {
            return Read(input_.Take(size_t(step) + 1), bytes);
        }
        if (step < 0xC0) {
            return Read(input_.Take((size_t(step & 0x3F) << 8 | input_.Next()) + 1), bytes);
        }
        if (step < 0xE0) {
            const int columns = 1 + input_.Next() % 160;
            const int rows = 1 + input_.Next() % 48;
            if (columns != columns_ || rows != rows_) {
                columns_ = columns;
                rows_ = rows;
                model_.Resize(columns_, rows_);
            }
            return Resized;
        }
        if (step < 0xF0) {
            return Timeout;
        }
        return Continued;
    }

    // As in a program that leads its own session: nowhere to go back to.
    bool StopProgram() override { return false; }

    // Continued after a stop: what the terminal shows is no longer known.
    void Retake() override { model_.Resize(columns_, rows_); }

    // The page in the session's own help view, as where no pager is found.
    std::string Pager() const override { return std::string(); }
    bool RunPager(const std::string&, const std::string&) override {
        Fail("the session ran a pager where none was found");
    }

  private:
    Event Read(const std::string& read, std::string* bytes) {
        bytesRun += read.size();
        bytes->append(read);
        return Bytes;
    }

    // The person has typed all there was and waits: what waits in the decoder is taken as it is,
    // then Ctrl+Q is pressed. It closes the help view if that was open, and a second one the
    // window.
    Event AtEnd(std::string* bytes) {
        if (!flushed_) {
            flushed_ = true;
            return Timeout;
        }
        if (quitPressed_ && !(helpAtQuit_ && !session_->HelpOpen())) {
            Fail(helpAtQuit_ ? "Ctrl+Q did not close the help view"
                             : "Ctrl+Q did not end the program");
        }
        quitPressed_ = true;
        helpAtQuit_ = session_->HelpOpen();
        bytes->append(Quit);
        return Bytes;
    }

    void CheckShown() const {
        const term::Screen& shown = session_->Shown();
        const term::Cursor& cursor = session_->ShownCursor();
        CheckCells(shown, unicode_);
        if (cursor.shown && (cursor.column < 0 || cursor.row < 0 || cursor.column >= columns_ ||
                             cursor.row >= rows_)) {
            Fail("the cursor stands at " + Where(cursor.column, cursor.row) +
                 " outside the screen of " + std::to_string(columns_) + " x " +
                 std::to_string(rows_));
        }
        model_.Compare(shown);
    }

    Input& input_;
    const bool unicode_;
    const term::Session* session_ = nullptr;
    int columns_ = 80;
    int rows_ = 24;
    TerminalModel model_;
    // At the end of the input: what waited in the decoder was taken, Ctrl+Q was pressed, and the
    // help view was open then.
    bool flushed_ = false;
    bool quitPressed_ = false;
    bool helpAtQuit_ = false;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(Report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    program::Reset();
    Input input(data, size);
    const bool unicode = (input.Next() & 1) != 0;
    {
        InputTerminal terminal(input, unicode);
        term::Session session(terminal, unicode);
        terminal.Watch(session);
        const int exitCode = program::Run([&session] {
            HWND window = front::ProgramWindow();
            if (session.QuitGiven() && window) {
                Fail("Ctrl+Q did not end the program");
            }
            return window != nullptr && session.Idle();
        });
        if (standin::RanDry() || exitCode != 0) {
            Fail("the program did not end through its window: exit code " +
                 std::to_string(exitCode));
        }
    }
    ++inputsRun;
    program::Reset();
    return 0;
}
