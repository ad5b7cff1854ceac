# Writes a C++ source that holds a help page's HTML as a string.
# Run as: cmake -DINPUT=<page.html> -DOUTPUT=<file.cpp> -DNAME=<variable> -P embed_page.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from ${INPUT}; do not edit.
namespace term {

extern const char ${NAME}[];
const char ${NAME}[] = {
    ${bytes}0x00};

} // namespace term
")
