// The window in cells: the ruler's ticks, the layout, and the picture and input of the running
// program on the stand-in.
#include <gtest/gtest.h>

#include <standin.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "front/common/program.h"
#include "front/term/frontend.h"
#include "front/term/help.h"
#include "front/term/view.h"
#include "res/version.h"
#include "state/state.h"

namespace {

// Whether the bytes are one character in UTF-8 that a terminal prints: none of the C0 controls,
// DEL or the C1 controls (U+0080 to U+009F), nor bytes that are no character.
bool OnePrintableCharacter(const std::string& bytes) {
    // An empty string gets a lead of 0 and so a length of 1, which its size of 0 then fails to
    // match, so it is refused without reading bytes[0].
    const unsigned char lead = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    // The lead byte tells how long the character is. A byte from 0x80 to 0xBF can only continue a
    // character, so as a lead it gets length 0 and is refused below.
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC0 ? 2
                                         : 0;
    if (length == 0 || bytes.size() != length) {
        return false;
    }
    // The shift leaves just the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C2 A0 the lead gives 2, and the next byte makes it 2 << 6 | 0x20 = 0xA0, the
    // no-break space.
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        // A byte that continues a character has the top bits 10; anything else means that the
        // character was cut short or is not UTF-8.
        if ((bytes[i] & 0xC0) != 0x80) {
            return false;
        }
        code = code << 6 | (bytes[i] & 0x3F);
    }
    // The lowest code that needs each length, indexed by the length. It turns away overlong forms:
    // C0 AF decodes to 0x2F, which is below 0x80 and so has no business taking two bytes.
    const uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The last two tests refuse codes past the end of Unicode and the surrogates, which are no
    // characters by themselves: F4 90 80 80 decodes to 0x110000 and ED A0 80 to 0xD800.
    return code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) &&
           code >= shortest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code < 0xE000);
}

bool EveryCellPrintable(const term::Screen& screen) {
    for (int r = 0; r < screen.Rows(); ++r) {
        for (int c = 0; c < screen.Columns(); ++c) {
            if (!OnePrintableCharacter(screen.At(c, r).glyph)) {
                return false;
            }
        }
    }
    return true;
}

// What a terminal shows after the screen's output: it reads cursor positions, SGR, the erase of
// the whole screen and characters, and notes each cell written.
class Emulator {
  public:
    // `shown` is what the terminal displays before any output arrives. The second screen starts
    // blank in the same size and only collects marks, so Shows and Written answer for the same
    // cells.
    Emulator(const term::Screen& shown) : screen_(shown), written_(shown.Columns(), shown.Rows()) {}

    // False on a sequence the screen's output has no business writing, or on a byte of a cell
    // that is no printable character.
    bool Apply(const std::string& out) {
        // The loop has no step of its own: a character moves i on by its length, a sequence moves
        // it past its final letter.
        for (size_t i = 0; i < out.size();) {
            if (out[i] != '\x1b') {
                // A character is its first byte with the continuation bytes that follow. A stray
                // continuation byte is gathered in the same way, and OnePrintableCharacter then
                // refuses it as a lead.
                size_t length = 1;
                while (i + length < out.size() && (out[i + length] & 0xC0) == 0x80) {
                    ++length;
                }
                if (!OnePrintableCharacter(out.substr(i, length))) {
                    return false;
                }
                // The character takes the attributes of the last SGR sequence. Afterwards the
                // column merely counts up and never wraps to the next row, so the output has to
                // position the cursor itself for each row.
                screen_.Put(column_, row_, out.substr(i, length), attributes_);
                // The mark is set even when the cell already showed the same character, which is
                // how a test can tell a needless write from none.
                written_.Put(column_, row_, "w");
                ++column_;
                i += length;
                continue;
            }
            // Only sequences that begin with ESC [ are understood. An ESC ] from the program's
            // text, which would reach the terminal's title or clipboard, makes Apply fail here.
            if (i + 1 >= out.size() || out[i + 1] != '[') {
                return false;
            }
            // Skips the digits and semicolons, so that `end` stands on the letter that says what
            // the sequence does. Output that stops before such a letter is refused.
            size_t end = i + 2;
            while (end < out.size() && ((out[end] >= '0' && out[end] <= '9') || out[end] == ';')) {
                ++end;
            }
            if (end == out.size()) {
                return false;
            }
            const std::string parameters = out.substr(i + 2, end - i - 2);
            if (out[end] == 'H') {
                // Positions count from 1 and the row comes first: "3;5" sets row_ to 2 and column_
                // to 4. Both numbers have to be there, since std::stoi throws on an empty string.
                const size_t semicolon = parameters.find(';');
                row_ = std::stoi(parameters.substr(0, semicolon)) - 1;
                column_ = std::stoi(parameters.substr(semicolon + 1)) - 1;
            } else if (out[end] == 'm') {
                // Each SGR sequence sets the attributes anew instead of adding to the earlier
                // ones: "0;1;4" gives bold and underline whatever was on before, and an empty
                // parameter list or a lone 0 gives plain text.
                attributes_ = 0;
                for (size_t at = 0; at < parameters.size();) {
                    size_t next = parameters.find(';', at);
                    next = next == std::string::npos ? parameters.size() : next;
                    const int p = std::stoi(parameters.substr(at, next - at));
                    // A number without an attribute here, the 0 among them, adds nothing and is
                    // not counted as an error.
                    attributes_ |= p == 1   ? term::Bold
                                   : p == 2 ? term::Dim
                                   : p == 4 ? term::Underline
                                   : p == 7 ? term::Reverse
                                            : 0;
                    // After the last number this lands one past the end of the parameters, which
                    // ends the loop.
                    at = next + 1;
                }
            } else if (out[end] == 'J' && parameters == "2") {
                // The erase blanks the picture but leaves the cursor, the attributes and the marks
                // in written_ as they are.
                screen_ = term::Screen(screen_.Columns(), screen_.Rows());
            } else {
                return false;
            }
            i = end + 1;
        }
        return true;
    }
    const term::Screen& Shows() const { return screen_; }
    bool Written(int column, int row) const { return written_.At(column, row).glyph == "w"; }
    // What is left on after the output. Anything but plain would colour whatever the terminal
    // prints next.
    uint8_t Attributes() const { return attributes_; }

  private:
    term::Screen screen_;
    // Holds "w" in the cells that a character was printed to, and blanks elsewhere.
    term::Screen written_;
    // The cursor, counted from 0 as in Screen, while the sequences count from 1.
    int column_ = 0;
    int row_ = 0;
    uint8_t attributes_ = 0;
};

// Decodes up to the first character outside the alphabet. That may be the padding or the BEL which
// closes a clipboard sequence, so the tests can pass the rest of a sequence without cutting its
// end off.
std::string FromBase64(const std::string& encoded) {
    static const std::string Alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    uint32_t bits = 0;
    int have = 0;
    for (char c : encoded) {
        const size_t value = Alphabet.find(c);
        if (value == std::string::npos) {
            break;
        }
        // Each character brings six bits and a byte is taken whenever eight are there. For "Mg==":
        // M is 12 and g is 32, together 800 in 12 bits; 800 >> 4 is 50, the digit '2'. The four
        // bits left over are dropped.
        bits = bits << 6 | static_cast<uint32_t>(value);
        have += 6;
        if (have >= 8) {
            have -= 8;
            out += static_cast<char>(bits >> have & 0xFF);
        }
    }
    return out;
}

// Eight carets, at characters 8, 15, 22 and so on to 57. The tests expect them at the digit
// columns 4, 8 and so on to 32, so a tick's place in this text is not its place in cells.
const char RulerText[] = "        ^      ^      ^      ^      ^      ^      ^      ^";

// Eight columns, four apart: Every4th(4) is 4 to 32, and Every4th(5) is 5 to 33, the same ticks
// one cell further right.
std::vector<int> Every4th(int first) {
    std::vector<int> columns;
    for (int i = 0; i < 8; ++i) {
        columns.push_back(first + 4 * i);
    }
    return columns;
}

