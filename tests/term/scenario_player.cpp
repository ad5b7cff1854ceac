// Plays the scenario files against vantrel-term in tmux, as a person at a terminal would: keys
// as the bytes a terminal sends for them, mouse reports for a click at a field's character,
// pastes through tmux's own bracketed paste, and every expectation read from what tmux shows (the
// screen with its attributes, the cursor, the title, the bells the program rang).
//
//   term_scenarios VANTREL-TERM SCENARIO-FOLDER KNOWN-GAPS [NAME...]
//
// Each step is followed by a marker that shows in the window without reaching the program: Ctrl+Z
// where there is no shell to return to puts a notice on the status line, which the next input
// clears; a pointer move with no button held is such an input. The notice shows once every byte
// sent before it has been read and handled, and the screen then is the step's outcome, so
// expectations are read once, never while the program may still be at work. KNOWN-GAPS names the
// steps that the terminal cannot show ("NAME.txt:LINE reason"): a story stops at its listed step
// when that step fails, and an entry whose step passes, or that the story never reaches, fails the
// run until it goes.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenario/scenario.h"

namespace {

// The notice that Ctrl+Z puts on the status line when the program leads its own session.
const char Marker[] = "No shell to return to";
// The pane's size in cells, given to tmux when the session is made. Menus, lists and fields are
// found by the columns and rows they are drawn at within it.
const int Columns = 100;
const int Rows = 30;
// The longest wait for the screen to show what a step leads to.
const auto Limit = std::chrono::seconds(20);

// ---- Processes -----------------------------------------------------------------------------

struct Result {
    // Stays -1 when the pipe cannot be made, and is -1 too when a signal ended the program; 127
    // means that it could not be started.
    int status = -1;
    std::string out;
};

// Runs a program with its arguments and takes what it writes to standard output.
Result Run(const std::vector<std::string>& argv) {
    Result result;
    int out[2];
    if (pipe(out) != 0) {
        return result;
    }
    const pid_t child = fork();
    if (child == 0) {
        // Standard output goes into the pipe and standard error to /dev/null, so complaints of the
        // program that runs do not mix with the player's own report.
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        // execvp wants an array of mutable pointers that ends in a null one. The casts are
        // harmless since the strings belong to argv, which lives until the exec replaces this
        // process.
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // _exit rather than exit: the child holds a copy of the parent's stdio buffers, and exit
        // would flush them a second time. 127 is the shell's status for a command that could not
        // be run.
        _exit(127);
    }
    // The parent has to let go of its own writing end, or read would wait for an end of file that
    // cannot come while that end is open.
    close(out[1]);
    char buffer[65536];
    // The output is drained before waitpid. The other way round, a child that writes more than the
    // pipe holds would block on its write while the parent waits for it to end.
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        result.out.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// False, with text untouched, when the file cannot be opened; an empty file is a success with
// empty text. The content is streamed to its end without asking for a size, which also suits files
// under /proc, whose size reads as 0.
bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Two digits and a space for each byte: ESC followed by '[' becomes "1b 5b ". The loop variable is
// unsigned so that a byte from 0x80 up does not turn into a negative index. Send splits the result
// at the spaces again.
std::string Hex(const std::string& bytes) {
    static const char Digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += Digits[c >> 4];
        out += Digits[c & 15];
        out += ' ';
    }
    return out;
}

// ---- What tmux shows -----------------------------------------------------------------------

const unsigned Bold = 1;
const unsigned Dim = 2;
const unsigned Underline = 4;
const unsigned Reverse = 8;

struct Cell {
    char glyph = ' ';
    unsigned attributes = 0;
};

// The pane as capture-pane -e gives it, one byte a cell (the program draws in ASCII in the C
// locale), with the cursor and the title.
struct Screen {
    // cells and lines describe the same rows: lines[r][c] is the glyph of cells[r][c]. A column
    // found by searching in lines can therefore be handed to At to read its attributes.
    std::vector<std::vector<Cell>> cells;
    std::vector<std::string> lines;
    // True once the program has ended and its status could be read; Look keeps it false while the
    // status is still unknown.
    bool dead = false;
    // The exit code, or 128 plus the signal's number for a program ended by a signal, as shells
    // count it: signal 9 gives 137.
    int exitStatus = -1;
    bool cursorShown = false;
    int cursorColumn = 0;
    int cursorRow = 0;
    std::string title;

    // The text has to stand within one row; one that wraps onto the next is not found.
    bool Shows(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // A place outside the captured rows has no attributes. Rows need not be of one length, so
    // callers may scan a range of columns without checking it against the row's end.
    unsigned At(int column, int row) const {
        if (row < 0 || row >= static_cast<int>(cells.size()) || column < 0 ||
            column >= static_cast<int>(cells[static_cast<size_t>(row)].size())) {
            return 0;
        }
        return cells[static_cast<size_t>(row)][static_cast<size_t>(column)].attributes;
    }
    // The first place of a text at or after a row: column and row, or false.
    bool Find(const std::string& text, int fromRow, int* column, int* row) const {
        // The two results are written on success alone, so callers must not read them after false.
        // The search goes row by row from the top, and the leftmost match in a row wins.
        for (int r = std::max(0, fromRow); r < static_cast<int>(lines.size()); ++r) {
            const size_t at = lines[static_cast<size_t>(r)].find(text);
            if (at != std::string::npos) {
                *column = static_cast<int>(at);
                *row = r;
                return true;
            }
        }
        return false;
    }
};

// Applies one SGR sequence to the attributes in force. No parameters at all means 0, as does an
// empty one between semicolons, so ESC [ m resets. "0;1;7" first clears, then adds Bold and
// Reverse.
void ReadSgr(const std::string& parameters, unsigned& attributes) {
    std::stringstream s(parameters.empty() ? "0" : parameters);
    std::string p;
    while (std::getline(s, p, ';')) {
        const int n = p.empty() ? 0 : std::atoi(p.c_str());
        switch (n) {
            case 0:
                attributes = 0;
                break;
            case 1:
                attributes |= Bold;
                break;
            case 2:
                attributes |= Dim;
                break;
            case 4:
                attributes |= Underline;
                break;
            case 7:
                attributes |= Reverse;
                break;
            case 22:
                // SGR has one code that ends both bold and dim, so the two go together.
                attributes &= ~(Bold | Dim);
                break;
            case 24:
                attributes &= ~Underline;
                break;
            case 27:
                attributes &= ~Reverse;
                break;
            default:
                break; // colours
        }
    }
}

void ReadCapture(const std::string& text, Screen& screen) {
    // Lives outside the loop because a sequence holds for the cells that follow it, over line ends
    // too, until another changes it. Resetting it at a newline would lose the attributes of a run
    // that goes on in the next row.
    unsigned attributes = 0;
    std::vector<Cell> row;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            // A control sequence runs to its final byte, which lies in 0x40 to 0x7E. The whole of
            // it is passed over so that none of its bytes becomes a cell and shifts the columns;
            // the ones ending in 'm' are applied as well.
            size_t end = i + 2;
            while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) {
                ++end;
            }
            if (end < text.size() && text[end] == 'm') {
                ReadSgr(text.substr(i + 2, end - i - 2), attributes);
            }
            // The loop's own increment then steps past the final byte. For a sequence cut off by
            // the end of the text, end is the text's size and the loop ends.
            i = end;
            continue;
        }
        if (c == '\n') {
            screen.cells.push_back(row);
            row.clear();
            continue;
        }
        row.push_back(Cell{c, attributes});
    }
    // A last row without a newline after it still counts; an empty rest adds no row.
    if (!row.empty()) {
        screen.cells.push_back(row);
    }
    for (const std::vector<Cell>& r : screen.cells) {
        std::string line;
        for (const Cell& cell : r) {
            line += cell.glyph;
        }
        screen.lines.push_back(line);
    }
}

