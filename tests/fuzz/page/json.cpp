// A strict JSON reader: the grammar of RFC 8259 and nothing more.
#include "tests/fuzz/page/json.h"

namespace json {

namespace {

// Deep enough for any description; deeper text is refused rather than overflowing the stack.
const int MaxDepth = 64;
// From 2^53 up, neighbouring integers begin to share a double: 2^53 + 1 rounds to 2^53. A larger
// magnitude is therefore marked as no exact integer.
const int64_t LargestExact = int64_t(1) << 53;

// A recursive descent over one text. Each method starts at at_, moves it past what it has read and
// returns false once something is refused, and callers pass that false straight up. at_ and why_
// are never reset, so a Reader serves for a single document.
class Reader {
  public:
    explicit Reader(const std::string& text) : text_(text) {}

    // Element has already skipped the white space after the value, so anything left is surplus: "1
    // 2" is refused at byte 2. On failure at_ stays where reading stopped, which is the byte the
    // message names.
    bool Document(Value* value, std::string* error) {
        bool ok = Element(value, 0);
        if (ok && at_ != text_.size()) {
            ok = Refuse("text after the value");
        }
        if (!ok) {
            *error = why_ + " at byte " + std::to_string(at_);
        }
        return ok;
    }

  private:
    // Returns false in every case so that callers can refuse and return in one statement. The
    // first reason is kept.
    bool Refuse(const std::string& why) {
        if (why_.empty()) {
            why_ = why;
        }
        return false;
    }

    bool AtEnd() const { return at_ >= text_.size(); }
    // The '\0' at the end matches no token, so callers can compare without testing for the end
    // first. A real NUL byte in the text looks the same here, which is why StringAt asks AtEnd
    // instead.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

    void Space() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
            ++at_;
        }
    }

    // Skips white space on both sides, so that ObjectAt, ArrayAt and Document can look for a
    // comma, a bracket or the end directly afterwards.
    bool Element(Value* value, int depth) {
        Space();
        if (!ValueAt(value, depth)) {
            return false;
        }
        Space();
        return true;
    }

    // compare clips at the end of the text, so a word cut short, such as "tru", simply differs.
    // What follows the word is left to the caller: "truex" passes here and is refused at the x.
    bool Literal(const char* word) {
        const std::string w = word;
        if (text_.compare(at_, w.size(), w) != 0) {
            return Refuse("an unknown word");
        }
        at_ += w.size();
        return true;
    }

    // The first character alone settles the kind of value. The outermost value has depth 0, so 65
    // nested arrays are still read, and a value inside the 65th is refused. An empty rest falls
    // through to NumberAt, which reports "no value".
    bool ValueAt(Value* value, int depth) {
        if (depth > MaxDepth) {
            return Refuse("values nested too deep");
        }
        switch (Peek()) {
            case '{':
                return ObjectAt(value, depth);
            case '[':
                return ArrayAt(value, depth);
            case '"':
                value->type = Value::String;
                return StringAt(&value->text, &value->bytes);
            case 't':
                value->type = Value::Bool;
                value->boolean = true;
                return Literal("true");
            case 'f':
                value->type = Value::Bool;
                value->boolean = false;
                return Literal("false");
            case 'n':
                value->type = Value::Null;
                return Literal("null");
            default:
                return NumberAt(value);
        }
    }

    // A closing brace is accepted right after the opening one or after a member, but not after a
    // comma: there the loop starts again and demands a quote, which refuses a trailing comma.
    bool ObjectAt(Value* value, int depth) {
        value->type = Value::Object;
        ++at_;
        Space();
        if (Peek() == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            Space();
            if (Peek() != '"') {
                return Refuse("a member without a name");
            }
            std::u32string name;
            bool bytes = true;
            if (!StringAt(&name, &bytes)) {
                return false;
            }
            Value named;
            named.text = name;
            named.bytes = bytes;
            const std::string key = named.Bytes();
            for (const auto& member : value->members) {
                if (member.first == key) {
                    return Refuse("the member \"" + key + "\" given twice");
                }
            }
            Space();
            if (Peek() != ':') {
                return Refuse("a member without a colon");
            }
            ++at_;
            Value member;
            if (!Element(&member, depth + 1)) {
                return false;
            }
            value->members.emplace_back(key, member);
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            if (Peek() == '}') {
                ++at_;
                return true;
            }
            return Refuse("an object not closed");
        }
    }

