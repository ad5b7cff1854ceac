# Puts the page together: the template with the version in place of its @VERSION@, and its
# style, its script, the module's script, the module's bytes in base64, the help page and the
# window's first picture (those two as the build folder holds them, with the version in) put in
# place of their markers, and the window's face in base64 in place of the style's @FACE@. None
# of the texts may close the element that holds it, and the window's picture holds no script.
# The script is its files (a list, in their order) one after another in one function, so that
# they share its names and leave none in the page's global scope. Each file begins with a comment
# for its reader (what it owns, what it uses of the others), up to its first empty line; the page
# has the file's folder and name in its place.
# Run as: cmake -DTEMPLATE= -DSTYLE= -DFACE= -DSCRIPT=FILE;FILE... -DMODULE= -DMODULE_BYTES=
#   -DHELP= -DWINDOW= -DVERSION= -DOUTPUT= -P assemble.cmake
cmake_minimum_required(VERSION 3.25)

# The text of `file` in `out`; it must not hold `closer` (in any case).
function(read_part file closer out)
    file(READ "${file}" text)
    string(TOLOWER "${text}" lower)
    string(FIND "${lower}" "${closer}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${file} holds ${closer}, which it must not have in the page")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(script "\"use strict\";\n\n(function () {\n")
foreach(file IN LISTS SCRIPT)
    read_part("${file}" "</script" text)
    string(REGEX MATCH "^(//[^\n]*\n)+\n" header "${text}")
    if(header STREQUAL "")
        message(FATAL_ERROR "${file} does not begin with its comment and an empty line")
    endif()
    string(LENGTH "${header}" length)
    string(SUBSTRING "${text}" ${length} -1 text)
    cmake_path(GET file FILENAME name)
    cmake_path(GET file PARENT_PATH folder)
    cmake_path(GET folder FILENAME folder)
    string(APPEND script "// ${folder}/${name}\n${text}\n")
endforeach()
string(APPEND script "})();\n")

file(READ "${TEMPLATE}" page)
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
foreach(part STYLE FACE SCRIPT MODULE HELP MODULE_BYTES WINDOW)
    if(part STREQUAL "SCRIPT")
        set(text "${script}")
    else()
        if(part STREQUAL "STYLE" OR part STREQUAL "FACE")
            set(closer "</style")
        elseif(part STREQUAL "WINDOW")
            set(closer "<script")
        else()
            set(closer "</script")
        endif()
        read_part("${${part}}" "${closer}" text)
    endif()
    string(REPLACE "@${part}@" "${text}" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")