// Strips blanks at both ends and nothing else: tabs and newlines stay. Text of blanks alone gives
// an empty string, and the early return for it keeps the lengths below from being worked out from
// npos.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The exit status of a process that has ended and is not yet reaped: the last field of its
// /proc stat line holds the status as waitpid would give it.
bool ZombieStatus(int pid, int* status) {
    std::string stat;
    if (pid <= 0 || !ReadWhole("/proc/" + std::to_string(pid) + "/stat", stat)) {
        return false;
    }
    // The process name stands in parentheses and may itself hold blanks or a ')', so the search is
    // for the last one. The state letter is two places on: in "812 (sh) Z 1" the parenthesis is at
    // 7 and the Z at 9.
    const size_t name = stat.rfind(')');
    if (name == std::string::npos || name + 2 >= stat.size() || stat[name + 2] != 'Z') {
        return false;
    }
    // The inner search steps back over the trailing newline, the outer one finds the blank before
    // the last field.
    const size_t last = stat.find_last_of(' ', stat.find_last_not_of(" \n"));
    // The number is a wait status and not an exit code: 256 is taken apart to exit code 1, and 9,
    // a death by signal 9, becomes 137.
    const int code = std::atoi(stat.c_str() + last + 1);
    *status = WIFEXITED(code) ? WEXITSTATUS(code) : 128 + WTERMSIG(code);
    return true;
}

// ---- The window as the terminal draws it -----------------------------------------------------

// A field: the row, the column of its first character, the cells it has and the text it shows.
struct Field {
    // The remaining members mean something only when this is set. Columns are screen columns
    // counted from 0, and first is the cell right after the '['.
    bool found = false;
    int row = 0;
    int first = 0;
    int capacity = 0;
    std::string text;
};

// A place on the screen: its row and columns [left, right).
struct Span {
    bool found = false;
    int row = 0;
    int left = 0;
    int right = 0;
    // right is one past the last cell, hence the minus 1: a span from 10 to 13 covers 10, 11 and
    // 12, and its middle is (10 + 13 - 1) / 2 = 11.
    int Middle() const { return (left + right - 1) / 2; }
};

struct Window {
    // 0 to 2 are the Unsigned group and 3 to 5 the Signed one, each as decimal, hexadecimal and
    // binary. The index is also used into scenario::FieldNames, so both orders have to stay the
    // same.
    Field fields[6];
    Span rulers[2]; // unsigned, signed: the row under the binary field
    // A check box is split into its mark, the three cells "[x]" that clicks aim at, and its label,
    // whose bold type tells the focus.
    Span zeroMark, zeroLabel, topmostMark, topmostLabel, help, format, weight, mode;
    std::string formatText;
    std::vector<std::string> listItems; // the opened Format list, top down
    int listRow = -1;                   // the row of its first item
    int listSelected = -1;
    std::string caption;
};

// The fields of a group: the "[...]" after a label's ':' in the rows from its frame's title
// down to its bottom edge, in reading order (decimal, hexadecimal, binary).
void ReadGroup(const Screen& s, const std::string& title, Field* fields, Span* ruler) {
    // Fills up to three entries of fields from the drawn screen and leaves everything as it was
    // when the group's title is not there. The dashes around the title tie the search to a frame's
    // edge, so the same word elsewhere in the window does not match.
    int column;
    int top;
    if (!s.Find("- " + title + " -", 0, &column, &top)) {
        return;
    }
    int found = 0;
    // The scan ends at the third field or at the last row of the screen, whichever comes first.
    for (int r = top + 1; r < static_cast<int>(s.lines.size()) && found < 3; ++r) {
        const std::string& line = s.lines[static_cast<size_t>(r)];
        for (size_t at = line.find(":["); at != std::string::npos && found < 3;
             at = line.find(":[", at + 1)) {
            const size_t end = line.find(']', at + 2);
            if (end == std::string::npos) {
                continue;
            }
            Field& f = fields[found++];
            f.found = true;
            f.row = r;
            // For ":[42  ]" with its colon at column 10, the bracket closes at 16: first is 12,
            // capacity is 16 - 12 = 4 and the text is "42".
            f.first = static_cast<int>(at) + 2;
            f.capacity = static_cast<int>(end) - f.first;
            const std::string inside = line.substr(at + 2, end - at - 2);
            const size_t last = inside.find_last_not_of(' ');
            // Blanks at the end are the unused cells of the field and go; blanks in front stay, so
            // that an index into the text is also the distance from the field's first cell.
            f.text = last == std::string::npos ? std::string() : inside.substr(0, last + 1);
        }
    }
    // The ruler is placed relative to the binary field, the third, so it is known only when all
    // three were found. It lies one row below and reaches one cell further on both sides, under
    // the brackets.
    if (found == 3) {
        const Field& bin = fields[2];
        *ruler = Span{true, bin.row + 1, bin.first - 1, bin.first + bin.capacity + 1};
    }
}

// The first place of the text from the top of the screen as a span, or a span not found.
Span Around(const Screen& s, const std::string& text) {
    int column;
    int row;
    if (!s.Find(text, 0, &column, &row)) {
        return Span{};
    }
    return Span{true, row, column, column + static_cast<int>(text.size())};
}

// Works out where everything is from one screen alone and keeps nothing between calls. A Window is
// out of date as soon as the screen is taken anew, so each step reads its own.
Window ReadWindow(const Screen& s) {
    Window w;
    if (!s.lines.empty()) {
        w.caption = Trimmed(s.lines[0]);
    }
    ReadGroup(s, "Unsigned", w.fields, &w.rulers[0]);
    ReadGroup(s, "Signed", w.fields + 3, &w.rulers[1]);
    // The three ways the mark may be drawn, tried in turn until one is found. The span covers mark
    // and label together until it is split below.
    for (const char* mark : {"[ ] Zero filling", "[x] Zero filling", "[-] Zero filling"}) {
        if (!w.zeroMark.found) {
            w.zeroMark = Around(s, mark);
        }
    }
    for (const char* mark : {"[ ] Topmost", "[x] Topmost", "[-] Topmost"}) {
        if (!w.topmostMark.found) {
            w.topmostMark = Around(s, mark);
        }
    }
    if (w.zeroMark.found) {
        // The label has to be taken before the mark is cut short, since it ends where the whole
        // span did. "[x] Topmost" at column 5 spans 5 to 16: the label becomes 9 to 16, and the
        // mark 5 to 8.
        w.zeroLabel = Span{true, w.zeroMark.row, w.zeroMark.left + 4, w.zeroMark.right};
        w.zeroMark.right = w.zeroMark.left + 3;
    }
    if (w.topmostMark.found) {
        w.topmostLabel = Span{true, w.topmostMark.row, w.topmostMark.left + 4, w.topmostMark.right};
        w.topmostMark.right = w.topmostMark.left + 3;
    }
    {
        int column;
        int row;
        if (s.Find("Help", 0, &column, &row)) {
            const std::string& line = s.lines[static_cast<size_t>(row)];
            // The button is the pair of brackets around the word: the nearest '[' to its left and
            // the nearest ']' to its right in the same row. Without both, help stays not found.
            const size_t open = line.rfind('[', static_cast<size_t>(column));
            const size_t close = line.find(']', static_cast<size_t>(column));
            if (open != std::string::npos && close != std::string::npos) {
                w.help = Span{true, row, static_cast<int>(open), static_cast<int>(close) + 1};
            }
        }
        if (s.Find("Format :[", 0, &column, &row)) {
            const std::string& line = s.lines[static_cast<size_t>(row)];
            // "Format :" is eight characters long, so this is the column of the opening bracket.
            const size_t open = static_cast<size_t>(column) + 8;
            const size_t close = line.find(']', open);
            if (close != std::string::npos) {
                w.format = Span{true, row, static_cast<int>(open), static_cast<int>(close) + 1};
                // "[ 16 bit v]": the text, then the arrow before the bracket.
                w.formatText = Trimmed(line.substr(open + 1, close - open - 2));
                // The opened list hangs directly below the box, its edges in the columns of the
                // box's brackets. The first row without a '|' in both columns ends it. With the
                // list closed this is the very next row, so listItems stays empty, which is how
                // Choose tells whether to open it.
                for (int r = row + 1; r < static_cast<int>(s.lines.size()); ++r) {
                    const std::string& item = s.lines[static_cast<size_t>(r)];
                    if (item.size() <= close || item[open] != '|' || item[close] != '|') {
                        break;
                    }
                    if (w.listRow < 0) {
                        w.listRow = r;
                    }
                    if (s.At(static_cast<int>(open) + 1, r) & Reverse) {
                        w.listSelected = static_cast<int>(w.listItems.size());
                    }
                    w.listItems.push_back(Trimmed(item.substr(open + 1, close - open - 1)));
                }
            }
        }
        // "Weight :    |   -    |      | INS |": the readout's box first, the mode's last.
        if (s.Find("Weight :", 0, &column, &row)) {
            const std::string& line = s.lines[static_cast<size_t>(row)];
            std::vector<size_t> bars;
            for (size_t at = line.find('|', static_cast<size_t>(column)); at != std::string::npos;
                 at = line.find('|', at + 1)) {
                bars.push_back(at);
            }
            // With three bars or more the two boxes are different ones. In a row with four, weight
            // lies between the first and second and mode between the third and fourth.
            if (bars.size() >= 3) {
                w.weight =
                    Span{true, row, static_cast<int>(bars[0]) + 1, static_cast<int>(bars[1])};
                w.mode = Span{true, row, static_cast<int>(bars[bars.size() - 2]) + 1,
                              static_cast<int>(bars.back())};
            }
        }
    }
    return w;
}