    // After a comma the loop needs another Element, so in "[1,]" the bracket reaches NumberAt and
    // is refused as "no value".
    bool ArrayAt(Value* value, int depth) {
        value->type = Value::Array;
        ++at_;
        Space();
        if (Peek() == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            Value item;
            if (!Element(&item, depth + 1)) {
                return false;
            }
            value->items.push_back(item);
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            if (Peek() == ']') {
                ++at_;
                return true;
            }
            return Refuse("an array not closed");
        }
    }

    // Relies on at_ never exceeding the size, or the subtraction would wrap. Each digit shifts the
    // earlier ones up by four bits: "00e9" gives 0, 0, 0xE, then 0xE9.
    bool Hex4(uint32_t* unit) {
        if (text_.size() - at_ < 4) {
            return Refuse("a \\u escape cut short");
        }
        *unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return Refuse("a \\u escape with a character that is no hexadecimal digit");
            }
            *unit = *unit << 4 | static_cast<uint32_t>(digit);
        }
        return true;
    }

    // A character of a string after its backslash.
    bool Escape(uint32_t* code) {
        if (AtEnd()) {
            return Refuse("a string ends in a backslash");
        }
        const char c = text_[at_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                *code = static_cast<unsigned char>(c);
                return true;
            case 'b':
                *code = '\b';
                return true;
            case 'f':
                *code = '\f';
                return true;
            case 'n':
                *code = '\n';
                return true;
            case 'r':
                *code = '\r';
                return true;
            case 't':
                *code = '\t';
                return true;
            case 'u':
                break;
            default:
                return Refuse("an unknown escape");
        }
        uint32_t unit;
        if (!Hex4(&unit)) {
            return false;
        }
        // A low surrogate is only valid as the second half of a pair, which is read below, so one
        // met here stands alone.
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return Refuse("a lone low surrogate");
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            uint32_t low;
            if (text_.compare(at_, 2, "\\u") != 0) {
                return Refuse("a lone high surrogate");
            }
            at_ += 2;
            if (!Hex4(&low)) {
                return false;
            }
            if (low < 0xDC00 || low > 0xDFFF) {
                return Refuse("a high surrogate without its low one");
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        *code = unit;
        return true;
    }

    // Expects at_ on the opening quote, `text` empty and `bytes` true, as in a fresh Value.
    // Characters are appended, and `bytes` can only be cleared: one code point above U+00FF
    // settles it for the whole string.
    bool StringAt(std::u32string* text, bool* bytes) {
        ++at_;
        for (;;) {
            if (AtEnd()) {
                return Refuse("a string not closed");
            }
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            uint32_t code;
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) {
                return Refuse("a raw control character in a string");
            }
            if (c == '\\') {
                ++at_;
                if (!Escape(&code)) {
                    return false;
                }
            } else if (c < 0x80) {
                code = c;
                ++at_;
            } else if (!Utf8(&code)) {
                return false;
            }
            *bytes = *bytes && code <= 0xFF;
            text->push_back(code);
        }
    }

    bool Utf8(uint32_t* code) {
        const unsigned char lead = static_cast<unsigned char>(text_[at_]);
        const int need = lead >= 0xF0 && lead <= 0xF4   ? 3
                         : lead >= 0xE0 && lead <= 0xEF ? 2
                         : lead >= 0xC2 && lead <= 0xDF ? 1
                                                        : -1;
        // The lead byte and its `need` followers must all fit, hence <= and not <: with two
        // followers, three bytes must remain.
        if (need < 0 || text_.size() - at_ <= static_cast<size_t>(need)) {
            return Refuse("a byte that begins no UTF-8 character");
        }
        // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // followers. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t value = lead & (0x3F >> need);
        for (int i = 1; i <= need; ++i) {
            const unsigned char c = static_cast<unsigned char>(text_[at_ + static_cast<size_t>(i)]);
            if ((c & 0xC0) != 0x80) {
                return Refuse("a UTF-8 character cut short");
            }
            value = value << 6 | (c & 0x3F);
        }
        static const uint32_t Least[] = {0, 0x80, 0x800, 0x10000};
        // The ranges of the lead byte do not rule out everything: E0 80 80 would be an overlong 0,
        // ED A0 80 the surrogate 0xD800 and F4 90 80 80 the value 0x110000. at_ has not moved yet,
        // so the error names the lead byte.
        if (value < Least[need] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return Refuse("an overlong or impossible UTF-8 character");
        }
        at_ += static_cast<size_t>(need) + 1;
        *code = value;
        return true;
    }

    bool Digits() {
        const size_t start = at_;
        while (Peek() >= '0' && Peek() <= '9') {
            ++at_;
        }
        return at_ > start;
    }

    bool NumberAt(Value* value) {
        value->type = Value::Number;
        const size_t start = at_;
        if (Peek() == '-') {
            ++at_;
        }
        // After a leading zero no further digits are taken, so "01" leaves the 1 for the caller to
        // refuse.
        if (Peek() == '0') {
            ++at_;
        } else if (Peek() < '1' || Peek() > '9' || !Digits()) {
            return Refuse(at_ == start ? "no value" : "a minus sign without digits");
        }
        bool whole = true;
        if (Peek() == '.') {
            ++at_;
            whole = false;
            if (!Digits()) {
                return Refuse("a fraction without digits");
            }
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            whole = false;
            if (Peek() == '+' || Peek() == '-') {
                ++at_;
            }
            if (!Digits()) {
                return Refuse("an exponent without digits");
            }
        }
        value->integer = false;
        // Anything with a fraction or an exponent stays a non-integer, even 1.0 or 1e2.
        if (whole) {
            const std::string digits = text_.substr(start, at_ - start);
            const bool negative = digits[0] == '-';
            int64_t magnitude = 0;
            bool exact = true;
            // Stops at the first digit that takes the magnitude past 2^53, so it stays below about
            // 10^17 and cannot overflow. `number` then holds only the leading digits, so `integer`
            // must be read first.
            for (size_t i = negative ? 1 : 0; i < digits.size() && exact; ++i) {
                magnitude = magnitude * 10 + (digits[i] - '0');
                exact = magnitude <= LargestExact;
            }
            value->integer = exact;
            value->number = negative ? -magnitude : magnitude;
        }
        return true;
    }

    // Held by reference, so the text must outlive the Reader.
    const std::string& text_;
    size_t at_ = 0;
    std::string why_;
};

} // namespace

// The pointer leads into `members` and holds only while that vector is unchanged. A value that is
// no object has no members and gives null.
const Value* Value::Member(const std::string& name) const {
    for (const auto& member : members) {
        if (member.first == name) {
            return &member.second;
        }
    }
    return nullptr;
}

// This is one byte for each code point, not UTF-8: U+00E9 becomes the single byte 0xE9.
std::string Value::Bytes() const {
    std::string out;
    for (char32_t c : text) {
        out += c <= 0xFF ? static_cast<char>(c) : '?';
    }
    return out;
}

// Clears what `value` held before. After a failure it may be partly filled, and after a success
// `error` is left as it was.
bool Parse(const std::string& text, Value* value, std::string* error) {
    *value = Value();
    return Reader(text).Document(value, error);
}

} // namespace json
