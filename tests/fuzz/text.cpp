// Strict UTF-8 and quoting, for the front ends' fuzz targets.
#include "tests/fuzz/text.h"

#include <cstdio>

namespace fuzz {

// `at` must lie inside `text`. The lead byte sets how many continuation bytes must follow and the
// least value that length may carry; `code` and `length` are written only on success.
bool DecodeUtf8(const std::string& text, size_t at, uint32_t* code, size_t* length) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t need;
    uint32_t value;
    uint32_t least;
    if (lead < 0x80) {
        *code = lead;
        *length = 1;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        value = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        value = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return false;
    }
    // The lead byte counts too: with `need` 2 and two bytes left, the sequence is cut.
    if (text.size() - at <= need) {
        return false;
    }
    for (size_t i = 1; i <= need; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[at + i]);
        if ((c & 0xC0) != 0x80) {
            return false;
        }
        value = value << 6 | (c & 0x3F);
    }
    // E0 80 AF decodes to 0x2F, below 0x800, so it is overlong; F4 90 80 80 gives 0x110000, past
    // the last code point.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    *code = value;
    *length = need + 1;
    return true;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // The limit counts input bytes, so 120 escaped ones still give 480 characters.
    for (size_t i = 0; i < text.size() && i < 120; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            // `c` is unsigned, so an escape is four characters and the terminator.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    out += text.size() > 120 ? "\"... (" + std::to_string(text.size()) + " bytes)" : "\"";
    return out;
}

} // namespace fuzz
