// What a terminal makes of bytes, for the front ends' fuzz targets: strict UTF-8 and the control
// characters that a terminal acts on instead of showing them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// C0 (U+0000 to U+001F), DEL (U+007F) and C1 (U+0080 to U+009F).
inline bool IsControl(uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// The UTF-8 character at `at` of `text`: its code point and its length, or false when the bytes
// there are no well-formed character (a stray continuation byte, a cut or overlong sequence, a
// surrogate, beyond U+10FFFF).
bool DecodeUtf8(const std::string& text, size_t at, uint32_t* code, size_t* length);

// The text as C source writes it, cut to a readable length.
std::string Quoted(const std::string& text);

} // namespace fuzz
