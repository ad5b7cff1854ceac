// A strict reader of JSON (RFC 8259) for the page's fuzz target: any text that is not JSON is
// refused with the reason, also what a lenient reader would take (a trailing comma, a raw
// control character in a string, a lone surrogate, a key given twice, text after the value).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace json {

struct Value {
    enum Type { Null, Bool, Number, String, Array, Object } type = Null;
    bool boolean = false;
    // A number: its value when it is an integer that a double holds exactly (no fraction, no
    // exponent, at most 2^53 in size), else `integer` is false.
    bool integer = false;
    int64_t number = 0;
    // A string: its code points, each as one byte when all are at most U+00FF (as the page
    // takes a text's characters for the platform's bytes), else `bytes` is false.
    std::u32string text;
    bool bytes = true;
    std::vector<Value> items;
    std::vector<std::pair<std::string, Value>> members; // names as bytes, like `text`

    // The member called `name`, or null.
    const Value* Member(const std::string& name) const;
    // The text as bytes (code points above U+00FF become '?', for messages).
    std::string Bytes() const;
};

// Reads `text` as one JSON value. Returns false with `error` (and the byte where it went wrong)
// when it is not one.
bool Parse(const std::string& text, Value* value, std::string* error);

} // namespace json