// What a span shows, without the blanks around it. A control that is missing yields a text of its
// own, so a comparison with it fails with a readable message.
std::string SpanText(const Screen& s, const Span& span) {
    if (!span.found) {
        return "(not drawn)";
    }
    const std::string& line = s.lines[static_cast<size_t>(span.row)];
    // substr throws for a start beyond the end of the string. A row that stops short of the span
    // shows nothing there.
    if (static_cast<size_t>(span.left) >= line.size()) {
        return std::string();
    }
    return Trimmed(
        line.substr(static_cast<size_t>(span.left), static_cast<size_t>(span.right - span.left)));
}

// Whether at least one cell of the span has the attribute. With a glyph given in only, other cells
// are passed over, so that a ruler can be judged by its '^' marks alone. A span that was not found
// runs from 0 to 0 and gives false before any row is touched.
bool AnyAttribute(const Screen& s, const Span& span, unsigned attribute, char only = 0) {
    for (int c = span.left; c < span.right; ++c) {
        const std::string& line = s.lines[static_cast<size_t>(span.row)];
        if (only != 0 && (static_cast<size_t>(c) >= line.size() || line[size_t(c)] != only)) {
            continue;
        }
        if (s.At(c, span.row) & attribute) {
            return true;
        }
    }
    return false;
}

// Whether a field shows the focus: the cursor in it, or its selection in reverse video.
bool FieldFocused(const Screen& s, const Field& f) {
    // The end is included: behind the last character of a full field the cursor stands on the
    // closing bracket, at first + capacity.
    if (s.cursorShown && s.cursorRow == f.row && s.cursorColumn >= f.first &&
        s.cursorColumn <= f.first + f.capacity) {
        return true;
    }
    return AnyAttribute(s, Span{true, f.row, f.first, f.first + f.capacity}, Reverse);
}

// Names the control that is drawn with the focus, in the words the scenarios use. Each kind shows
// it differently: fields by cursor or reverse video, the format box by reverse video, check boxes
// and the help button by bold type. The first match in this order is the answer.
std::string FocusShown(const Screen& s, const Window& w) {
    for (int i = 0; i < 6; ++i) {
        if (w.fields[i].found && FieldFocused(s, w.fields[i])) {
            return scenario::FieldNames[i];
        }
    }
    // The brackets and the arrow are left out. With "[ 16 bit v]" at column 20 the span is 20 to
    // 31, and cells 21 to 28 are looked at.
    if (w.format.found &&
        AnyAttribute(s, Span{true, w.format.row, w.format.left + 1, w.format.right - 2}, Reverse)) {
        return "format";
    }
    if (w.zeroLabel.found && AnyAttribute(s, w.zeroLabel, Bold)) {
        return "zero-filling";
    }
    if (w.topmostLabel.found && AnyAttribute(s, w.topmostLabel, Bold)) {
        return "topmost";
    }
    if (w.help.found && AnyAttribute(s, w.help, Bold)) {
        return "help";
    }
    // No control drawn with the focus: the window itself has it, as after the help viewer.
    return "window";
}

// The open menu as vantrel-term draws it: a frame whose top edge is a plain line (a group's
// carries its title) with an entry a row, a separator a line across. Each entry's label, "" for
// a separator, with the row it is on.
struct Menu {
    bool open = false;
    int left = 0;
    int right = 0; // the column of its right edge
    std::vector<std::pair<std::string, int>> entries;
};

// Finds the first frame from the top that passes for a menu and reads its rows. Without one the
// result has open false and no entries.
Menu ReadMenu(const Screen& s) {
    Menu m;
    for (int r = 0; r + 1 < static_cast<int>(s.lines.size()); ++r) {
        const std::string& line = s.lines[static_cast<size_t>(r)];
        const std::string& next = s.lines[static_cast<size_t>(r) + 1];
        for (size_t c = line.find("+-"); c != std::string::npos; c = line.find("+-", c + 1)) {
            // end is the first column after the run of dashes. It must be the other corner: in a
            // group's top edge the blank before the title stands there, so the frame is refused.
            // The '|' asked for below both corners rules out a bottom edge with something else
            // beneath it.
            const size_t end = line.find_first_not_of('-', c + 1);
            if (end == std::string::npos || line[end] != '+' || end >= next.size() ||
                next[c] != '|' || next[end] != '|') {
                continue;
            }
            m.open = true;
            m.left = static_cast<int>(c);
            m.right = static_cast<int>(end);
            for (int e = r + 1; e < static_cast<int>(s.lines.size()); ++e) {
                const std::string& row = s.lines[static_cast<size_t>(e)];
                // The bottom edge has a '+' in this column, which ends the entries.
                if (row.size() <= end || row[c] != '|') {
                    break;
                }
                const std::string inside = row.substr(c + 1, end - c - 1);
                // The label ends at the first pair of blanks, looked for from the second character
                // on so that the margin does not count. " Copy   C " is cut at 5 and trimmed to
                // "Copy". Without such a pair the whole row is the label.
                const std::string label = Trimmed(inside.substr(0, inside.find("  ", 1)));
                // A row of dashes alone is a separator and gets an empty label; the step that
                // clicks the menu's separator looks for exactly that.
                m.entries.emplace_back(
                    inside.find_first_not_of('-') == std::string::npos ? "" : label, e);
            }
            return m;
        }
    }
    return m;
}

// ---- Keys as a terminal sends them -----------------------------------------------------------

