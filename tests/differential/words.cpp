// Word breaks as the stand-in and the real program find them, and the record differences they
// explain.
#include "tests/differential/words.h"

#include <cstdlib>
#include <vector>

namespace differential {

namespace {

enum class Breaks {
    AtSpaces,     // Windows' documented default, the stand-in's
    LineBreaking, // Wine's
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether Wine's rule is known for every character of the text.
bool LineBreakingKnows(const std::string& text) {
    for (char c : text) {
        if (!IsLetter(c) && !IsDigit(c) && !IsSpace(c) && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// Whether a word starts at `i`, 0 < i < the length.
bool WordStartsAt(const std::string& text, size_t i, Breaks rule) {
    const char before = text[i - 1];
    const char at = text[i];
    if (IsSpace(at)) {
        return false;
    }
    if (rule == Breaks::AtSpaces) {
        return IsSpace(before);
    }
    // Line breaking: never before a full stop, even after a space; after spaces; before a hyphen
    // only after a space; after a hyphen only before a letter.
    if (at == '.') {
        return false;
    }
    if (IsSpace(before)) {
        return true;
    }
    return before == '-' && IsLetter(at);
}

// Where Ctrl+Right goes from `caret`: the next word start, or the end.
int NextStart(const std::string& text, int caret, Breaks rule) {
    for (size_t i = static_cast<size_t>(caret) + 1; i < text.size(); ++i) {
        if (WordStartsAt(text, i, rule)) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(text.size());
}

// Where Ctrl+Left goes from `caret`: the word start before it, or 0.
int PreviousStart(const std::string& text, int caret, Breaks rule) {
    for (size_t i = static_cast<size_t>(caret); i-- > 1;) {
        if (WordStartsAt(text, i, rule)) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The word a double click on character `at` selects on the stand-in, with its trailing spaces;
// a space belongs to the word before it, and a click at or past the end is on the last character.
void WordAt(const std::string& text, int at, int& start, int& end) {
    const int length = static_cast<int>(text.size());
    at = at < length ? at : length - 1;
    start = at;
    while (start > 0 && !WordStartsAt(text, static_cast<size_t>(start), Breaks::AtSpaces)) {
        --start;
    }
    end = NextStart(text, at, Breaks::AtSpaces);
}

// The word a double click selects under Wine, around the caret that its first press set (the
// character boundary nearest the pointer): from the word start before the caret, or 0, to the
// first word start at or after it, or the end. A caret on a word start selects the word before.
void WordAround(const std::string& text, int caret, int& start, int& end) {
    start = PreviousStart(text, caret, Breaks::LineBreaking);
    const bool onStart = caret > 0 && caret < static_cast<int>(text.size()) &&
                         WordStartsAt(text, static_cast<size_t>(caret), Breaks::LineBreaking);
    end = onStart ? caret : NextStart(text, caret, Breaks::LineBreaking);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The value of a line "key: value" of a record, or an empty text.
std::string Value(const std::string& record, const std::string& key) {
    for (const std::string& line : Lines(record)) {
        if (line.compare(0, key.size() + 2, key + ": ") == 0) {
            return line.substr(key.size() + 2);
        }
    }
    return std::string();
}

// A field's line of a record: `name: "text" start end`.
struct Field {
    bool found = false;
    std::string text;
    int start = 0;
    int end = 0;
};

Field FieldOf(const std::string& record, const std::string& name) {
    Field field;
    const std::string value = Value(record, name);
    const size_t close = value.rfind('"');
    if (value.size() < 2 || value[0] != '"' || close == 0 || close == std::string::npos) {
        return field;
    }
    field.text = value.substr(1, close - 1);
    char* rest = nullptr;
    field.start = static_cast<int>(std::strtol(value.c_str() + close + 1, &rest, 10));
    field.end = static_cast<int>(std::strtol(rest, nullptr, 10));
    field.found = true;
    return field;
}

// Whether a weight readout is one the program may show for this selection: the weight of its
// first character counted from the right, with that of the last one after "<-" for a selection
// of two or more; or "-", which the program shows in front of a minus sign and at a bare caret in
// overwrite mode.
bool WeightFits(const std::string& shown, const Field& field) {
    if (shown == "\"-\"") {
        return true;
    }
    const int length = static_cast<int>(field.text.size());
    const int end = field.end < length ? field.end : length;
    const int weight = length - field.start - 1;
    if (weight < 0) {
        return false;
    }
    std::string text = std::to_string(weight);
    if (end - field.start >= 2) {
        text += " <- " + std::to_string(length - end);
    }
    return shown == "\"" + text + "\"";
}

std::string Selection(const Field& field) {
    return std::to_string(field.start) + " " + std::to_string(field.end);
}

WordBreak Unexplained(const std::string& why) {
    WordBreak w;
    w.what = why;
    return w;
}

} // namespace

WordBreak ExplainWordBreak(const std::string& before, const std::string& action,
                           const std::string& host, const std::string& real) {
    std::vector<std::string> step;
    for (const std::string& line : Lines(action)) {
        if (line != "record" && !line.empty() && line[0] != '#') {
            step.push_back(line);
        }
    }
    if (step.size() != 1) {
        return Unexplained("not a word move or a double click");
    }
    const std::vector<std::string> words = [&] {
        std::vector<std::string> out;
        for (size_t at = 0; at < step[0].size();) {
            const size_t end = step[0].find(' ', at);
            out.push_back(step[0].substr(at, end - at));
            at = end == std::string::npos ? step[0].size() : end + 1;
        }
        return out;
    }();
    const bool right = step[0] == "press Ctrl+Right";
    const bool left = step[0] == "press Ctrl+Left";
    const bool doubleClick = words.size() == 4 && words[0] == "doubleclick" && words[2] == "at";
    if (!right && !left && !doubleClick) {
        return Unexplained("not a word move or a double click");
    }

    // Every line but the focused field's, the readout's and the caret's is the same.
    const std::string focus = Value(host, "focus");
    const std::vector<std::string> hostLines = Lines(host);
    const std::vector<std::string> realLines = Lines(real);
    if (hostLines.size() != realLines.size()) {
        return Unexplained("the records are not of the same form");
    }
    for (size_t i = 0; i < hostLines.size(); ++i) {
        if (hostLines[i] != realLines[i] &&
            hostLines[i].compare(0, focus.size() + 2, focus + ": ") != 0 &&
            hostLines[i].compare(0, 8, "weight: ") != 0 &&
            hostLines[i].compare(0, 7, "caret: ") != 0) {
            return Unexplained("they differ in \"" + hostLines[i] + "\"");
        }
    }
    const Field was = FieldOf(before, focus);
    const Field onHost = FieldOf(host, focus);
    const Field onReal = FieldOf(real, focus);
    if (!was.found || !onHost.found || !onReal.found) {
        return Unexplained("the focus is not in a value field");
    }
    if (onHost.text != onReal.text || onHost.text != was.text) {
        return Unexplained("the field's text changed");
    }
    if (!LineBreakingKnows(onHost.text)) {
        return Unexplained("Wine's word breaks are not known for \"" + onHost.text + "\"");
    }
    if (!WeightFits(Value(host, "weight"), onHost) || !WeightFits(Value(real, "weight"), onReal)) {
        return Unexplained("a weight readout does not follow from its selection");
    }
    const std::string& text = onHost.text;
    const std::string how = " in " + focus + " \"" + text + "\": the stand-in " +
                            Selection(onHost) + " (words at spaces, as Windows documents), " +
                            "the real program " + Selection(onReal) + " (Wine: line breaking)";

    WordBreak w;
    if (doubleClick) {
        if (words[1] != focus) {
            return Unexplained("the double click was not in the focused field");
        }
        // The pointer is on character `at`; the boundary nearest it is on either side.
        const int length = static_cast<int>(text.size());
        const int at = std::atoi(words[3].c_str());
        int hostStart = 0;
        int hostEnd = 0;
        WordAt(text, at, hostStart, hostEnd);
        bool realFits = false;
        for (int caret : {at, at + 1}) {
            int realStart = 0;
            int realEnd = 0;
            WordAround(text, caret < length ? caret : length, realStart, realEnd);
            realFits = realFits || (onReal.start == realStart && onReal.end == realEnd);
        }
        if (onHost.start != hostStart || onHost.end != hostEnd || !realFits) {
            return Unexplained("the selections are not the words of either rule");
        }
        w.explained = true;
        w.what = "double click" + how;
        w.replacement = "drag " + focus + " from " + std::to_string(onReal.start) + " to " +
                        std::to_string(onReal.end);
        return w;
    }

    // A word move starts from the selection's active end, which the record does not tell; it is
    // explained when one of the two ends explains both runs. In overwrite mode the program moves
    // the block itself, and no word move reaches the field.
    if (Value(before, "focus") != focus || Value(before, "mode") != "INS") {
        return Unexplained("no word move in a field in insert mode");
    }
    if (onHost.start != onHost.end || onReal.start != onReal.end) {
        return Unexplained("a word move left a selection");
    }
    int from = -1;
    int ends = 0;
    for (int caret : {was.start, was.end}) {
        const int hostTo = right ? NextStart(text, caret, Breaks::AtSpaces)
                                 : PreviousStart(text, caret, Breaks::AtSpaces);
        const int realTo = right ? NextStart(text, caret, Breaks::LineBreaking)
                                 : PreviousStart(text, caret, Breaks::LineBreaking);
        if (hostTo == onHost.start && realTo == onReal.start && caret != from) {
            from = caret;
            ++ends;
        }
    }
    if (ends == 0) {
        return Unexplained("the carets are not the word starts of either rule");
    }
    w.explained = true;
    w.what = step[0].substr(6) + how;
    if (ends == 1) {
        // Plain arrows in insert mode are the field's own: each moves the active end by one and
        // drops a selection, as the word move does; at an end of the text it stays.
        const int to = onReal.start;
        const int count = to > from ? to - from : from - to;
        const std::string key = to > from ? "Right" : to < from ? "Left" : right ? "Right" : "Left";
        w.replacement = "press";
        for (int i = 0; i < (count > 0 ? count : 1); ++i) {
            w.replacement += " " + key;
        }
    }
    return w;
}

} // namespace differential