// The minus sign alone does not move the ticks: with offset 0 they stay at 4 to 32, and it takes
// the sign together with the offset of 3 to put them at 5 to 33. An empty field gives the same
// columns as a full one.
TEST(ViewTest, TicksStandUnderTheSameDigitsAsInTheWindow) {
    const std::string digits(32, '0');
    struct Case {
        const char* what;
        std::string field;
        int offset;
        std::vector<int> columns;
    } cases[] = {
        {"every fourth digit", digits, 0, Every4th(4)},
        {"an empty field", "", 0, Every4th(4)},
        // The program moves the signed ruler 3 pixels right while the field shows a minus sign:
        // the ticks stay under the same digits, one cell further right.
        {"after a minus sign, moved", "-" + digits, 3, Every4th(5)},
        {"after a minus sign, not moved", "-" + digits, 0, Every4th(4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.columns, term::TickColumns(RulerText, c.field, c.offset)) << c.what;
    }
}

// The position is counted in the text as shown, not in the source, and -1 means that there is
// none. In "&&&x" the first two signs become one '&' and the third marks the x, which is character
// 1 of "&x".
TEST(ViewTest, MnemonicMarkers) {
    struct Case {
        const char* text;
        const char* shown;
        int mnemonic;
    } cases[] = {
        {"&Dec :", "Dec :", 0},  {"Hel&p", "Help", 3}, {"Weight :", "Weight :", -1},
        {"A && B", "A & B", -1}, {"&&&x", "&x", 1},
    };
    for (const Case& c : cases) {
        // Left unset on purpose of the check below: WithoutMnemonic has to write it in every case,
        // also when the text has no marker.
        int mnemonic;
        EXPECT_EQ(c.shown, term::WithoutMnemonic(c.text, &mnemonic)) << c.text;
        EXPECT_EQ(c.mnemonic, mnemonic) << c.text;
    }
}

// The program runs its own WinMain; each step is the terminal's bytes, and after the program has
// handled them the check sees the painted screen.
class Program {
  public:
    // One round of input and its check. The bytes come from a function so that a step can aim at a
    // cell which the check of an earlier step has found.
    struct Step {
        std::function<std::string()> bytes; // asked for when the step comes

        // Gets the picture painted after the input, the cursor, and the layout worked out from the
        // window at that moment. The references hold only during the call, so a check copies what
        // later steps need.
        std::function<void(const term::Screen&, const term::Cursor&, const term::Layout&)> check;
    };

    // Runs the program from start to end in this call. The idle handler drives it: at each idle
    // moment it paints, checks the step given before, and gives the next one; with no step left it
    // closes the window, on which WinMain returns.
    void Run(std::vector<Step> steps) {
        // The program keeps its state in a global, and one test process runs the program many
        // times. The buffers are freed before the memset, which would otherwise wipe the last
        // pointers to them; freeing a null pointer on the first run does nothing.
        std::free(State.fillText);
        std::free(State.inputText);
        std::free(State.outputText);
        std::memset(&State, 0, sizeof State);
        standin::Reset();
        // The number of steps given so far. While `checked` is false, step next - 1 has been given
        // and still waits for its check.
        size_t next = 0;
        bool checked = true;
        // The handler holds these locals by reference and is meant to be called only while WinMain
        // runs below. It returns true when it has given the program something to do and false when
        // nothing is left.
        standin::SetIdleHandler([&]() {
            // Painted at each idle moment, before the check. A size or character set that a check
            // changes therefore shows only in the painting after it, and a step without bytes is
            // the way to get that painting.
            term::Screen screen(columns_, rows_);
            const term::Cursor cursor = frontEnd_.Paint(screen, unicode_);
            // False at the first idle moment, when no step has been given and there is nothing to
            // check.
            if (!checked) {
                const term::Layout layout = term::LayOut(front::ProgramWindow());
                steps[next - 1].check(screen, cursor, layout);
                checked = true;
            }
            if (next == steps.size()) {
                // The first time round the window is still there and is asked to close. If the
                // handler is called again once it has gone, there is nothing more to give.
                if (HWND window = front::ProgramWindow()) {
                    standin::CloseWindow(window);
                    return true;
                }
                return false;
            }
            // Asked for only now, after the check of the step before has run and stored its
            // positions.
            const std::string bytes = steps[next].bytes();
            // The bytes of a step go in as one piece and are flushed, and the decoder is emptied
            // before the handler returns. The program then acts on these events, and their check
            // comes with the next idle call.
            decoder_.Feed(bytes.data(), bytes.size());
            decoder_.Flush();
            term::InputEvent event;
            while (decoder_.Next(&event)) {
                frontEnd_.Give(event);
            }
            ++next;
            checked = false;
            return true;
        });
        // Does not return before the program ends. The cast is there because WinMain takes a char*
        // for its command line.
        WinMain(standin::ModuleInstance(), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
        // A program that ended early would leave steps ungiven, and their checks would be missed
        // without a word.
        EXPECT_EQ(steps.size(), next);
        EXPECT_FALSE(standin::RanDry()) << "the window closed";
        standin::Reset();
    }

    term::FrontEnd& Front() { return frontEnd_; }
    // The terminal's size and character set from the next painting on.
    void SetSize(int columns, int rows) {
        columns_ = columns;
        rows_ = rows;
    }
    void SetUnicode(bool unicode) { unicode_ = unicode; }

  private:
    // The size painted for unless a test calls SetSize.
    int columns_ = 80;
    int rows_ = 24;
    // Off by default, so most tests look for borders in ASCII, such as "[255 " or "| INS |".
    bool unicode_ = false;
    term::FrontEnd frontEnd_;
    term::InputDecoder decoder_;
};

// The cell of a screen where `text` first appears, or -1 0.
std::pair<int, int> Find(const term::Screen& screen, const std::string& text) {
    for (int r = 0; r < screen.Rows(); ++r) {
        // The result of find is a byte offset that is used as a column. The two agree as long as
        // each character before the text is a single byte, as it is with ASCII borders; in a UTF-8
        // picture, only a comparison with -1 is sound.
        const size_t at = screen.Line(r).find(text);
        if (at != std::string::npos) {
            return {static_cast<int>(at), r};
        }
    }
    return {-1, 0};
}

// The first item whose window has exactly this text, or null. The pointer leads into `layout`, so
// it must not be kept beyond the check that was given the layout.
const term::Item* ItemWithText(const term::Layout& layout, const std::string& text) {
    for (const term::Item& item : layout.items) {
        if (standin::Text(item.window) == text) {
            return &item;
        }
    }
    return nullptr;
}

// Counts the fields alone, in the order of the layout: index 0 is the unsigned decimal field and 2
// the unsigned binary one. Null when there are fewer.
const term::Item* Field(const term::Layout& layout, int index) {
    int seen = 0;
    for (const term::Item& item : layout.items) {
        // seen++ stands behind the && so that items of another kind are not counted.
        if (item.kind == term::Item::Field && seen++ == index) {
            return &item;
        }
    }
    return nullptr;
}

// The lambda holds its own copy of the bytes, as it is called long after this function has
// returned. An empty string makes a step without input, which is still painted and checked.
std::function<std::string()> Keys(const std::string& bytes) {
    return [bytes] { return bytes; };
}

// A press and a release of the left button in SGR form, where M ends a press and m a release. The
// arguments count from 0 and the report from 1, so cell 4, 16 goes out as "5;17".
std::string MouseClick(int column, int row) {
    const std::string at = std::to_string(column + 1) + ";" + std::to_string(row + 1);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

TEST(ViewTest, NoTextTouchesAnotherAndEverythingLiesInsideTheWindow) {
    Program().Run(
        {{Keys(""), [](const term::Screen&, const term::Cursor&, const term::Layout& layout) {
              // The count guards the loops below, which would pass on an empty layout. ASSERT
              // leaves just this lambda, not the test.
              ASSERT_EQ(24u, layout.items.size());
              for (const term::Item& a : layout.items) {
                  EXPECT_LE(a.column + a.width, layout.columns);
                  EXPECT_GE(a.column, 0);
                  for (const term::Item& b : layout.items) {
                      // Each pair is looked at from its left item. Frames are passed over since
                      // they go round other controls. Two items that begin in the same column are
                      // not skipped and fail the check below, as they should.
                      if (&a == &b || a.row != b.row || a.kind == term::Item::Frame ||
                          b.kind == term::Item::Frame || a.column > b.column) {
                          continue;
                      }
                      // The last cell of the left item has to come before the first of the right
                      // one: with column 3 and width 5 the last cell is 7, and the next item may
                      // begin at 8.
                      EXPECT_LT(a.column + a.width - 1, b.column)
                          << standin::Text(a.window) << " runs into " << standin::Text(b.window);
                  }
              }
          }}});
}

TEST(ViewTest, TypingShowsInEveryFieldWithTheCursorBehindIt) {
    Program().Run(
        {{Keys("255"),
          [](const term::Screen& screen, const term::Cursor& cursor, const term::Layout& layout) {
              EXPECT_EQ(" " VANTREL_TITLE, screen.Line(0));
              // The same number stands in the decimal, hexadecimal and binary fields, the binary
              // one two rows below the decimal.
              EXPECT_EQ(2, Find(screen, "[11111111 ").second - Find(screen, "[255 ").second);
              EXPECT_NE(-1, Find(screen, "[FF ").first);
              const term::Item* field = Field(layout, 0);
              ASSERT_NE(nullptr, field);
              EXPECT_TRUE(cursor.shown);
              // An item's column is that of its left bracket, so the text begins one further
              // right, and the three digits of 255 put the cursor three cells after that. Item
              // rows do not count the caption line, hence the + 1 on rows here and in the other
              // tests.
              EXPECT_EQ(field->column + 1 + 3, cursor.column);
              EXPECT_EQ(field->row + 1, cursor.row);
          }},
         {Keys("\x1b[2~\x1b[H\x1b[C"),
          [](const term::Screen& screen, const term::Cursor& cursor, const term::Layout& layout) {
              // Overwrite mode: the block over the first digit, no caret.
              const term::Item* field = Field(layout, 0);
              EXPECT_FALSE(cursor.shown);
              // Insert, Home and Right were sent. Of 255 the cell of the 2 is in reverse video and
              // that of the 5 beside it is not, so the block covers a single digit.
              const term::Cell& block = screen.At(field->column + 1, field->row + 1);
              EXPECT_EQ("2", block.glyph);
              EXPECT_TRUE(block.attributes & term::Reverse);
              EXPECT_FALSE(screen.At(field->column + 2, field->row + 1).attributes & term::Reverse);
              EXPECT_NE(-1, Find(screen, "| OVR |").first);
          }}});
}

TEST(ViewTest, ZeroFillingWakesTheRulersAndTheirTicksMarkTheDigits) {
    Program().Run(
        {{Keys("1\x1bz"),
          [](const term::Screen& screen, const term::Cursor&, const term::Layout& layout) {
              const term::Item* field = Field(layout, 2);
              ASSERT_NE(nullptr, field);
              const int row = field->row + 1;
              // The step typed a 1 and then Alt+Z, which ticks Zero filling. The field has room
              // for 35 characters, which with its two brackets makes 37 cells: 32 digits and three
              // blanks.
              EXPECT_EQ("[00000000000000000000000000000001   ]",
                        screen.Line(row).substr(static_cast<size_t>(field->column), 37));
              // The ticks count from the first character of the field, and the ruler is drawn on
              // the row under it.
              for (int tick : Every4th(4)) {
                  const term::Cell& cell = screen.At(field->column + 1 + tick, row + 1);
                  EXPECT_EQ("^", cell.glyph) << tick;
                  EXPECT_FALSE(cell.attributes & term::Dim);
              }
          }},
         {Keys("\x1bz"),
          [](const term::Screen& screen, const term::Cursor&, const term::Layout& layout) {
              const term::Item* field = Field(layout, 2);
              // The same place as the first tick above, 1 for the bracket and 4 for the tick. The
              // second Alt+Z has unticked Zero filling, so the ruler is drawn dim again.
              const term::Cell& cell = screen.At(field->column + 5, field->row + 2);
              EXPECT_EQ("^", cell.glyph);
              EXPECT_TRUE(cell.attributes & term::Dim) << "disabled again";
          }}});
}

TEST(ViewTest, TheListOpensAndChoosesByKeysAndByTheMouse) {
    // Where the list is drawn, stored by the first check for the clicks and checks after it. In
    // the first keys, Alt+F and Alt+Down, the literal is split because "\x1bf" would be read as
    // one longer hex escape.
    int listRow = 0;
    int listColumn = 0;
    Program().Run(
        {{Keys("\x1b"
               "f\x1b[1;3B"),
          [&](const term::Screen& screen, const term::Cursor&, const term::Layout& layout) {
              const term::Item* list = ItemWithText(layout, "32 bit");
              ASSERT_NE(nullptr, list);
              listRow = list->row + 1;
              listColumn = list->column;
              // The open list lies under its box with one entry a row: 8 bit at listRow + 1, 16
              // bit at + 2 and 32 bit, the chosen one, at + 3.
              EXPECT_EQ("| 8 bit   |", screen.Line(listRow + 1).substr(size_t(list->column), 11));
              EXPECT_TRUE(screen.At(list->column + 2, listRow + 3).attributes & term::Reverse)
                  << "the chosen item is marked";
          }},
         {Keys("\x1b[A\r"),
          [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
              // Up from 32 bit and Enter choose 16 bit, and the row under the box no longer shows
              // an entry.
              EXPECT_EQ("[ 16 bit v]", screen.Line(listRow).substr(size_t(listColumn), 11));
              EXPECT_EQ(std::string::npos, screen.Line(listRow + 1).find("8 bit"))
                  << "the list closed";
          }},
         {[&] { return MouseClick(listColumn + 3, listRow); },
          [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
              EXPECT_NE(std::string::npos, screen.Line(listRow + 1).find("8 bit"));
          }},
         {[&] { return MouseClick(listColumn + 3, listRow + 1); },
          [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
              // The click before opened the list again; this one was on the row of its first
              // entry, which is chosen and goes into the box.
              EXPECT_EQ("[ 8 bit  v]", screen.Line(listRow).substr(size_t(listColumn), 11));
          }}});
}

TEST(ViewTest, AClickInAFieldPutsTheCaretAtTheCellAndAClickTicksACheckBox) {
    int checkRow = 0;
    int checkColumn = 0;
    Program().Run(
        {{Keys("1010"),
          [&](const term::Screen& screen, const term::Cursor&, const term::Layout& layout) {
              // The check box is found by its drawn text, so that the click can be aimed at column
              // + 5, which is inside the word and not on the box.
              const std::pair<int, int> at = Find(screen, "[ ] Topmost");
              checkColumn = at.first;
              checkRow = at.second;
              EXPECT_NE(nullptr, Field(layout, 2));
          }},
         {[&] { return MouseClick(checkColumn + 5, checkRow); },
          [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
              EXPECT_EQ("[x] Topmost",
                        screen.Line(checkRow).substr(static_cast<size_t>(checkColumn), 11));
          }}});
    // A click between two digits of the binary field.
    int fieldColumn = 0;
    int fieldRow = 0;
    Program().Run({{Keys("10"),
                    [&](const term::Screen&, const term::Cursor&, const term::Layout& layout) {
                        // Past the left bracket and below the caption: the screen cell of the
                        // field's first digit.
                        fieldColumn = Field(layout, 2)->column + 1;
                        fieldRow = Field(layout, 2)->row + 1;
                    }},
                   {[&] { return MouseClick(fieldColumn + 2, fieldRow); },
                    [&](const term::Screen&, const term::Cursor& cursor, const term::Layout&) {
                        EXPECT_TRUE(cursor.shown);
                        // Decimal 10 stands as 1010 in the binary field. The click on its third
                        // digit puts the caret before that digit, two cells from the start.
                        EXPECT_EQ(fieldColumn + 2, cursor.column);
                        EXPECT_EQ(fieldRow, cursor.row);
                    }}});
}

// The cell of the `nth` (from 0) place where `text` is drawn, row by row, or -1 0.
std::pair<int, int> FindNth(const term::Screen& screen, const std::string& text, int nth) {
    for (int r = 0; r < screen.Rows(); ++r) {
        const std::string line = screen.Line(r);
        // The search goes on one byte after the last hit, not after its end, so overlapping places
        // are counted too.
        for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) {
            if (nth-- == 0) {
                return {static_cast<int>(at), r};
            }
        }
    }
    return {-1, 0};
}

bool SameScreen(const term::Screen& a, const term::Screen& b) {
    // Has to come first: the loops use the size of `a` for both screens.
    if (a.Columns() != b.Columns() || a.Rows() != b.Rows()) {
        return false;
    }
    for (int r = 0; r < a.Rows(); ++r) {
        for (int c = 0; c < a.Columns(); ++c) {
            if (a.At(c, r) != b.At(c, r)) {
                return false;
            }
        }
    }
    return true;
}

TEST(ViewTest, AClickReachesTheControlDrawnInItsCell) {
    // Each click is at a cell counted from where `anchor` is drawn (its `nth` place) after the
    // keys were typed.
    struct Case {
        const char* what;
        const char* keys;
        const char* anchor;
        int nth;
        // Counted from the first character of the anchor. In "Hex :[FF" the bracket is at 5 and
        // the digits at 6 and 7: a click at 7 puts the caret between the digits, one at 5 before
        // the first, at 6, and one at 12 behind the last, at 8.
        int dx;
        int dy;
        const char* shows; // afterwards; "" for a click that changes nothing, null for unchecked
        int cursor;        // the cursor's column from the anchor's, on its row; -1 unchecked
    } cases[] = {
        // A field: the caret at the boundary before the character of the cell.
        {"between two digits", "255", "Hex :[FF", 0, 7, 0, nullptr, 7},
        {"on the first digit", "255", "Hex :[FF", 0, 6, 0, nullptr, 6},
        {"on the field's left border", "255", "Hex :[FF", 0, 5, 0, nullptr, 6},
        {"past the text", "255", "Hex :[FF", 0, 12, 0, nullptr, 8},
        {"on the field's right border", "255", "Hex :[FF", 0, 20, 0, nullptr, 8},
        {"in a signed field", "5", "Bin :[101", 1, 8, 0, nullptr, 8},
        {"in the signed decimal field", "5", "Dec :[5", 1, 6, 0, nullptr, 6},
        // Check boxes, on the box or on the text, the mode box, the list and the button.
        {"on a check box", "5", "[ ] Zero filling", 0, 1, 0, "[x] Zero filling", -1},
        {"on a check box's text", "5", "[ ] Zero filling", 0, 9, 0, "[00000005 ", -1},
        {"on Topmost", "", "[ ] Topmost", 0, 0, 0, "[x] Topmost", -1},
        {"on the mode box", "", "| INS |", 0, 3, 0, "| OVR |", -1},
        {"on the mode box's border", "", "| INS |", 0, 0, 0, "| OVR |", -1},
        {"on the Format list", "", "[ 32 bit v]", 0, 9, 0, "| 8 bit   |", -1},
        // Nothing that takes a click: labels, frames, rulers, the weight, the caption, blanks.
        {"on a label", "5", "Dec :", 1, 1, 0, "", -1},
        {"on a frame's border", "5", "+- Signed", 0, 0, 0, "", -1},
        {"on a frame's side", "5", "|Bin :", 1, 0, 0, "", -1},
        {"on a frame's title", "5", "Signed", 0, 2, 0, "", -1},
        {"on a ruler", "5", "^   ^", 0, 0, 0, "", -1},
        {"on the weight readout", "5", "Weight :", 0, 13, 0, "", -1},
        {"on the caption", "5", VANTREL_TITLE, 0, 3, 0, "", -1},
        {"between two controls", "5", "Zero filling", 0, 12, 0, "", -1},
        {"below the window", "5", "Ctrl+Q closes", 0, 0, 1, "", -1},
    };
    for (const Case& c : cases) {
        // Empty until the check of the first step stores the picture before the click.
        term::Screen before(0, 0);
        term::Cursor cursorBefore;
        std::pair<int, int> at;
        // A new program for each case, so that no focus, tick or typed number is carried over from
        // the case before.
        Program program;
        program.Run(
            {{Keys(c.keys),
              [&](const term::Screen& screen, const term::Cursor& cursor, const term::Layout&) {
                  before = screen;
                  cursorBefore = cursor;
                  at = FindNth(screen, c.anchor, c.nth);
                  // Without the anchor the click would be aimed from column -1 and land anywhere;
                  // the message names the text that is missing.
                  ASSERT_NE(-1, at.first) << c.what << ": no " << c.anchor;
              }},
             {[&] { return MouseClick(at.first + c.dx, at.second + c.dy); },
              [&](const term::Screen& screen, const term::Cursor& cursor, const term::Layout&) {
                  // Null is tested before the string is read. Text has to be on the screen after
                  // the click, while "" asks for the same picture and the same cursor as before
                  // it.
                  if (c.shows && *c.shows) {
                      EXPECT_NE(-1, Find(screen, c.shows).first) << c.what;
                  } else if (c.shows) {
                      EXPECT_TRUE(SameScreen(before, screen)) << c.what;
                      EXPECT_EQ(cursorBefore.column, cursor.column) << c.what;
                      EXPECT_EQ(cursorBefore.row, cursor.row) << c.what;
                  }
                  if (c.cursor >= 0) {
                      EXPECT_TRUE(cursor.shown) << c.what;
                      EXPECT_EQ(at.first + c.cursor, cursor.column) << c.what;
                      EXPECT_EQ(at.second, cursor.row) << c.what;
                  }
              }}});
    }
}

// The field's cells of `row` from `first` on that are drawn in reverse video, as "from-to".
std::string ReversedCells(const term::Screen& screen, int first, int row, int count) {
    // The range is half open: cells 1 and 2 in reverse video give "1-3". Just the first and the
    // last such cell count, so a gap between them would not show in the result.
    int from = -1;
    int to = -1;
    for (int i = 0; i < count; ++i) {
        if (screen.At(first + i, row).attributes & term::Reverse) {
            from = from < 0 ? i : from;
            to = i + 1;
        }
    }
    return from < 0 ? "none" : std::to_string(from) + "-" + std::to_string(to);
}

TEST(ViewTest, TheMouseHeldDragsAndTheControlThatTookThePressHasIt) {
    // SGR reports: a code ("0M" press, "32M" motion with the button held, "0m" release, "2M" and
    // "2m" the right button) at a cell counted from where the anchor is drawn.
    struct Mouse {
        // The button code and, as its last character, the letter that ends the report; the two are
        // taken apart when the bytes are built.
        const char* code;
        const char* anchor;
        int dx;
        int dy;
    };
    // The text ends with what is typed in the first step, so the anchor finds the unsigned field
    // and not the signed one.
    const char* const Digits = "Dec :[12345"; // the unsigned decimal field; its text at dx 6
    struct Case {
        const char* what;
        std::vector<Mouse> events;
        // Null leaves it unchecked. For the first case: a press at dx 7 is one cell into the text
        // and sets the boundary 1, the motion to dx 9 takes the caret to 3, and cells 1 and 2, the
        // digits 2 and 3, are selected: "1-3".
        const char* selected; // the field's cells in reverse video
        int caret;            // the cursor's cell counted from the field's text, -1 unchecked
        // The first three cells of the Topmost check box afterwards.
        const char* topmost;
    } cases[] = {
        {"a drag to the right",
         {{"0M", Digits, 7, 0}, {"32M", Digits, 8, 0}, {"32M", Digits, 9, 0}, {"0m", Digits, 9, 0}},
         "1-3",
         3,
         "[ ]"},
        {"a drag to the left",
         {{"0M", Digits, 10, 0}, {"32M", Digits, 8, 0}, {"0m", Digits, 8, 0}},
         "2-4",
         -1,
         "[ ]"},
        {"a drag out of the field to the right",
         {{"0M", Digits, 7, 0}, {"32M", Digits, 60, 0}, {"0m", Digits, 60, 0}},
         "1-5",
         5,
         "[ ]"},
        {"a drag out of the field to the left",
         {{"0M", Digits, 9, 0}, {"32M", Digits, -5, 0}, {"0m", Digits, -5, 0}},
         "0-3",
         -1,
         "[ ]"},
        {"released over another control",
         {{"0M", Digits, 7, 0}, {"32M", "[ ] Topmost", 1, 0}, {"0m", "[ ] Topmost", 1, 0}},
         nullptr,
         -1,
         "[ ]"},
        {"a double click selects the word",
         {{"0M", Digits, 8, 0}, {"0m", Digits, 8, 0}, {"0M", Digits, 8, 0}, {"0m", Digits, 8, 0}},
         "0-5",
         -1,
         "[ ]"},
        {"and a third press at once is a plain one",
         {{"0M", Digits, 8, 0},
          {"0m", Digits, 8, 0},
          {"0M", Digits, 8, 0},
          {"0m", Digits, 8, 0},
          {"0M", Digits, 8, 0},
          {"0m", Digits, 8, 0}},
         "none",
         2,
         "[ ]"},
        {"two presses in two cells are two clicks",
         {{"0M", Digits, 8, 0}, {"0m", Digits, 8, 0}, {"0M", Digits, 9, 0}, {"0m", Digits, 9, 0}},
         "none",
         3,
         "[ ]"},
        {"the right button opens the field's menu, over the caret, and selects nothing",
         {{"2M", Digits, 7, 0}, {"2m", Digits, 7, 0}},
         "none",
         -1,
         "[ ]"},
        {"a release and a motion without a press",
         {{"32M", Digits, 7, 0}, {"0m", Digits, 7, 0}},
         "none",
         5,
         "[ ]"},
        {"a check box takes a click released on it",
         {{"0M", "[ ] Topmost", 1, 0},
          {"32M", "[ ] Topmost", 30, 0},
          {"32M", "[ ] Topmost", 2, 0},
          {"0m", "[ ] Topmost", 2, 0}},
         "none",
         -1,
         "[x]"},
        {"and not one released off it",
         {{"0M", "[ ] Topmost", 1, 0}, {"32M", "[ ] Topmost", 30, 0}, {"0m", "[ ] Topmost", 30, 0}},
         "none",
         -1,
         "[ ]"},
    };
    for (const Case& c : cases) {
        // The picture before the mouse events. Each anchor is looked up in it, since the events go
        // in together and nothing is painted for a check between them.
        term::Screen first(0, 0);
        std::pair<int, int> field;
        std::pair<int, int> topmost;
        Program program;
        program.Run(
            {{Keys("12345"),
              [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
                  first = screen;
                  field = Find(screen, Digits);
                  topmost = Find(screen, "[ ] Topmost");
              }},
             {[&] {
                  std::string bytes;
                  for (const Mouse& m : c.events) {
                      const std::pair<int, int> at = Find(first, m.anchor);
                      const std::string code = m.code;
                      // The coordinates come between the code and its letter: for "0M" at dx 7
                      // from an anchor drawn at column 4, row 2, the report is ESC [ < 0 ; 12 ; 3
                      // M.
                      bytes += "\x1b[<" + code.substr(0, code.size() - 1) + ";" +
                               std::to_string(at.first + m.dx + 1) + ";" +
                               std::to_string(at.second + m.dy + 1) + code.back();
                  }
                  return bytes;
              },
              [&](const term::Screen& screen, const term::Cursor& cursor, const term::Layout&) {
                  if (c.selected) {
                      // The field's text begins six cells after the anchor, behind "Dec :[".
                      // Fourteen cells from there are looked at.
                      EXPECT_EQ(c.selected,
                                ReversedCells(screen, field.first + 6, field.second, 14))
                          << c.what;
                  }
                  if (c.caret >= 0) {
                      EXPECT_TRUE(cursor.shown) << c.what;
                      EXPECT_EQ(field.first + 6 + c.caret, cursor.column) << c.what;
                      EXPECT_EQ(field.second, cursor.row) << c.what;
                  }
                  // Looked at in the place where the box was found before the events, as its text
                  // may have changed by now.
                  EXPECT_EQ(
                      c.topmost,
                      screen.Line(topmost.second).substr(static_cast<size_t>(topmost.first), 3))
                      << c.what;
              }}});
    }
}

// Mouse reports with coordinates far past the screen, as a terminal never sends them: the check
// box drawn at column 3, row 17 (counted from 1) keeps its tick as it was.
TEST(ViewTest, AReportFarOutsideTheScreenReachesNoControl) {
    const struct {
        const char* what;
        // The first case shows that the report hits the box at all. In the second, 4294967299 and
        // 4294967313 are 2^32 + 3 and 2^32 + 17: cut to 32 bits they would be 3 and 17, the box's
        // own cell, and would tick it.
        const char* bytes;
        const char* topmost;
    } cases[] = {
        {"the box's cell, first", "\x1b[<0;3;17M\x1b[<0;3;17m", "[x] Topmost"},
        {"2^32 cells further", "\x1b[<0;4294967299;4294967313M\x1b[<0;4294967299;4294967313m",
         "[ ] Topmost"},
        // A press on the box and the release far away: 2^16 pixels below, right of it, and
        // further.
        {"released 5041 rows below", "\x1b[<0;3;17M\x1b[<0;3;5058m", "[ ] Topmost"},
        {"released 21846 columns right", "\x1b[<0;3;17M\x1b[<0;21849;17m", "[ ] Topmost"},
        {"released 400000000 rows below", "\x1b[<0;3;17M\x1b[<0;3;400000000m", "[ ] Topmost"},
        {"dragged far away and back", "\x1b[<0;3;17M\x1b[<32;3;5058M\x1b[<0;3;17m", "[x] Topmost"},
    };
    for (const auto& c : cases) {
        Program().Run({{Keys(""),
                        [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
                            // Guards the numbers written into the reports: counted from 0 the box
                            // begins at column 1, row 16, so the report's 3;17 is its middle
                            // character. If the layout moved, the cases that expect no tick would
                            // pass without testing anything.
                            ASSERT_EQ(std::make_pair(1, 16), Find(screen, "[ ] Topmost"));
                        }},
                       {Keys(c.bytes),
                        [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
                            EXPECT_EQ(std::make_pair(1, 16), Find(screen, c.topmost)) << c.what;
                        }}});
    }
}

// The point of any cell however far off is one that a mouse message carries (16 bits a
// coordinate), and outside the control unless the cell is the control's (a field takes the
// boundary nearest to the cell's column, on any row).
TEST(ViewTest, ThePointOfACellFarOffIsOutsideItsControl) {
    Program().Run(
        {{Keys("1234"), [](const term::Screen&, const term::Cursor&, const term::Layout& layout) {
              // Both ends of int and values around the edges of 16 bits, where a product of cells
              // and pixels could overflow or wrap round into the control.
              const int far[] = {INT_MIN, -65536, -40000, 40000, 65534, INT_MAX};
              for (const term::Item& item : layout.items) {
                  const RECT client = standin::ClientRect(item.window);
                  for (int column : far) {
                      // The first row is the item's own on the screen, so there the column alone
                      // is far off.
                      for (int row : {item.row + 1, INT_MIN, -5000, 5057, INT_MAX}) {
                          const POINT p = term::PointFor(item, column, row);
                          // The range of a signed 16-bit number, which is what each half of a
                          // mouse message's position holds.
                          EXPECT_TRUE(p.x >= -32768 && p.x <= 32767 && p.y >= -32768 &&
                                      p.y <= 32767)
                              << column << "," << row;
                          // right and bottom are the first pixels outside the client area, hence
                          // the strict comparison.
                          EXPECT_FALSE(item.kind != term::Item::Field && p.x >= 0 &&
                                       p.x < client.right && p.y >= 0 && p.y < client.bottom)
                              << standin::Text(item.window) << " at " << column << "," << row;
                      }
                  }
              }
          }}});
}

TEST(ViewTest, EachCellIsDrawnWithWhatItsControlIs) {
    // The attributes of one cell, counted from where the anchor is drawn after the keys.
    struct Case {
        const char* what;
        // Shift+Tab goes back from the first field, once to the Help button and twice to Topmost.
        // Shift+Home selects from the caret to the start. Shift+Left selects just the last of
        // 12345, so the 4 at dx 9 stays plain and the 5 at dx 10 is reversed.
        const char* keys;
        const char* anchor;
        int nth;
        int dx;
        uint8_t set;   // attributes the cell has
        uint8_t clear; // and has not
    } cases[] = {
        {"the caption line", "", VANTREL_TITLE, 0, -1, term::Reverse, 0},
        {"the caption line to the window's edge", "", VANTREL_TITLE, 0, 45, term::Reverse, 0},
        {"a label's mnemonic", "", "Dec :", 0, 0, term::Underline, term::Dim},
        {"a label's other letters", "", "Dec :", 0, 1, 0, term::Underline},
        {"a mnemonic inside a label", "", "Dec :", 1, 2, term::Underline, 0},
        {"a check box's mnemonic", "", "Zero filling", 0, 0, term::Underline, term::Bold},
        {"a button's mnemonic", "", "Help", 0, 3, term::Underline, term::Bold},
        {"the hint below the window", "", "Ctrl+Q closes", 0, 0, term::Dim, term::Bold},
        {"a disabled ruler", "", "^", 0, 0, term::Dim, 0},
        {"a frame", "", "+- Signed", 0, 0, 0, term::Dim | term::Reverse},
        {"a frame's title, which has no mnemonic", "", "+- Signed", 0, 2, 0, term::Underline},
        // The control with the focus.
        {"the focused button", "\x1b[Z", "Help", 0, 0, term::Bold, 0},
        {"the focused check box", "\x1b[Z\x1b[Z", "Topmost", 0, 1, term::Bold, 0},
        {"a check box without the focus", "\x1b[Z\x1b[Z", "Zero filling", 0, 1, 0, term::Bold},
        {"the focused list",
         "\x1b"
         "f",
         "32 bit", 0, 0, term::Reverse, 0},
        {"the list without the focus", "", "32 bit", 0, 0, 0, term::Reverse},
        // A field's selection, shown only while the field has the focus.
        {"a selection", "12345\x1b[1;2H", "Dec :[12345", 0, 8, term::Reverse, 0},
        {"a selection of a field without the focus", "12345\x1b[1;2H\t", "Dec :[12345", 0, 8, 0,
         term::Reverse},
        {"the text past a selection", "12345\x1b[1;2D", "Dec :[12345", 0, 9, 0, term::Reverse},
        {"the selection's end", "12345\x1b[1;2D", "Dec :[12345", 0, 10, term::Reverse, 0},
    };
    for (const Case& c : cases) {
        Program().Run({{Keys(c.keys),
                        [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
                            const std::pair<int, int> at = FindNth(screen, c.anchor, c.nth);
                            ASSERT_NE(-1, at.first) << c.what;
                            const uint8_t a = screen.At(at.first + c.dx, at.second).attributes;
                            // The bits in `set` must all be on and those in `clear` all off; a bit
                            // in neither is left open. With `set` at 0 the first line holds for
                            // any cell.
                            EXPECT_EQ(c.set, a & c.set) << c.what;
                            EXPECT_EQ(0, a & c.clear) << c.what;
                        }}});
    }
}

TEST(ViewTest, FramesAndTheListAreDrawnWithTheTerminalsCharacters) {
    for (bool unicode : {false, true}) {
        Program program;
        // Set before the run, so that the first painting already uses it.
        program.SetUnicode(unicode);
        program.Run(
            {{Keys(""),
              [&](const term::Screen& screen, const term::Cursor&, const term::Layout& layout) {
                  int frames = 0;
                  for (const term::Item& item : layout.items) {
                      const int top = item.row + 1;
                      // The last cell of the item, its right border; a list's arrow is one cell to
                      // the left of it.
                      const int right = item.column + item.width - 1;
                      if (item.kind == term::Item::Frame) {
                          ++frames;
                          EXPECT_EQ(unicode ? "\u250c" : "+", screen.At(item.column, top).glyph);
                          EXPECT_EQ(unicode ? "\u2500" : "-",
                                    screen.At(item.column + 1, top).glyph);
                          EXPECT_EQ(unicode ? "\u2510" : "+", screen.At(right, top).glyph);
                          EXPECT_EQ(unicode ? "\u2502" : "|",
                                    screen.At(item.column, top + 1).glyph);
                          EXPECT_EQ(unicode ? "\u2518" : "+",
                                    screen.At(right, item.bottom + 1).glyph);
                          EXPECT_EQ(unicode ? "\u2514" : "+",
                                    screen.At(item.column, item.bottom + 1).glyph);
                      }
                      if (item.kind == term::Item::List) {
                          EXPECT_EQ(unicode ? "\u25bc" : "v", screen.At(right - 1, top).glyph);
                      }
                  }
                  // Without the count, a layout that had lost its frames would pass.
                  EXPECT_EQ(2, frames);
              }}});
    }
}

TEST(ViewTest, ATerminalTooSmallShowsTheNoticeAndNoControlTakesAClick) {
    Program program;
    std::pair<int, int> topmost;
    program.Run({{Keys("42"),
                  [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
                      topmost = Find(screen, "[ ] Topmost");
                      // This step's picture is already painted. The small size shows after the
                      // empty step that follows, and the click of the third step then comes while
                      // the notice is on the screen.
                      program.SetSize(40, 10);
                  }},
                 {Keys(""),
                  [&](const term::Screen& screen, const term::Cursor& cursor, const term::Layout&) {
                      int columns;
                      int rows;
                      program.Front().NeededSize(&columns, &rows);
                      // The notice stands alone: the line under it is empty and no cursor is
                      // shown.
                      EXPECT_EQ(term::SizeNotice(columns, rows, 40, 10), screen.Line(0));
                      EXPECT_EQ("", screen.Line(1));
                      EXPECT_FALSE(cursor.shown);
                  }},
                 {[&] { return MouseClick(topmost.first + 1, topmost.second); },
                  [&](const term::Screen&, const term::Cursor&, const term::Layout&) {
                      // Back to the full size, which again takes an empty step to be painted.
                      program.SetSize(80, 24);
                  }},
                 {Keys(""),
                  [&](const term::Screen& screen, const term::Cursor& cursor, const term::Layout&) {
                      // The box is where it was and without a tick, so the click given under the
                      // notice was dropped, while the typed 42 is still there as 101010.
                      EXPECT_EQ(topmost, Find(screen, "[ ] Topmost")) << "ticked while hidden";
                      EXPECT_NE(-1, Find(screen, "[101010 ").first);
                      EXPECT_TRUE(cursor.shown);
                  }},
                 {[&] { return MouseClick(topmost.first + 1, topmost.second); },
                  [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
                      // The same click as the one that had no effect before, which shows that it
                      // had been aimed at the right cell.
                      EXPECT_EQ(topmost, Find(screen, "[x] Topmost"));
                  }}});
}

// A paste that does not fit stays in the field as pasted, escape sequences and all: the window
// shows it as text, and a copy of it goes to the terminal's clipboard as text.
TEST(ViewTest, APastedEscapeSequenceIsShownAndCopiedAsText) {
    for (bool unicode : {false, true}) {
        const std::string esc = unicode ? "\u241b" : "?";
        const std::string bel = unicode ? "\u2407" : "?";
        const std::string shown = esc + "]52;c;UFdORUQ=" + bel + "11111111111111111";
        Program program;
        program.SetUnicode(unicode);
        program.Run({{Keys("\x1b"
                           "f\x1b[A\x1b"
                           "b\x1b[200~\x1b]52;c;UFdORUQ=\a11111111111111111\x1b[201~"),
                      [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
                          // Alt+F and Up chose 16 bit, and Alt+B went to the binary field before
                          // the paste. The pasted text must stand there whole, each control
                          // character as one visible cell.
                          EXPECT_NE(-1, Find(screen, "Bin :[" + shown).first) << unicode;
                          EXPECT_TRUE(EveryCellPrintable(screen));
                          // Compared with a screen of no size the whole picture is written. Apply
                          // fails on ESC ], so it would notice if the pasted sequence got through
                          // to the terminal.
                          Emulator terminal(term::Screen(screen.Columns(), screen.Rows()));
                          EXPECT_TRUE(terminal.Apply(screen.Difference(term::Screen(0, 0))));
                      }},
                     {Keys("\x1b[H\x1b[1;2C\x1b[1;2C\x1b[1;2C\x1b[1;2C\x1b[1;2C\x1b[1;2C\x1b[2;5~"),
                      [&](const term::Screen&, const term::Cursor&, const term::Layout&) {
                          std::string copied;
                          // Home, six times Shift+Right and Ctrl+Insert copy the first six
                          // characters of the field: ESC, ], 5, 2, ; and c.
                          ASSERT_TRUE(program.Front().Output().NewClipboardText(&copied));
                          const std::string sequence = term::ClipboardSequence(copied, unicode);
                          EXPECT_EQ(esc + "]52;c", FromBase64(sequence.substr(7)));
                      }}});
    }
}

// Every copy is new clipboard text, also a copy of the text that the clipboard holds already
// (pasted, or copied just before): another program may have had the clipboard in between.
TEST(ViewTest, ACopyIsNewClipboardTextAndAPasteIsNot) {
    std::string copied;
    Program program;
    // Makes the check for a step that copies. The check runs after this lambda has returned, so it
    // holds `expected` and `step` by value and just the two long-lived variables by reference.
    const auto copiedIs = [&](const char* expected, const char* step) {
        return [&program, &copied, expected, step](const term::Screen&, const term::Cursor&,
                                                   const term::Layout&) {
            // Emptied so that the text of an earlier copy cannot satisfy the comparison.
            copied.clear();
            EXPECT_TRUE(program.Front().Output().NewClipboardText(&copied)) << step;
            EXPECT_EQ(expected, copied) << step;
            // Asking takes the news away: the second call has nothing new to report until the next
            // copy.
            EXPECT_FALSE(program.Front().Output().NewClipboardText(&copied)) << "seen already";
        };
    };
    program.Run({{Keys("255\x1b[1;2H\x1b[2;5~"), copiedIs("255", "a copy")},
                 {Keys("\x1b[200~17\x1b[201~"),
                  [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
                      // The copy left 255 selected, so the paste replaces it. The pasted text is
                      // in the field then, but it does not count as new clipboard text.
                      EXPECT_NE(-1, Find(screen, "[17 ").first);
                      EXPECT_FALSE(program.Front().Output().NewClipboardText(&copied)) << "a paste";
                  }},
                 {Keys("\x1b[1;2H\x1b[2;5~"), copiedIs("17", "a copy of the pasted text")},
                 {Keys("\x1b[2;5~"), copiedIs("17", "the same copy again")}});
}

TEST(HelpTest, ThePageAsText) {
    // A small page with one of each: the title and the style must not show, &amp; becomes a plain
    // sign, and the line break with its blanks becomes one blank. The heading is underlined to its
    // length, and column B begins two blanks after the widest cell of column A.
    const std::string html = "<html><head><title>T</title><style>p { x }</style></head><body>"
                             "<h1>Vantrel</h1><p>One &amp; two\n   three.</p>"
                             "<table><tr><th>A</th><th>B</th></tr>"
                             "<tr><td>long cell</td><td>x</td></tr></table>"
                             "<ul><li>item</li></ul></body></html>";
    EXPECT_EQ("Vantrel\n=======\n\nOne & two three.\n\n  A          B\n  long cell  x\n"
              "  - item\n",
              term::PageText(html, 72));
}

// Every line within the width, tables included, and every word whole: the words of a narrow
// page are those of a wide one, in the same order.
TEST(HelpTest, ThePageFitsTheTerminalWithNoWordCut) {
    auto words = [](const std::string& text) {
        std::vector<std::string> all;
        std::string word;
        // The blank added at the end makes the last word end like the others.
        for (char c : text + " ") {
            if (c == ' ' || c == '\n') {
                // Runs of = and - are no words of the page: they are the lines under headings and
                // the dashes of lists.
                if (!word.empty() && word.find_first_not_of("=-") != std::string::npos) {
                    all.push_back(word);
                }
                word.clear();
            } else {
                word += c;
            }
        }
        return all;
    };
    const std::string html = term::BuiltInPage("Home.html");
    const std::string wide = term::PageText(html, 1000);
    for (int width : {40, 60, 79, 100}) {
        const std::string page = term::PageText(html, width);
        for (size_t at = 0, end; at < page.size(); at = end + 1) {
            // The page has to end with a newline. Without one, find would give npos, end + 1 would
            // wrap to 0 and the loop would begin again.
            end = page.find('\n', at);
            EXPECT_LE(static_cast<int>(end - at), width) << page.substr(at, end - at);
        }
        if (width >= 60) {
            // Narrower, a table's cells are filled onto more lines, so only their order within
            // a row changes; outside the tables the words keep their order.
            std::vector<std::string> a = words(page);
            // Both lists are sorted, so this compares which words there are and how often. A word
            // cut in two or lost at a narrow width makes them differ.
            std::vector<std::string> b = words(wide);
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(b, a) << "at " << width;
        }
    }
}

TEST(HelpTest, TheHelpArgumentAndTheBuiltInPage) {
    // The file ends at the "::" and the topic begins after the slash; neither separator is kept.
    // An argument without them has an empty topic.
    const term::HelpTopic topic = term::SplitHelpArgument("/opt/v/vnhelp.chm::/Home.html");
    EXPECT_EQ("/opt/v/vnhelp.chm", topic.file);
    EXPECT_EQ("Home.html", topic.topic);
    EXPECT_EQ("", term::SplitHelpArgument("vnhelp.chm").topic);
    EXPECT_NE(std::string::npos, term::BuiltInPage("Home.html").find("<h1>" VANTREL_TITLE "</h1>"));
    // A name that is not built in gives an empty page, not an error.
    EXPECT_EQ("", term::BuiltInPage("Other.html"));
}

} // namespace

namespace {

TEST(FrontEndTest, TheClipboardSequenceCarriesTheTextInBase64) {
    // Texts of one, two and three bytes cover the two forms of padding and none. An empty text
    // still makes a complete sequence with nothing in it.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""}, {"2", "Mg=="}, {"25", "MjU="}, {"255", "MjU1"}, {"-0000FFFB", "LTAwMDBGRkZC"}};
    for (const auto& c : cases) {
        for (bool unicode : {false, true}) {
            EXPECT_EQ(std::string("\x1b]52;c;") + c.encoded + "\a",
                      term::ClipboardSequence(c.text, unicode));
        }
    }
}

// The program's text goes to the terminal's clipboard and title as the window shows it: no byte
// of it can end the sequence or start another.
TEST(FrontEndTest, TheCopyAndTheTitleCarryTheTextAsShown) {
    const struct {
        // A std::string and not a C string, as one text contains a zero byte, which needs the
        // length of 6 to be kept.
        std::string text;
        bool unicode;
        // One character for each byte: C2 9D gives two signs, as the program's text is not read as
        // UTF-8. Where the terminal does not take UTF-8, controls and bytes from 0x80 up become
        // question marks.
        std::string shown;
    } cases[] = {
        {VANTREL_TITLE " - <Overflow>", false, VANTREL_TITLE " - <Overflow>"},
        {VANTREL_TITLE " - <Overflow>", true, VANTREL_TITLE " - <Overflow>"},
        {"\x1b]52;c;UFdORUQ=\a1", false, "?]52;c;UFdORUQ=?1"},
        {"\x1b]52;c;UFdORUQ=\a1", true, "\u241b]52;c;UFdORUQ=\u24071"},
        {"\x9c\x9b"
         "2J\xc2\x9d",
         false, "??2J??"},
        {"\x9c\x9b"
         "2J\xc2\x9d",
         true,
         "\u0153\u203a"
         "2J\u00c2\ufffd"},
        {std::string("1\0"
                     "2\r\n\x7f",
                     6),
         true,
         "1\u2400"
         "2\u240d\u240a\u2421"},
    };
    for (const auto& c : cases) {
        const std::string copy = term::ClipboardSequence(c.text, c.unicode);
        // Checked first because the next line cuts off these seven bytes unseen.
        ASSERT_EQ(0u, copy.find("\x1b]52;c;"));
        EXPECT_EQ(c.shown, FromBase64(copy.substr(7))) << testing::PrintToString(c.text);
        // The title is sent as plain text, not in base64, so a BEL left in it would end the
        // sequence early and the rest would be printed or obeyed.
        EXPECT_EQ("\x1b]2;" + c.shown + "\a", term::TitleSequence(c.text, c.unicode))
            << testing::PrintToString(c.text);
    }
}

TEST(FrontEndTest, TheSizeNoticeFitsInOneLine) {
    // Down to a single column. Below five columns only the length and the single line are asked
    // for; from five on the needed width must be readable.
    for (int columns = 1; columns <= 100; ++columns) {
        const std::string notice = term::SizeNotice(49, 19, columns, 5);
        EXPECT_LE(static_cast<int>(notice.size()), columns);
        EXPECT_EQ(std::string::npos, notice.find('\n'));
        if (columns >= 5) {
            EXPECT_NE(std::string::npos, notice.find("49")) << columns;
        }
    }
    // Ten characters for ten columns: the notice may fill the line to its last cell.
    EXPECT_EQ("Need 49x19", term::SizeNotice(49, 19, 10, 5));
}

} // namespace

namespace {

TEST(ScreenTest, TheDifferenceMakesTheTerminalShowTheScreenWritingOnlyWhatChanged) {
    // Glyphs of one byte and of three, so that counting bytes instead of cells would put later
    // characters in the wrong place.
    const char* const glyphs[] = {" ", "a", "7", "[", "\u2500", "\u25bc"};
    const uint8_t attributes[] = {term::Plain, term::Bold, term::Dim | term::Underline,
                                  term::Reverse};
    // A fixed seed, so a failure comes back on the next run. The order in which the arguments of
    // Put are evaluated is up to the compiler, so the screens may differ between compilers; the
    // checks hold for any screens.
    std::mt19937 random(7);
    auto fill = [&](term::Screen& screen, int changes) {
        for (int i = 0; i < changes; ++i) {
            screen.Put(static_cast<int>(random() % static_cast<unsigned>(screen.Columns())),
                       static_cast<int>(random() % static_cast<unsigned>(screen.Rows())),
                       glyphs[random() % 6], attributes[random() % 4]);
        }
    };
    for (int round = 0; round < 200; ++round) {
        term::Screen shown(12, 5);
        fill(shown, 30);
        term::Screen next = shown;
        // Up to 19 changes, and in every twentieth round none at all; a change may also put back
        // what a cell already shows. In a round without changes no cell may be written.
        fill(next, round % 20);
        // The terminal begins with the old picture, so what the output leaves alone counts as well
        // as what it writes.
        Emulator terminal(shown);
        const std::string out = next.Difference(shown);
        ASSERT_TRUE(terminal.Apply(out)) << testing::PrintToString(out);
        EXPECT_TRUE(SameScreen(next, terminal.Shows())) << testing::PrintToString(out);
        EXPECT_EQ(term::Plain, terminal.Attributes()) << "attributes left on";
        for (int r = 0; r < next.Rows(); ++r) {
            for (int c = 0; c < next.Columns(); ++c) {
                // A written cell must differ between the two screens. With the comparison above,
                // this means that the changed cells are written and no others.
                EXPECT_FALSE(terminal.Written(c, r) && next.At(c, r) == shown.At(c, r))
                    << "an unchanged cell written at " << c << "," << r;
            }
        }
    }
    // Another size, in either direction or both: the whole screen is written anew over what
    // the terminal's resize left.
    const struct {
        int columns;
        int rows;
    } before[] = {{10, 4}, {12, 4}, {10, 5}};
    for (const auto& size : before) {
        term::Screen shown(size.columns, size.rows);
        fill(shown, 20);
        term::Screen next(12, 5);
        fill(next, 30);
        Emulator terminal(term::Screen(12, 5));
        // Stands for what a resize leaves behind. Seven letters in the top row also move the
        // cursor away from its start, so the output cannot count on either.
        terminal.Apply("garbage");
        ASSERT_TRUE(terminal.Apply(next.Difference(shown)));
        EXPECT_TRUE(SameScreen(next, terminal.Shows())) << size.columns << " x " << size.rows;
        // A screen compared with itself gives no output at all, not even a sequence that resets
        // the attributes.
        EXPECT_EQ("", next.Difference(next));
    }
}

TEST(ScreenTest, EachByteOfTheProgramsTextIsOnePrintableCell) {
    const struct {
        unsigned char byte;
        const char* unicode; // in a UTF-8 terminal
        const char* ascii;   // in any other
    } cases[] = {
        {'A', "A", "A"},
        {' ', " ", " "},
        {'~', "~", "~"},
        // Controls: the Control Pictures.
        {0x00, "\u2400", "?"},
        {0x07, "\u2407", "?"},
        {0x1b, "\u241b", "?"},
        {0x1f, "\u241f", "?"},
        {0x7f, "\u2421", "?"},
        // Windows-1252 from 0x80: its characters, and the replacement character where it has
        // none (where the C1 controls stand).
        {0x80, "\u20ac", "?"},
        {0x81, "\ufffd", "?"},
        {0x8d, "\ufffd", "?"},
        {0x8f, "\ufffd", "?"},
        {0x90, "\ufffd", "?"},
        {0x9b, "\u203a", "?"},
        {0x9d, "\ufffd", "?"},
        {0x9f, "\u0178", "?"},
        {0xa0, "\u00a0", "?"},
        {0xc2, "\u00c2", "?"},
        {0xe9, "\u00e9", "?"},
        {0xff, "\u00ff", "?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.unicode, term::GlyphOfByte(c.byte, true)) << int(c.byte);
        EXPECT_EQ(c.ascii, term::GlyphOfByte(c.byte, false)) << int(c.byte);
    }
    // The table above has chosen bytes; this loop holds for all 256 that each gives one character
    // a terminal prints.
    for (int byte = 0; byte < 256; ++byte) {
        for (bool unicode : {false, true}) {
            const std::string glyph = term::GlyphOfByte(static_cast<unsigned char>(byte), unicode);
            EXPECT_TRUE(OnePrintableCharacter(glyph)) << byte;
            // Outside UTF-8 the glyph must be a single byte from 0x20 to 0x7E, so the question
            // mark and plain ASCII pass and nothing else can.
            EXPECT_TRUE(unicode || (glyph.size() == 1 && glyph[0] >= 0x20 && glyph[0] < 0x7f))
                << byte;
        }
    }
}

TEST(ScreenTest, ACellHoldsOnlyAPrintableCharacter) {
    const struct {
        std::string glyph;
        // What the cell holds after the Put. Besides controls, "?" replaces two characters at
        // once, none, E2 94 with its third byte missing, the overlong C0 AF, the surrogate ED A0
        // 80, and F4 90 80 80, which is past the last code of Unicode.
        const char* cell;
    } cases[] = {
        {"a", "a"},
        {"\u2500", "\u2500"},
        {"\U0001F600", "\U0001F600"},
        {"\x1b", "?"},
        {"\x7f", "?"},
        {std::string(1, '\0'), "?"},
        {"\x9b", "?"},
        {"\xc2\x9b", "?"},
        {"\xc2\xa0", "\xc2\xa0"},
        {"ab", "?"},
        {"", "?"},
        {"\xe2\x94", "?"},
        {"\xc0\xaf", "?"},
        {"\xed\xa0\x80", "?"},
        {"\xf4\x90\x80\x80", "?"},
    };
    for (const auto& c : cases) {
        term::Screen screen(2, 1);
        screen.Put(1, 0, c.glyph);
        EXPECT_EQ(c.cell, screen.At(1, 0).glyph) << testing::PrintToString(c.glyph);
    }
    term::Screen screen(4, 1);
    // Write gives each byte a cell of its own: the ESC and the E9 become one question mark each.
    // The fourth cell stays blank and does not appear in Line, which leaves blanks at the end out.
    screen.Write(0, 0, "a\x1b\xe9");
    EXPECT_EQ("a??", screen.Line(0));
}

} // namespace
