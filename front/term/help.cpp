// The help page as text: a small reader of the HTML that the help pages are written in.
#include "front/term/help.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace term {

// Turns simple HTML into wrapped plain text and scrolls it in a terminal. PageText cuts the page
// into text and tags and hands them in page order to a Reader, which gathers text until a block or
// table cell ends and then lays it out; Finish must come last to flush what is still held.
// HelpView keeps the resulting lines and makes them anew only when the screen's width changes. Its
// Key method just moves the top line, and Paint brings that back into range.
extern const char HomePageHtml[]; // generated from help/Home.html

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 may have.
std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Decodes in one pass, so "&amp;lt;" gives "&lt;" and not "<". An entity that is not known, or a
// numeric one outside 1 to 127, stays in the text as written.
std::string Decode(const std::string& text) {
    static const struct {
        const char* name;
        const char* text;
    } Entities[] = {{"lt", "<"},    {"gt", ">"},   {"amp", "&"},
                    {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
        // An ampersand with no semicolon at most 8 characters on is ordinary text, so a lone "&"
        // does not swallow the words up to some later semicolon.
        if (end == std::string::npos || end - i > 8) {
            out += text[i];
            continue;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        bool known = false;
        if (!name.empty() && name[0] == '#') {
            const long code = name.size() > 1 && (name[1] == 'x' || name[1] == 'X')
                                  ? std::strtol(name.c_str() + 2, nullptr, 16)
                                  : std::strtol(name.c_str() + 1, nullptr, 10);
            if (code > 0 && code < 128) {
                out += static_cast<char>(code);
                known = true;
            }
        }
        for (const auto& e : Entities) {
            if (name == e.name) {
                out += e.text;
                known = true;
            }
        }
        if (known) {
            i = end;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Runs of white space become one space.
std::string Collapse(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            continue;
        }
        if (space && !out.empty()) {
            out += ' ';
        }
        space = false;
        out += c;
    }
    if (space && !out.empty()) {
        out += ' ';
    }
    return out;
}

// Strips spaces only, which is enough after Collapse has turned all other white space into spaces.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Breaks text between words, taking single spaces between them as Collapse leaves them. With width
// 5, "aa bb cc" gives "aa bb" and "cc", since 2 + 1 + 2 still fits. A word longer than the width
// gets a line of its own, uncut. Each line ends in a newline, which the callers' splitting loops
// rely on; empty text gives no line.
std::string Fill(const std::string& text, int width) {
    std::string out;
    std::string line;
    size_t at = 0;
    const std::string words = Trim(text);
    while (at < words.size()) {
        size_t end = words.find(' ', at);
        if (end == std::string::npos) {
            end = words.size();
        }
        const std::string word = words.substr(at, end - at);
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    if (!line.empty()) {
        out += line + "\n";
    }
    return out;
}

// Holds the state between tags: text collects in inline_ and moves to out_ when a block ends, or
// to rows_ when a table cell does. Entities are decoded only then, so a decoded "<" is never taken
// for a tag.
class Reader {
  public:
    // The floor of 20 keeps the widths derived from it positive, such as the width_ - 4 of a list
    // item.
    explicit Reader(int width) : width_(std::max(20, width)) {}

    void Tag(const std::string& name, bool closing) {
        if (name == "head" || name == "style" || name == "script" || name == "title") {
            // A depth and not a flag, because a title sits inside the head: the two make 2, and
            // text counts again only at 0.
            hidden_ += closing ? -1 : 1;
            return;
        }
        if (name == "br") {
            inline_ += "\n";
            return;
        }
        if (name == "table") {
            // Puts out the text before the table as its own block, so it cannot run into the first
            // cell.
            EndBlock();
            if (closing) {
                EndTable();
            }
            inTable_ = !closing;
            return;
        }
        // Inside a table only rows and cells matter; a paragraph or list tag within a cell does
        // not end the cell's text.
        if (inTable_) {
            if (name == "tr" && !closing) {
                rows_.emplace_back();
            } else if ((name == "td" || name == "th") && closing && !rows_.empty()) {
                rows_.back().push_back(Trim(Collapse(Decode(inline_))));
                inline_.clear();
            } else if ((name == "td" || name == "th") && !closing) {
                // Drops what stood between the cells, usually the line breaks and indentation of
                // the source.
                inline_.clear();
            }
            return;
        }
        static const char* const Blocks[] = {"p",  "h1",   "h2",   "h3", "div", "ul", "ol",
                                             "li", "body", "html", "dl", "dt",  "dd"};
        for (const char* block : Blocks) {
            if (name == block) {
                // Must run before heading_ and item_ change, since the text gathered so far
                // belongs to the block before this tag.
                EndBlock();
                if (!closing) {
                    // Only names from Blocks get here, so the test matches just h1, h2 and h3, and
                    // keeps the digit for choosing the underline.
                    heading_ = name[0] == 'h' && name.size() == 2 ? name[1] : 0;
                    item_ = name == "li";
                }
                return;
            }
        }
    }

    void Text(const std::string& text) {
        if (hidden_ == 0) {
            inline_ += text;
        }
    }

    std::string Finish() {
        // A page may end without closing its last block or table; both calls do nothing when
        // nothing is held. The result then ends in exactly one newline, even for an empty page,
        // and Paint needs that to split it.
        EndBlock();
        EndTable();
        while (!out_.empty() && out_.back() == '\n') {
            out_.pop_back();
        }
        return out_ + "\n";
    }

  private:
    void Paragraph(const std::string& text) {
        // The text before already ends in a newline, so one more makes a blank line between
        // blocks.
        if (!out_.empty()) {
            out_ += "\n";
        }
        out_ += text;
    }

    void EndBlock() {
        const std::string text = Trim(Collapse(Decode(inline_)));
        inline_.clear();
        if (text.empty()) {
            return;
        }
        if (heading_) {
            Paragraph(text + "\n" + std::string(text.size(), heading_ == '1' ? '=' : '-') + "\n");
        } else if (item_) {
            // Four columns are kept for the "  - " mark or the matching indent of further lines.
            // Items are added without Paragraph, so a list has no blank lines between them.
            std::string filled = Fill(text, width_ - 4);
            std::string indented;
            bool first = true;
            size_t at = 0;
            while (at < filled.size()) {
                const size_t end = filled.find('\n', at);
                indented += (first ? "  - " : "    ") + filled.substr(at, end - at) + "\n";
                first = false;
                at = end + 1;
            }
            out_ += indented;
        } else {
            Paragraph(Fill(text, width_));
        }
        heading_ = 0;
    }

    // The columns take their widest cell; when the table is wider than the page, the widest
    // column gives way first, and a cell that no longer fits on one line is filled onto more,
    // between whole words.
    void EndTable() {
        if (rows_.empty()) {
            return;
        }
        std::vector<size_t> widths;
        for (const auto& row : rows_) {
            for (size_t i = 0; i < row.size(); ++i) {
                if (widths.size() <= i) {
                    widths.push_back(0);
                }
                widths[i] = std::max(widths[i], row[i].size());
            }
        }
        const size_t Indent = 2;
        const size_t Gap = 2;
        const size_t MinimumWidth = 8;
        // For a width of 40 and two columns, 40 - 2 - 2 leaves 36 for the cells. Widest cells of
        // 10 and 50 then become columns of 10 and 26, as only the wider one shrinks.
        const size_t room = static_cast<size_t>(width_) - Indent - Gap * (widths.size() - 1);
        for (;;) {
            size_t total = 0;
            size_t widest = 0;
            for (size_t i = 0; i < widths.size(); ++i) {
                total += widths[i];
                if (widths[i] > widths[widest]) {
                    widest = i;
                }
            }
            // Stops at the minimum even if the table is still too wide. Rows without cells leave
            // widths empty, but then total is 0 and the second test, which would index it, is not
            // reached.
            if (total <= room || widths[widest] <= MinimumWidth) {
                break;
            }
            --widths[widest];
        }
        std::string table;
        for (const auto& row : rows_) {
            std::vector<std::vector<std::string>> cells;
            size_t height = 0;
            for (size_t i = 0; i < row.size(); ++i) {
                std::vector<std::string> lines;
                const std::string filled = Fill(row[i], static_cast<int>(widths[i]));
                for (size_t at = 0; at < filled.size();) {
                    const size_t end = filled.find('\n', at);
                    lines.push_back(filled.substr(at, end - at));
                    at = end + 1;
                }
                height = std::max(height, lines.size());
                cells.push_back(lines);
            }
            for (size_t line = 0; line < height; ++line) {
                std::string text(Indent, ' ');
                for (size_t i = 0; i < cells.size(); ++i) {
                    const std::string part = line < cells[i].size() ? cells[i][line] : "";
                    text += part;
                    if (i + 1 < cells.size()) {
                        // Fill leaves a long word uncut, so a part can be wider than its column.
                        // The min keeps the unsigned subtraction from wrapping: a word of 11 in a
                        // column of 8 gets no padding, just the gap.
                        text +=
                            std::string(widths[i] - std::min(widths[i], part.size()) + Gap, ' ');
                    }
                }
                table += text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
            }
        }
        // Without this, Finish or the next table would put the same rows out again.
        rows_.clear();
        Paragraph(table);
    }

    int width_;
    int hidden_ = 0;
    bool inTable_ = false;
    char heading_ = 0;
    bool item_ = false;
    std::string inline_;
    std::string out_;
    std::vector<std::vector<std::string>> rows_;
};

} // namespace

// Splits at the first "::", which the single colon of a drive letter does not match. Leading
// slashes of either kind are dropped, so the topic has the bare form that BuiltInPage compares.
HelpTopic SplitHelpArgument(const std::string& argument) {
    const size_t split = argument.find("::");
    if (split == std::string::npos) {
        return HelpTopic{argument, std::string()};
    }
    std::string topic = argument.substr(split + 2);
    while (!topic.empty() && (topic[0] == '/' || topic[0] == '\\')) {
        topic.erase(0, 1);
    }
    return HelpTopic{argument.substr(0, split), topic};
}

std::string PageText(const std::string& html, int width) {
    Reader reader(width);
    size_t at = 0;
    while (at < html.size()) {
        const size_t open = html.find('<', at);
        reader.Text(html.substr(at, open == std::string::npos ? std::string::npos : open - at));
        if (open == std::string::npos) {
            break;
        }
        // Comments are skipped before tags are looked for, as they may hold ">" or whole tags. One
        // that is never closed hides the rest of the page.
        if (html.compare(open, 4, "<!--") == 0) {
            const size_t end = html.find("-->", open);
            at = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        const size_t close = html.find('>', open);
        if (close == std::string::npos) {
            break;
        }
        std::string tag = html.substr(open + 1, close - open - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        if (closing) {
            tag.erase(0, 1);
        }
        // Cuts off attributes and the slash of "br/"; the slash of a closing tag is already gone,
        // or the name would come out empty.
        const size_t nameEnd = tag.find_first_of(" \t\r\n/");
        reader.Tag(Lower(tag.substr(0, nameEnd)), closing);
        at = close + 1;
    }
    return reader.Finish();
}

// Moves top_ without checking its range, as only Paint knows the current line count and screen
// height. End, for example, sets it past the last line, and Paint pulls it back to show the last
// full page.
bool HelpView::Key(unsigned virtualKey) {
    // One row less than the view, so a line of the old page stays in sight after paging.
    const int page = std::max(1, rows_ - 1);
    switch (virtualKey) {
        case VK_UP:
            --top_;
            break;
        case VK_DOWN:
            ++top_;
            break;
        case VK_PRIOR:
            top_ -= page;
            break;
        case VK_NEXT:
        case VK_SPACE:
            top_ += page;
            break;
        case VK_HOME:
            top_ = 0;
            break;
        case VK_END:
            top_ = static_cast<int>(lines_.size());
            break;
        case VK_ESCAPE:
        case VK_RETURN:
        case 'Q':
            Close();
            return false;
        default:
            break;
    }
    return true;
}

void HelpView::Paint(Screen& screen) {
    // Open sets width_ to -1, which no screen has, so a new page is laid out at its first
    // painting.
    if (screen.Columns() != width_) {
        width_ = screen.Columns();
        lines_.clear();
        const std::string text = PageText(html_, width_ - 1);
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            lines_.push_back(text.substr(at, end - at));
            at = end + 1;
        }
    }
    rows_ = std::max(1, screen.Rows() - 1);
    const int count = static_cast<int>(lines_.size());
    // The max must be outermost: when the text is shorter than the view, count - rows_ is negative
    // and top_ has to be 0. With 100 lines and 23 text rows, top_ is at most 77.
    top_ = std::max(0, std::min(top_, count - rows_));
    for (int r = 0; r < screen.Rows(); ++r) {
        for (int c = 0; c < screen.Columns(); ++c) {
            screen.Put(c, r, " ");
        }
    }
    for (int r = 0; r < rows_ && top_ + r < count; ++r) {
        screen.Write(0, r, lines_[static_cast<size_t>(top_ + r)]);
    }
    const int last = std::min(count, top_ + rows_);
    std::string status = " Help: Up, Down, PgUp, PgDn scroll; q goes back to the window  " +
                         std::to_string(top_ + 1) + "-" + std::to_string(last) + " of " +
                         std::to_string(count) + " ";
    if (static_cast<int>(status.size()) > screen.Columns()) {
        status = " q: back " + std::to_string(top_ + 1) + "-" + std::to_string(last) + "/" +
                 std::to_string(count);
    }
    // Pads or cuts to the exact width, so the reversed bar spans the row and does not run past it.
    status.resize(static_cast<size_t>(screen.Columns()), ' ');
    // Written after the text, so on a screen of one row the status is what remains.
    screen.Write(0, screen.Rows() - 1, status, Reverse);
}

// Ignores the case of the topic. A HelpView opened with the empty result counts as not open.
std::string BuiltInPage(const std::string& topic) {
    if (Lower(topic) == "home.html") {
        return HomePageHtml;
    }
    return std::string();
}

} // namespace term
