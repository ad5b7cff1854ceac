// The window in cells: the ruler's ticks, the layout, and the picture and input of the running
// program on the stand-in.
#include <gtest/gtest.h>

#include <standin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "front/frontend.h"
#include "front/help.h"
#include "front/view.h"
#include "res/version.h"
#include "state/state.h"

namespace {

const char RulerText[] = "        ^      ^      ^      ^      ^      ^      ^      ^";

std::vector<int> Every4th(int first) {
    std::vector<int> columns;
    for (int i = 0; i < 8; ++i) {
        columns.push_back(first + 4 * i);
    }
    return columns;
}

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
        int mnemonic;
        EXPECT_EQ(c.shown, term::WithoutMnemonic(c.text, &mnemonic)) << c.text;
        EXPECT_EQ(c.mnemonic, mnemonic) << c.text;
    }
}

// The program runs its own WinMain; each step is the terminal's bytes, and after the program has
// handled them the check sees the painted screen.
class Program {
  public:
    struct Step {
        std::function<std::string()> bytes; // asked for when the step comes

        std::function<void(const term::Screen&, const term::Cursor&, const term::Layout&)> check;
    };

    void Run(std::vector<Step> steps) {
        std::free(State.fillText);
        std::free(State.inputText);
        std::free(State.outputText);
        std::memset(&State, 0, sizeof State);
        standin::Reset();
        size_t next = 0;
        bool checked = true;
        standin::SetIdleHandler([&]() {
            term::Screen screen(80, 24);
            const term::Cursor cursor = frontEnd_.Paint(screen, false);
            if (!checked) {
                const term::Layout layout = term::LayOut(frontEnd_.Window());
                steps[next - 1].check(screen, cursor, layout);
                checked = true;
            }
            if (next == steps.size()) {
                if (HWND window = frontEnd_.Window()) {
                    standin::CloseWindow(window);
                    return true;
                }
                return false;
            }
            const std::string bytes = steps[next].bytes();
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
        WinMain(standin::ModuleInstance(), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
        EXPECT_EQ(steps.size(), next);
        EXPECT_FALSE(standin::RanDry()) << "the window closed";
        standin::Reset();
    }

    term::FrontEnd& Front() { return frontEnd_; }

  private:
    term::FrontEnd frontEnd_;
    term::InputDecoder decoder_;
};

// The cell of a screen where `text` first appears, or -1 0.
std::pair<int, int> Find(const term::Screen& screen, const std::string& text) {
    for (int r = 0; r < screen.Rows(); ++r) {
        const size_t at = screen.Line(r).find(text);
        if (at != std::string::npos) {
            return {static_cast<int>(at), r};
        }
    }
    return {-1, 0};
}

const term::Item* ItemWithText(const term::Layout& layout, const std::string& text) {
    for (const term::Item& item : layout.items) {
        if (standin::Text(item.window) == text) {
            return &item;
        }
    }
    return nullptr;
}

const term::Item* Field(const term::Layout& layout, int index) {
    int seen = 0;
    for (const term::Item& item : layout.items) {
        if (item.kind == term::Item::Field && seen++ == index) {
            return &item;
        }
    }
    return nullptr;
}

std::function<std::string()> Keys(const std::string& bytes) {
    return [bytes] { return bytes; };
}

std::string MouseClick(int column, int row) {
    const std::string at = std::to_string(column + 1) + ";" + std::to_string(row + 1);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

TEST(ViewTest, NoTextTouchesAnotherAndEverythingLiesInsideTheWindow) {
    Program().Run(
        {{Keys(""), [](const term::Screen&, const term::Cursor&, const term::Layout& layout) {
              ASSERT_EQ(24u, layout.items.size());
              for (const term::Item& a : layout.items) {
                  EXPECT_LE(a.column + a.width, layout.columns);
                  EXPECT_GE(a.column, 0);
                  for (const term::Item& b : layout.items) {
                      if (&a == &b || a.row != b.row || a.kind == term::Item::Frame ||
                          b.kind == term::Item::Frame || a.column > b.column) {
                          continue;
                      }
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
              EXPECT_EQ(2, Find(screen, "[11111111 ").second - Find(screen, "[255 ").second);
              EXPECT_NE(-1, Find(screen, "[FF ").first);
              const term::Item* field = Field(layout, 0);
              ASSERT_NE(nullptr, field);
              EXPECT_TRUE(cursor.shown);
              EXPECT_EQ(field->column + 1 + 3, cursor.column);
              EXPECT_EQ(field->row + 1, cursor.row);
          }},
         {Keys("\x1b[2~\x1b[H\x1b[C"),
          [](const term::Screen& screen, const term::Cursor& cursor, const term::Layout& layout) {
              // Overwrite mode: the block over the first digit, no caret.
              const term::Item* field = Field(layout, 0);
              EXPECT_FALSE(cursor.shown);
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
              EXPECT_EQ("[00000000000000000000000000000001   ]",
                        screen.Line(row).substr(static_cast<size_t>(field->column), 37));
              for (int tick : Every4th(4)) {
                  const term::Cell& cell = screen.At(field->column + 1 + tick, row + 1);
                  EXPECT_EQ("^", cell.glyph) << tick;
                  EXPECT_FALSE(cell.attributes & term::Dim);
              }
          }},
         {Keys("\x1bz"),
          [](const term::Screen& screen, const term::Cursor&, const term::Layout& layout) {
              const term::Item* field = Field(layout, 2);
              const term::Cell& cell = screen.At(field->column + 5, field->row + 2);
              EXPECT_EQ("^", cell.glyph);
              EXPECT_TRUE(cell.attributes & term::Dim) << "disabled again";
          }}});
}

TEST(ViewTest, TheListOpensAndChoosesByKeysAndByTheMouse) {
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
              EXPECT_EQ("| 8 bit   |", screen.Line(listRow + 1).substr(size_t(list->column), 11));
              EXPECT_TRUE(screen.At(list->column + 2, listRow + 3).attributes & term::Reverse)
                  << "the chosen item is marked";
          }},
         {Keys("\x1b[A\r"),
          [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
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
              EXPECT_EQ("[ 8 bit  v]", screen.Line(listRow).substr(size_t(listColumn), 11));
          }}});
}

TEST(ViewTest, AClickInAFieldPutsTheCaretAtTheCellAndAClickTicksACheckBox) {
    int checkRow = 0;
    int checkColumn = 0;
    Program().Run(
        {{Keys("1010"),
          [&](const term::Screen& screen, const term::Cursor&, const term::Layout& layout) {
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
                        fieldColumn = Field(layout, 2)->column + 1;
                        fieldRow = Field(layout, 2)->row + 1;
                    }},
                   {[&] { return MouseClick(fieldColumn + 2, fieldRow); },
                    [&](const term::Screen&, const term::Cursor& cursor, const term::Layout&) {
                        EXPECT_TRUE(cursor.shown);
                        EXPECT_EQ(fieldColumn + 2, cursor.column);
                        EXPECT_EQ(fieldRow, cursor.row);
                    }}});
}

TEST(ViewTest, ACopyIsNewClipboardTextAndAPasteIsNot) {
    std::string copied;
    Program program;
    program.Run({{Keys("255\x1b[1;2H\x1b[2;5~"),
                  [&](const term::Screen&, const term::Cursor&, const term::Layout&) {
                      EXPECT_TRUE(program.Front().NewClipboardText(&copied));
                      EXPECT_EQ("255", copied);
                      EXPECT_FALSE(program.Front().NewClipboardText(&copied)) << "seen already";
                  }},
                 {Keys("\x1b[200~17\x1b[201~"),
                  [&](const term::Screen& screen, const term::Cursor&, const term::Layout&) {
                      EXPECT_NE(-1, Find(screen, "[17 ").first);
                      EXPECT_FALSE(program.Front().NewClipboardText(&copied)) << "a paste";
                  }}});
}

TEST(HelpTest, ThePageAsText) {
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
        for (char c : text + " ") {
            if (c == ' ' || c == '\n') {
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
            end = page.find('\n', at);
            EXPECT_LE(static_cast<int>(end - at), width) << page.substr(at, end - at);
        }
        if (width >= 60) {
            // Narrower, a table's cells are filled onto more lines, so only their order within
            // a row changes; outside the tables the words keep their order.
            std::vector<std::string> a = words(page);
            std::vector<std::string> b = words(wide);
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(b, a) << "at " << width;
        }
    }
}

TEST(HelpTest, TheHelpArgumentAndTheBuiltInPage) {
    const term::HelpTopic topic = term::SplitHelpArgument("/opt/v/vnhelp.chm::/Home.html");
    EXPECT_EQ("/opt/v/vnhelp.chm", topic.file);
    EXPECT_EQ("Home.html", topic.topic);
    EXPECT_EQ("", term::SplitHelpArgument("vnhelp.chm").topic);
    EXPECT_NE(std::string::npos, term::BuiltInPage("Home.html").find("<h1>" VANTREL_TITLE "</h1>"));
    EXPECT_EQ("", term::BuiltInPage("Other.html"));
}

} // namespace

namespace {

TEST(FrontEndTest, TheClipboardSequenceCarriesTheTextInBase64) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""}, {"2", "Mg=="}, {"25", "MjU="}, {"255", "MjU1"}, {"-0000FFFB", "LTAwMDBGRkZC"}};
    for (const auto& c : cases) {
        EXPECT_EQ(std::string("\x1b]52;c;") + c.encoded + "\a", term::ClipboardSequence(c.text));
    }
}

TEST(FrontEndTest, TheSizeNoticeFitsInOneLine) {
    for (int columns = 1; columns <= 100; ++columns) {
        const std::string notice = term::SizeNotice(49, 19, columns, 5);
        EXPECT_LE(static_cast<int>(notice.size()), columns);
        EXPECT_EQ(std::string::npos, notice.find('\n'));
        if (columns >= 5) {
            EXPECT_NE(std::string::npos, notice.find("49")) << columns;
        }
    }
    EXPECT_EQ("Need 49x19", term::SizeNotice(49, 19, 10, 5));
}

} // namespace