// xterm's bytes for a key: false for a key that a terminal has no bytes for.
bool KeyBytes(const scenario::Key& key, std::string& out) {
    // xterm's modifier parameter: 1, plus 1 for Shift, 2 for Alt and 4 for Control. Control with
    // Shift is 1 + 1 + 4 = 6. A key without modifiers has 1, which is left out of its sequence.
    const int parameter = 1 + (key.shift ? 1 : 0) + (key.alt ? 2 : 0) + (key.control ? 4 : 0);
    const std::string modifiers = parameter > 1 ? ";" + std::to_string(parameter) : "";
    // Keys that have no place for the parameter send Alt as an ESC in front of their bytes.
    const std::string alt = key.alt ? "\x1b" : "";
    const unsigned vk = key.virtualKey;
    struct Final {
        unsigned vk;
        char final;
    };
    // Virtual key codes with the final letter of their sequences. 0x25 alone gives ESC [ D; with
    // Control the parameter is 5 and the leading 1 is needed to hold its place: ESC [ 1 ; 5 D.
    static const Final Cursor[] = {{0x26, 'A'}, {0x28, 'B'}, {0x27, 'C'},
                                   {0x25, 'D'}, {0x24, 'H'}, {0x23, 'F'}};
    for (const Final& f : Cursor) {
        if (f.vk == vk) {
            out = parameter > 1 ? "\x1b[1" + modifiers + f.final : std::string("\x1b[") + f.final;
            return true;
        }
    }
    struct Tilde {
        unsigned vk;
        int number;
    };
    // These keys are told apart by a number before the '~': 0x2E alone gives ESC [ 3 ~, and with
    // Shift ESC [ 3 ; 2 ~.
    static const Tilde Editing[] = {{0x2D, 2}, {0x2E, 3}, {0x21, 5}, {0x22, 6}, {0x79, 21}};
    for (const Tilde& t : Editing) {
        if (t.vk == vk) {
            out = "\x1b[" + std::to_string(t.number) + modifiers + "~";
            return true;
        }
    }
    if (vk == 0x73) { // F4
        out = parameter > 1 ? "\x1b[1" + modifiers + "S" : "\x1bOS";
        return true;
    }
    if (vk == 0x09) {
        if (key.control) {
            return false;
        }
        out = alt + (key.shift ? "\x1b[Z" : "\t");
        return true;
    }
    if (vk == 0x0D || vk == 0x08) {
        // The bytes for these two keys have no room for Control or Shift. Sending the plain key
        // instead would play a different step, so the key is refused.
        if (key.control || key.shift) {
            return false;
        }
        out = alt + (vk == 0x0D ? "\r" : "\x7f");
        return true;
    }
    if (vk == 0x1B) {
        // A lone ESC is told from the Escape prefix of Alt only by a pause after it, which a
        // player cannot wait for: the unambiguous form of the fixterms keyboard protocol.
        out = "\x1b[27" + std::string(parameter > 1 ? modifiers : "") + "u";
        return true;
    }
    if (vk == 0x20) {
        // The NUL byte needs a string built with a length; made from the literal "\0" it would be
        // empty and nothing would be sent.
        out = alt + (key.control ? std::string(1, '\0') : " ");
        return true;
    }
    if (vk == 0x60 || vk == 0x61) { // the keypad's digits with Num Lock on
        if (key.control || key.shift) {
            return false;
        }
        out = alt + (vk == 0x60 ? "0" : "1");
        return true;
    }
    if (vk == 0xBD) {
        if (key.control) {
            return false;
        }
        out = alt + (key.shift ? "_" : "-");
        return true;
    }
    // For letters the virtual key code is the ASCII capital. Control gives the letter's place in
    // the alphabet, with or without Shift: A is 1 and Z is 26, the 0x1A that Settle sends as its
    // marker.
    if (vk >= 'A' && vk <= 'Z') {
        char c = static_cast<char>(key.shift ? vk : vk - 'A' + 'a');
        if (key.control) {
            c = static_cast<char>(vk - 'A' + 1);
        }
        out = alt + std::string(1, c);
        return true;
    }
    if (vk >= '0' && vk <= '9') {
        if (key.control) {
            return false;
        }
        // Indexed by the digit, in the order of a US keyboard: '3' with Shift is entry 3, '#'.
        static const char Shifted[] = ")!@#$%^&*(";
        out = alt + std::string(1, key.shift ? Shifted[vk - '0'] : static_cast<char>(vk));
        return true;
    }
    return false; // Apps, and the modifiers on their own
}

// ---- The list of what the terminal cannot show ------------------------------------------------

struct Gap {
    // The scenario's file name without ".txt". A list entry with several line numbers becomes
    // several of these with the same reason.
    std::string name;
    int line = 0;
    std::string reason;
    bool met = false;
};

// Reads the list, skipping empty lines and those that start with '#'. The first malformed line
// ends the reading with false and a message that names it; gaps may hold earlier entries by then,
// so the caller should not go on with them.
bool ReadGaps(const std::string& path, std::vector<Gap>& gaps, std::string& error) {
    std::string text;
    if (!ReadWhole(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#') {
            continue;
        }
        const size_t colon = trimmed.find(".txt:");
        const size_t space = trimmed.find(' ');
        // The first blank must come after the ".txt:", so a name cannot contain one.
        if (colon == std::string::npos || space == std::string::npos || space < colon) {
            error = path + ":" + std::to_string(number) + ": not \"NAME.txt:LINE reason\"";
            return false;
        }
        // ".txt:" has five characters. In "copy.txt:12,15 why" the colon variable is 4 and the
        // blank is at 14, so five characters from 9 on are taken, "12,15", which makes two gaps.
        std::string lines = trimmed.substr(colon + 5, space - colon - 5);
        std::stringstream list(lines);
        std::string one;
        while (std::getline(list, one, ',')) {
            Gap g;
            g.name = trimmed.substr(0, colon);
            g.line = std::atoi(one.c_str());
            g.reason = Trimmed(trimmed.substr(space + 1));
            // atoi gives 0 for something that is no number, and lines count from 1, so this
            // catches both. A gap without a reason is refused too.
            if (g.line <= 0 || g.reason.empty()) {
                error = path + ":" + std::to_string(number) + ": not \"NAME.txt:LINE reason\"";
                return false;
            }
            gaps.push_back(g);
        }
    }
    return true;
}

// ---- One story in tmux ---------------------------------------------------------------------

class Player {
  public:
    // The socket's name is made from the process id and the story's number, so that neither a
    // user's own tmux, nor another run, nor the story before shares a server with this one.
    Player(const std::string& program, const std::string& work, int number)
        : program_(program), work_(work),
          socket_("vantrel-term-scenarios-" + std::to_string(getpid()) + "-" +
                  std::to_string(number)) {}
    // Ends the server together with whatever still runs in the pane, however the story went.
    ~Player() { Tmux({"kill-server"}); }

    // Plays the story; returns the failures, each "NAME.txt:LINE: what".
    std::vector<std::pair<int, std::string>> Play(const scenario::Scenario& story) {
        // Pointers into the caller's story are kept for the failure messages, so the story must
        // outlive the player's use.
        story_ = &story;
        if (!Start()) {
            return failures_;
        }
        for (const scenario::Step& step : story.steps) {
            step_ = &step;
            const size_t before = failures_.size();
            // With the program gone, the exit status is the one thing left to ask for; every other
            // step fails without being tried.
            if (ended_ && !(step.verb == "expect" && step.words[0] == "exit")) {
                Fail("the program has ended");
            } else if (step.verb == "expect") {
                Expect(step);
            } else {
                Act(step);
            }
            // A failing step does not end the story by itself: later steps are still played, so
            // one run can report several failures. The caller's function decides, and it is asked
            // once for each step that added failures.
            if (failures_.size() > before && stopAt_(step.line)) {
                break;
            }
            // The screen can no longer be relied on as the outcome of a step, so playing on would
            // report nothing but consequences.
            if (broken_) {
                break;
            }
        }
        return failures_;
    }

    // Asked after each failing step: whether the story stops there.
    std::function<bool(int)> stopAt_;

  private:
    std::vector<std::string> Command(const std::vector<std::string>& args) const {
        // The player's own socket and an empty configuration, so that a user's key bindings and
        // options cannot change what the pane does.
        std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    Result Tmux(const std::vector<std::string>& args) const { return Run(Command(args)); }

    void Fail(const std::string& what) {
        failures_.emplace_back(step_ ? step_->line : 0,
                               story_->name + ".txt:" + std::to_string(step_ ? step_->line : 0) +
                                   ": " + what);
    }

    void Broken(const std::string& what) {
        Fail(what + "\n" + Picture());
        broken_ = true;
    }

    // The state of the pane is asked for anew, while the rows are those of the last look, the ones
    // the failure was judged by.
    std::string Picture() const {
        const Result state = Tmux({"display-message", "-p", "-t", "vt",
                                   "pane #{pane_pid}: dead #{pane_dead}, status "
                                   "#{pane_dead_status}, signal #{pane_dead_signal}"});
        std::string out = Trimmed(state.out.substr(0, state.out.find('\n'))) + "\n---- screen";
        for (const std::string& line : shown_.lines) {
            out += "\n" + line;
        }
        return out + "\n----";
    }

    Screen Look() const {
        Screen s;
        // Capture and state are fetched by one tmux command line, parted by ";", so that screen
        // and cursor belong together as closely as they can. The state comes out as the last line,
        // after the screen's rows.
        const Result r =
            Tmux({"capture-pane", "-p", "-e", "-t", "vt", ";", "display-message", "-p", "-t", "vt",
                  "#{pane_dead}|#{pane_dead_status}|#{pane_dead_signal}|#{pane_pid}|#{cursor_flag}|"
                  "#{cursor_x}|"
                  "#{cursor_y}|#{pane_title}"});
        std::string text = r.out;
        // Without this the last newline would be the one behind the state line, and the state
        // would be taken for empty.
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        const size_t last = text.rfind('\n');
        const std::string state = last == std::string::npos ? text : text.substr(last + 1);
        ReadCapture(last == std::string::npos ? std::string() : text.substr(0, last + 1), s);
        std::vector<std::string> parts;
        size_t at = 0;
        // Seven values end in a bar and the title is whatever follows, last because it may contain
        // bars itself. With fewer bars tmux gave no usable answer: the screen is returned as not
        // dead, and a waiting caller looks again.
        for (int i = 0; i < 7; ++i) {
            const size_t bar = state.find('|', at);
            if (bar == std::string::npos) {
                return s;
            }
            parts.push_back(state.substr(at, bar - at));
            at = bar + 1;
        }
        s.dead = parts[0] == "1";
        if (!parts[1].empty()) {
            s.exitStatus = std::atoi(parts[1].c_str());
        } else if (!parts[2].empty()) {
            s.exitStatus = 128 + std::atoi(parts[2].c_str());
        } else if (s.dead) {
            // tmux sees the end of the pane's output before it has reaped the process, and
            // under load it may take long to: the status is the zombie's own meanwhile.
            s.dead = ZombieStatus(std::atoi(parts[3].c_str()), &s.exitStatus);
        }
        s.cursorShown = parts[4] == "1";
        s.cursorColumn = std::atoi(parts[5].c_str());
        s.cursorRow = std::atoi(parts[6].c_str());
        s.title = state.substr(at);
        return s;
    }

    // Looks at the pane until `done` holds, up to the limit.
    template <typename Done>
    bool WaitFor(Done done) {
        // The first look is taken at once; the pauses between the others double from 2 ms up to 50
        // ms, so quick answers cost little and slow ones do not keep the machine busy. The last
        // look stays in shown_ even when time runs out, for the picture in the failure message.
        const auto until = std::chrono::steady_clock::now() + Limit;
        auto pause = std::chrono::milliseconds(2);
        for (;;) {
            shown_ = Look();
            if (done(shown_)) {
                return true;
            }
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
        }
    }

    void Send(const std::string& bytes) {
        if (bytes.empty()) {
            return;
        }
        // With -H tmux takes the bytes as hexadecimal numbers and does not look for key names in
        // them. This also carries bytes such as NUL that no program argument can hold.
        std::vector<std::string> args = {"send-keys", "-t", "vt", "-H"};
        std::istringstream hex(Hex(bytes));
        std::string word;
        while (hex >> word) {
            args.push_back(word);
        }
        Tmux(args);
    }

    bool Start() {
        // A pager for the program to call: each page shown is copied to a file page.XXXXXX of its
        // own in the work folder, and the expectation on help counts those files.
        const std::string pager = work_ + "/pager";
        {
            // The braces close the file, so its content is written out before anything may run it.
            std::ofstream p(pager);
            p << "#!/bin/sh\ncat > \"$(mktemp '" << work_ << "/page.XXXXXX')\"\n";
        }
        chmod(pager.c_str(), 0755);
        // The pane first waits for the signal "go" and then turns into the program by exec.
        // Without the wait, the program could draw or even end before the options and the copy of
        // its output below are in place.
        const std::string command = "env LC_ALL=C PAGER=" + pager + " sh -c 'tmux -L " + socket_ +
                                    " wait-for go; exec \"$0\"' " + program_;
        Tmux({"new-session", "-d", "-s", "vt", "-x", std::to_string(Columns), "-y",
              std::to_string(Rows), command});
        // Keeps the pane after the program has ended, so that the last screen and the exit status
        // can still be read.
        Tmux({"set-option", "-w", "-t", "vt", "remain-on-exit", "on"});
        stream_ = work_ + "/stream";
        // Everything the program writes is appended to this file as raw bytes. The screen does not
        // show a bell, so ReadBells looks for them here.
        Tmux({"pipe-pane", "-O", "-t", "vt", "cat >> " + stream_});
        Tmux({"wait-for", "-S", "go"});
        // An end of the program also stops the wait, so a failed start is reported at once and not
        // after the full limit.
        if (!WaitFor([](const Screen& s) { return s.Shows("Unsigned") || s.dead; }) ||
            shown_.dead) {
            step_ = nullptr;
            Broken("the window never showed");
            return false;
        }
        return Settle();
    }

    // After the input sent so far, the marker: once it shows, the screen is the outcome of every
    // byte before it. Then the pointer moves with no button held, which clears it again.
    bool Settle() {
        // The byte of Ctrl+Z. It is counted because ReadBells waits until the copied output holds
        // as many notices as were sent.
        Send("\x1a");
        ++markers_;
        if (!WaitFor([](const Screen& s) { return s.Shows(Marker) || s.dead; })) {
            Broken("the window never answered the marker (Ctrl+Z)");
            return false;
        }
        // The end of the program is no failure here: a step may lead to it, and the following step
        // decides whether it was expected.
        if (shown_.dead) {
            ended_ = true;
            return true;
        }
        // Kept aside because the wait below overwrites shown_ with the screen after the clearing
        // move.
        const Screen outcome = shown_;
        ReadBells();
        // While a story holds the button, a move without a button would contradict it. A held move
        // at the last reported place is sent instead, which leaves the drag where it was.
        Send(buttonHeld_ ? Mouse(32, lastMouseColumn_, lastMouseRow_, true)
                         : Mouse(35, 0, 0, true));
        if (!WaitFor([](const Screen& s) { return !s.Shows(Marker) || s.dead; })) {
            Broken("the marker's notice never went");
            return false;
        }
        if (shown_.dead) {
            ended_ = true;
        }
        // What the next steps and expectations read is the screen before the clearing move.
        shown_ = outcome;
        return true;
    }

    // The bells of the program's output up to the last marker's notice, outside the title and
    // clipboard sequences (which end with BEL too).
    void ReadBells() {
        std::string stream;
        // Counts the notices in the copy and leaves the place of the last one in end, up to which
        // the bells are counted.
        auto markersIn = [&](size_t* end) {
            size_t count = 0;
            for (size_t at = stream.find(Marker); at != std::string::npos;
                 at = stream.find(Marker, at + 1)) {
                ++count;
                *end = at;
            }
            return count;
        };
        size_t end = 0;
        const auto until = std::chrono::steady_clock::now() + Limit;
        // The copy reaches the file through another process and may lag behind the screen, so it
        // is read again until the notice of the latest marker is in it.
        while (!(ReadWhole(stream_, stream) && markersIn(&end) >= markers_)) {
            if (std::chrono::steady_clock::now() > until) {
                Fail("tmux's copy of the output never showed the marker");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Counted from the beginning of the output each time, so bells_ is a running total for the
        // whole story.
        int bells = 0;
        for (size_t i = 0; i < end; ++i) {
            // ESC ] starts a sequence that ends with BEL or with ESC and a backslash. The inner
            // loop stops on the terminator and the outer increment passes it, so a BEL that closes
            // a title is not counted.
            if (stream[i] == '\x1b' && i + 1 < end && stream[i + 1] == ']') {
                while (i < end && stream[i] != '\a' &&
                       !(stream[i] == '\x1b' && i + 1 < end && stream[i + 1] == '\\')) {
                    ++i;
                }
            } else if (stream[i] == '\a') {
                ++bells;
            }
        }
        bells_ = bells;
    }

    std::string Mouse(int code, int column, int row, bool press) const {
        // Shift held adds 4 to the code of a button report. The move with no button, 35, is sent
        // without it.
        const int shift = shiftHeld_ && code != 35 ? 4 : 0;
        // An SGR mouse report: columns and rows count from 1 here, and a final M is a press or a
        // move, m a release. The left button pressed with Shift at column 9, row 4 is ESC [ < 4 ;
        // 10 ; 5 M.
        return "\x1b[<" + std::to_string(code + shift) + ";" + std::to_string(column + 1) + ";" +
               std::to_string(row + 1) + (press ? "M" : "m");
    }

    // The left button pressed at one cell, moved to another with it held, and let go there.
    std::string Drag(int fromColumn, int fromRow, int toColumn, int toRow) const {
        return Mouse(0, fromColumn, fromRow, true) + Mouse(32, toColumn, toRow, true) +
               Mouse(0, toColumn, toRow, false);
    }

    void Click(int column, int row) {
        Send(Mouse(0, column, row, true) + Mouse(0, column, row, false));
    }

    // The cell of a field's character position (past the text, its end).
    bool FieldCell(const std::string& name, const std::string& at, int* column, int* row) {
        const Window w = ReadWindow(shown_);
        for (int i = 0; i < 6; ++i) {
            if (name == scenario::FieldNames[i] && w.fields[i].found) {
                // A position beyond the text means the cell just after it: in "1010" position 9
                // becomes 4, so the cell is first + 4.
                const int position =
                    std::min(std::atoi(at.c_str()), static_cast<int>(w.fields[i].text.size()));
                *column = w.fields[i].first + position;
                *row = w.fields[i].row;
                return true;
            }
        }
        Fail("no field " + name + " drawn");
        return false;
    }

    // The cell that stands for a control's middle.
    bool ControlCell(const std::string& name, int* column, int* row) {
        const Window w = ReadWindow(shown_);
        for (int i = 0; i < 6; ++i) {
            if (name == scenario::FieldNames[i]) {
                const Field& f = w.fields[i];
                *column = f.first + f.capacity / 2;
                *row = f.row;
                return f.found;
            }
        }
        // The check boxes are aimed at by their marks, and the names are those that the scenarios
        // use for the controls.
        const std::map<std::string, Span> spans = {{"zero-filling", w.zeroMark},
                                                   {"topmost", w.topmostMark},
                                                   {"help", w.help},
                                                   {"format", w.format},
                                                   {"weight", w.weight},
                                                   {"mode", w.mode},
                                                   {"unsigned-ruler", w.rulers[0]},
                                                   {"signed-ruler", w.rulers[1]}};
        const auto it = spans.find(name);
        if (it == spans.end() || !it->second.found) {
            Fail("no control " + name + " drawn");
            return false;
        }
        *column = it->second.Middle();
        *row = it->second.row;
        return true;
    }

    void Act(const scenario::Step& step) {
        // Most verbs below just put together bytes and fall through to the shared end, which sends
        // them and waits for the outcome. The ones that return early have sent and settled by
        // themselves, have nothing to send, or have failed.
        const auto& w = step.words;
        std::string bytes;
        if (step.verb == "desktop") {
            Fail("a terminal has no desktop of a size in pixels to start the window on");
            return;
        } else if (step.verb == "type") {
            // Taken as unsigned so that bytes from 0x80 up count as large and are refused, not as
            // negative ones.
            for (unsigned char c : w[0]) {
                if (c < 0x20 || c >= 0x7F) {
                    Fail("the player types printable ASCII only");
                    return;
                }
            }
            bytes = w[0];
        } else if (step.verb == "press") {
            for (const std::string& word : w) {
                scenario::Key key;
                scenario::ParseKey(word, key);
                key.shift = key.shift || shiftHeld_;
                std::string one;
                if (!KeyBytes(key, one)) {
                    // The bytes are gathered first and sent after the loop, so a step with one
                    // impossible key sends none of its keys.
                    Fail("a terminal sends no bytes for " + word);
                    return;
                }
                bytes += one;
            }
        } else if (step.verb == "hold" || step.verb == "release") {
            // A terminal reports no key going down or up; Shift held shows only in the keys and
            // clicks that come with it.
            if (w[0] != "Shift") {
                Fail("a terminal reports no key held down, only the characters of its presses");
                return;
            }
            // Nothing is sent. The flag changes the bytes of later presses and mouse reports until
            // the release.
            shiftHeld_ = step.verb == "hold";
            return;
        } else if (step.verb == "paste") {
            scenario::Paste paste;
            std::string error;
            scenario::ReadPaste(step, paste, error);
            if (paste.fromMenu) {
                Fail("a terminal's paste puts its text on the window's clipboard and pastes it at "
                     "once: the clipboard cannot be filled alone for the menu's Paste");
                return;
            }
            Paste(paste.text);
        } else if (step.verb == "menu") {
            // A right click in the middle of the focused field, then the item's letter.
            const char key = scenario::MenuItemKey(w[0]);
            const Window window = ReadWindow(shown_);
            const std::string focus = FocusShown(shown_, window);
            int column;
            int row;
            if (key == 0 || !ControlCell(focus, &column, &row)) {
                Fail("no item " + w[0] + ", or no field with the focus");
                return;
            }
            Send(Mouse(2, column, row, true) + Mouse(2, column, row, false));
            // The menu must be open before its letter comes, or the field would take the letter as
            // typing.
            if (!Settle()) {
                return;
            }
            bytes = std::string(1, static_cast<char>(key - 'A' + 'a'));
        } else if (step.verb == "right-click") {
            int column;
            int row;
            // Three words name a field and, in the third, a character position; otherwise the
            // middle of the control is meant.
            if (!(w.size() == 3 ? FieldCell(w[0], w[2], &column, &row)
                                : ControlCell(w[0], &column, &row))) {
                return;
            }
            bytes = Mouse(2, column, row, true) + Mouse(2, column, row, false);
        } else if (step.verb == "click" && w.size() == 2 && w[0] == "menu") {
            const Menu menu = ReadMenu(shown_);
            const std::string label = w[1] == "separator" ? "" : w[1];
            const auto entry = std::find_if(
                menu.entries.begin(), menu.entries.end(),
                [&](const std::pair<std::string, int>& e) { return e.first == label; });
            if (entry == menu.entries.end()) {
                Fail("no menu item \"" + w[1] + "\" drawn\n" + Picture());
                return;
            }
            // Any column inside the frame would do, so the middle between the edges is taken; the
            // row tells the entries apart.
            Click((menu.left + menu.right) / 2, entry->second);
            Settle();
            return;
        } else if (step.verb == "click") {
            int column;
            int row;
            if (!(w.size() == 3 ? FieldCell(w[0], w[2], &column, &row)
                                : ControlCell(w[0], &column, &row))) {
                return;
            }
            Click(column, row);
        } else if (step.verb == "doubleclick" || step.verb == "tripleclick") {
            int column;
            int row;
            if (!FieldCell(w[0], w[2], &column, &row)) {
                return;
            }
            const int presses = step.verb == "doubleclick" ? 2 : 3;
            // All presses go out in one piece. A marker between them would put other input in the
            // middle of the series and break it up.
            for (int i = 0; i < presses; ++i) {
                bytes += Mouse(0, column, row, true) + Mouse(0, column, row, false);
            }
        } else if (step.verb == "drag") {
            int fromColumn;
            int toColumn;
            int row;
            if (!FieldCell(w[0], w[2], &fromColumn, &row) ||
                !FieldCell(w[0], w[4], &toColumn, &row)) {
                return;
            }
            bytes = Drag(fromColumn, row, toColumn, row);
        } else if (step.verb == "drag-across") {
            int fromColumn;
            int fromRow;
            int toColumn;
            int toRow;
            if (!FieldCell(w[0], w[1], &fromColumn, &fromRow) ||
                !FieldCell(w[2], w[3], &toColumn, &toRow)) {
                return;
            }
            bytes = Drag(fromColumn, fromRow, toColumn, toRow);
        } else if (step.verb == "mouse-down" || step.verb == "mouse-move" ||
                   step.verb == "mouse-up") {
            int column;
            int row;
            if (!FieldCell(w[0], w[2], &column, &row)) {
                return;
            }
            if (step.verb == "mouse-down") {
                bytes = Mouse(0, column, row, true);
                // From now until the release, Settle sends its clearing move as one with the
                // button held.
                buttonHeld_ = true;
            } else if (step.verb == "mouse-up") {
                bytes = Mouse(0, column, row, false);
                buttonHeld_ = false;
            } else {
                bytes = Mouse(buttonHeld_ ? 32 : 35, column, row, true);
            }
            // Settle repeats this place when it has to send a move during a drag.
            lastMouseColumn_ = column;
            lastMouseRow_ = row;
        } else if (step.verb == "choose") {
            Choose(step);
            return;
        } else if (step.verb == "close") {
            // The window's close box: Ctrl+Q closes the window as it does.
            Send("\x11");
            // No marker here: a program that has ended cannot answer one, so the end itself is
            // waited for.
            if (!WaitFor([](const Screen& s) { return s.dead; })) {
                Fail("the program did not end after Ctrl+Q");
            }
            ended_ = true;
            return;
        } else if (step.verb == "record") {
            return;
        } else {
            Fail("the player knows no step " + step.verb);
            return;
        }
        Send(bytes);
        Settle();
    }

    // The text on tmux's paste buffer, pasted into the pane as the terminal pastes: within the
    // bracketed paste markers, line breaks as they are.
    void Paste(const std::string& text) {
        // The text goes through a file, so its quotes, line breaks and other bytes need no
        // escaping on a command line. The braces close the file before tmux reads it.
        const std::string file = work_ + "/paste";
        {
            std::ofstream out(file, std::ios::binary);
            out << text;
        }
        Tmux({"load-buffer", "-b", "scenario", file});
        // -p adds the bracketed paste markers if the program has asked for them; -r keeps line
        // feeds, which tmux would otherwise turn into carriage returns.
        Tmux({"paste-buffer", "-p", "-r", "-b", "scenario", "-t", "vt"});
        Settle();
    }

    // A click on the box unless its list is open already, then one on the item in the list.
    void Choose(const scenario::Step& step) {
        if (step.words[0] != "format") {
            Fail("no list " + step.words[0]);
            return;
        }
        Window w = ReadWindow(shown_);
        if (w.listItems.empty()) {
            Click(w.format.Middle(), w.format.row);
            if (!Settle()) {
                return;
            }
            // The window has to be read again, since the items are known only from the screen with
            // the list open.
            w = ReadWindow(shown_);
        }
        for (size_t i = 0; i < w.listItems.size(); ++i) {
            if (w.listItems[i] == step.words[1]) {
                // The list has its edges in the box's columns, so the box's middle column hits the
                // item as well.
                Click(w.format.Middle(), w.listRow + static_cast<int>(i));
                Settle();
                return;
            }
        }
        Fail("the opened list shows no item \"" + step.words[1] + "\"\n" + Picture());
    }

    // Compares as text and exactly, numbers too: "07" is not "7". A difference is noted as a
    // failure and the step goes on, so one step can report several.
    void Compare(const std::string& what, const std::string& expected, const std::string& shown) {
        if (expected != shown) {
            Fail(what + ": expected \"" + expected + "\", shown \"" + shown + "\"");
        }
    }

    // Null means there is nothing to compare. For a field that is not drawn the failure has
    // already been noted, so callers just pass over it.
    const Field* FieldNamed(const Window& w, const std::string& name) {
        for (int i = 0; i < 6; ++i) {
            if (name == scenario::FieldNames[i]) {
                if (!w.fields[i].found) {
                    Fail("no field " + name + " drawn\n" + Picture());
                    return nullptr;
                }
                return &w.fields[i];
            }
        }
        return nullptr;
    }

    void Expect(const scenario::Step& step) {
        const auto& w = step.words;
        const std::string& what = w[0];
        const Screen& s = shown_;
        const Window window = ReadWindow(s);
        if (what == "exit") {
            if (!ended_ && !WaitFor([](const Screen& shown) { return shown.dead; })) {
                Fail("the program is still running");
                return;
            }
            // Read from shown_ after the wait, because the window read above may be from before
            // the program ended.
            Compare("exit code", w[1], std::to_string(shown_.exitStatus));
        } else if (what == "text" && w[1] == "format") {
            Compare("text of format", w[2], window.formatText);
        } else if (what == "text") {
            if (const Field* f = FieldNamed(window, w[1])) {
                Compare("text of " + w[1], w[2], f->text);
            }
        } else if (what == "fields") {
            for (int i = 0; i < 6; ++i) {
                if (const Field* f = FieldNamed(window, scenario::FieldNames[i])) {
                    // The first word is "fields", so the value for field i is word i + 1.
                    Compare(std::string("field ") + scenario::FieldNames[i],
                            w[static_cast<size_t>(i) + 1], f->text);
                }
            }
        } else if (what == "selection") {
            const Field* f = FieldNamed(window, w[1]);
            if (!f) {
                return;
            }
            if (!FieldFocused(s, *f)) {
                Fail("selection of " + w[1] +
                     ": the field has not the focus, and shows no "
                     "selection then");
                return;
            }
            int start = -1;
            int end = -1;
            // start is the first cell in reverse video and end one past the last, both counted
            // from the field's first cell: cells 1, 2 and 3 marked give "1 4".
            for (int c = f->first; c < f->first + f->capacity; ++c) {
                if (s.At(c, f->row) & Reverse) {
                    start = start < 0 ? c - f->first : start;
                    end = c - f->first + 1;
                }
            }
            // With nothing in reverse video the cursor stands for an empty selection at its place:
            // on the fourth cell it is "3 3".
            if (start < 0 && s.cursorShown) {
                start = end = s.cursorColumn - f->first;
            }
            Compare("selection of " + w[1], w[2] + " " + w[3],
                    start < 0 ? "neither a selection nor the cursor"
                              : std::to_string(start) + " " + std::to_string(end));
        } else if (what == "weight") {
            Compare(what, w[1], SpanText(s, window.weight));
        } else if (what == "mode") {
            Compare(what, w[1], SpanText(s, window.mode));
        } else if (what == "caption") {
            // The same words are checked twice: in the top row that the program draws, and in the
            // title it set on the terminal.
            Compare("caption", w[1], window.caption);
            Compare("terminal's title", w[1], s.title);
        } else if (what == "checked") {
            const Span mark = w[1] == "zero-filling" ? window.zeroMark : window.topmostMark;
            // Only "[x]" counts as checked; a blank mark and "[-]" both read as no.
            Compare("check mark of " + w[1], w[2],
                    !mark.found                  ? "(not drawn)"
                    : SpanText(s, mark) == "[x]" ? "yes"
                                                 : "no");
        } else if (what == "enabled") {
            if (w[1] != "unsigned-ruler" && w[1] != "signed-ruler") {
                Fail("the player reads the enabled state of the rulers only");
                return;
            }
            const Span ruler = window.rulers[w[1] == "signed-ruler" ? 1 : 0];
            // The state is told by whether the '^' marks are dim, so a ruler without marks cannot
            // be judged and fails rather than passing for enabled.
            if (!ruler.found || SpanText(s, ruler).find('^') == std::string::npos) {
                Fail(w[1] + ": no marks drawn");
                return;
            }
            Compare(w[1] + " enabled", w[2], AnyAttribute(s, ruler, Dim, '^') ? "no" : "yes");
        } else if (what == "focus") {
            Compare("focus", w[1], FocusShown(s, window));
        } else if (what == "caret") {
            Compare("caret (the terminal's cursor)", w[1], s.cursorShown ? "shown" : "hidden");
        } else if (what == "beeps") {
            // The bells rung since the last such expectation: with 5 in total and 3 seen before, 2
            // are compared. Updating the seen count makes the next one start from here.
            Compare("beeps (the terminal's bells)", w[1], std::to_string(bells_ - bellsSeen_));
            bellsSeen_ = bells_;
        } else if (what == "help") {
            const Result pages =
                Run({"sh", "-c", "ls '" + work_ + "' | grep -c '^page\\.' || true"});
            const int count = std::atoi(pages.out.c_str());
            // The files stay in the folder, so the new page is the difference from the count at
            // the last expectation.
            if (count - pagesSeen_ != 1) {
                Fail("expected one help page in the pager, saw " +
                     std::to_string(count - pagesSeen_));
            }
            pagesSeen_ = count;
        } else if (what == "responsive") {
            // The marker came back: the window answers. The time it took is not measured, and a
            // terminal shows no owner of the clipboard.
            std::printf("  %s.txt:%d: expect responsive: the window answered; the time and the "
                        "clipboard not checked in the terminal\n",
                        story_->name.c_str(), step.line);
        } else if (what == "menu") {
            Compare("menu", w[1], ReadMenu(s).open ? "open" : "closed");
        } else if (what == "topmost") {
            Fail("a terminal shows no window on top of others");
        } else if (what == "ruler-offset" || what == "centred" || what == "position") {
            Fail("the terminal has no pixel geometry for " + what);
        } else {
            Fail("the player knows no expectation " + what);
        }
    }

    const std::string program_;
    // The story's own folder: the pager script, the pages it saved, the copy of the output and the
    // text to paste.
    const std::string work_;
    const std::string socket_;
    std::string stream_;
    // Set by Play and not owned; step_ is null while the program is being started.
    const scenario::Scenario* story_ = nullptr;
    const scenario::Step* step_ = nullptr;
    std::vector<std::pair<int, std::string>> failures_;
    // The last look at the pane. After Settle it is the step's outcome, and expectations as well
    // as clicks take their places from it.
    Screen shown_;
    // How many markers were sent, which is how many notices the copied output must hold before its
    // bells are counted.
    size_t markers_ = 0;
    int bells_ = 0;
    int bellsSeen_ = 0;
    int pagesSeen_ = 0;
    bool shiftHeld_ = false;
    bool buttonHeld_ = false;
    int lastMouseColumn_ = 0;
    int lastMouseRow_ = 0;
    // The program has ended, so no more input is sent and only an expected exit status is still
    // looked at.
    bool ended_ = false;
    // The pane stopped answering as it should; Play gives up the story after the step that found
    // it.
    bool broken_ = false;
};

} // namespace

// Returns 0 when no scenario failed, 1 for a failure or a missing tmux, and 2 when the run cannot
// be set up: wrong arguments, no such program, an unreadable list or no work folder.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s VANTREL-TERM SCENARIO-FOLDER KNOWN-GAPS [NAME...]\n",
                     argv[0]);
        return 2;
    }
    if (Run({"tmux", "-V"}).status != 0) {
        std::printf("FAIL: tmux is missing: install Debian's package tmux\n");
        return 1;
    }
    // The program is started by a shell in the tmux pane, so it gets an absolute path that does
    // not depend on a current folder. realpath allocates the result, which is copied and freed.
    char* real = realpath(argv[1], nullptr);
    if (!real) {
        std::fprintf(stderr, "%s: no such program\n", argv[1]);
        return 2;
    }
    const std::string program = real;
    std::free(real);
    const std::string folder = argv[2];
    // Not changed in size once read: the loop below keeps a pointer to one of its elements and
    // compares addresses.
    std::vector<Gap> gaps;
    std::string error;
    if (!ReadGaps(argv[3], gaps, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // The scenarios asked for; an empty list means every one in the folder.
    std::vector<std::string> names(argv + 4, argv + argc);
    // An array and not a pointer to a literal, because mkdtemp writes the name it chose into it;
    // work then points into this array.
    char pattern[] = "/tmp/vantrel-term-scenarios.XXXXXX";
    const char* work = mkdtemp(pattern);
    if (!work) {
        std::perror("mkdtemp");
        return 2;
    }
    int passed = 0;
    int known = 0;
    int failed = 0;
    std::vector<std::string> files = scenario::ScenarioFiles(folder);
    // An entry for a scenario that does not exist would otherwise go unnoticed, since it matches
    // no story. This is checked for the whole list, whichever names were asked for.
    for (const Gap& g : gaps) {
        if (std::find(files.begin(), files.end(), folder + "/" + g.name + ".txt") == files.end()) {
            std::printf("FAIL known gap %s.txt:%d\n  %s has no %s.txt: remove the entry\n",
                        g.name.c_str(), g.line, folder.c_str(), g.name.c_str());
            ++failed;
        }
    }
    int number = 0;
    for (const std::string& path : files) {
        // The file name without its folder and without the four characters of ".txt":
        // "stories/copy.txt" becomes "copy".
        std::string name = path.substr(path.rfind('/') + 1);
        name = name.substr(0, name.size() - 4);
        if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            continue;
        }
        std::string text;
        scenario::Scenario story;
        if (!scenario::ReadFile(path, text) || !scenario::Parse(name, text, story, error)) {
            std::printf("FAIL %s\n  %s\n", name.c_str(), error.c_str());
            ++failed;
            continue;
        }
        // The number is counted up here for each story played, and gives it a folder and a tmux
        // socket of its own.
        const std::string dir = std::string(work) + "/" + std::to_string(++number);
        mkdir(dir.c_str(), 0700);
        Gap* stoppedAt = nullptr;
        std::vector<std::pair<int, std::string>> failures;
        {
            // The block ends the player, and with it the tmux server, before the results are
            // sorted and the next story starts.
            Player player(program, dir, number);
            // Remembers which entry stopped the story. A failure at a line that is not listed
            // gives false, and the story goes on.
            player.stopAt_ = [&](int line) {
                for (Gap& g : gaps) {
                    if (g.name == name && g.line == line) {
                        stoppedAt = &g;
                        return true;
                    }
                }
                return false;
            };
            failures = player.Play(story);
        }
        std::vector<std::string> unknown;
        for (const auto& f : failures) {
            // Failures of the step that the story stopped at are known, several of them too. Ones
            // from earlier steps are not covered by the entry and count as real.
            if (stoppedAt && f.first == stoppedAt->line) {
                std::printf("known: %s\n       (%s)\n", f.second.c_str(),
                            stoppedAt->reason.c_str());
            } else {
                unknown.push_back(f.second);
            }
        }
        if (stoppedAt) {
            stoppedAt->met = true;
        }
        // Any other entry for this story is out of date. With entries at 12 and 15, a stop at 12
        // reports 15 as lying after it; a stop at 15 means that 12 passed, and reports that one.
        for (const Gap& g : gaps) {
            if (g.name == name && &g != stoppedAt) {
                unknown.push_back(name + ".txt:" + std::to_string(g.line) + ": the known gap " +
                                  (stoppedAt && g.line > stoppedAt->line
                                       ? "lies after the one the story stops at"
                                       : "does not show any more") +
                                  " (" + g.reason + "): remove it from the list");
            }
        }
        // Unknown failures outweigh the gap: a story that stopped at a listed step but failed
        // elsewhere counts as failed.
        if (!unknown.empty()) {
            ++failed;
            std::printf("FAIL %s\n", name.c_str());
            for (const std::string& u : unknown) {
                std::printf("  %s\n", u.c_str());
            }
        } else if (stoppedAt) {
            ++known;
            std::printf("gap  %s, stopped at line %d\n", name.c_str(), stoppedAt->line);
        } else {
            ++passed;
            std::printf("ok   %s\n", name.c_str());
        }
        // Written out after each story, so that progress shows as it happens even when the output
        // goes to a file or a pipe.
        std::fflush(stdout);
    }
    // The folders of all stories go, failed ones included, so a failure has to be understood from
    // the report printed above.
    Run({"rm", "-rf", work});
    std::printf("%d scenarios passed, %d stopped at a known gap, %d failed\n", passed, known,
                failed);
    // Stories that stopped at a known gap are reported but do not fail the run.
    return failed ? 1 : 0;
}
