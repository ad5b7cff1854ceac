# Puts the page together: the template with the version in place of its @VERSION@, and its
# style, its script, the module's script, the module's bytes in base64, the help page and the
# window's first picture (those two as the build folder holds them, with the version in) and its
# two icons in base64 put in place of their markers, and the window's face in base64 in place of
# the style's @FACE@. None of the texts may close the element that holds it (an icon, the
# attribute), and the window's picture holds no script.
# Then the service worker beside it: its template with the name of its cache in place of
# @CACHE@ (the version and a digest of the files it keeps, so that a new build makes a new
# worker) and the list of those files, the page's folder's OFFLINE, in place of @FILES@.
# The script is its files (a list, in their order) one after another in one function, so that
# they share its names and leave none in the page's global scope. Each file begins with a comment
# for its reader (what it owns, what it uses of the others), up to its first empty line; the page
# has the file's folder and name in its place.
# Run as: cmake -DTEMPLATE= -DSTYLE= -DFACE= -DSCRIPT=FILE;FILE... -DMODULE= -DMODULE_BYTES=
#   -DHELP= -DWINDOW= -DICON_16= -DICON_32= -DVERSION= -DOUTPUT= -DWORKER= -DWORKER_OUTPUT=
#   -DOFFLINE=NAME;NAME... -P assemble.cmake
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
foreach(part STYLE FACE SCRIPT MODULE HELP MODULE_BYTES WINDOW ICON_16 ICON_32)
    if(part STREQUAL "SCRIPT")
        set(text "${script}")
    else()
        if(part STREQUAL "STYLE" OR part STREQUAL "FACE")
            set(closer "</style")
        elseif(part STREQUAL "WINDOW")
            set(closer "<script")
        elseif(part MATCHES "^ICON_")
            set(closer "\"")
        else()
            set(closer "</script")
        endif()
        read_part("${${part}}" "${closer}" text)
    endif()
    string(REPLACE "@${part}@" "${text}" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")

cmake_path(GET OUTPUT PARENT_PATH folder)
set(digests "")
set(names "")
foreach(name IN LISTS OFFLINE)
    file(SHA256 "${folder}/${name}" digest)
    string(APPEND digests "${digest}")
    list(APPEND names "\"${name}\"")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 12 digest)
list(JOIN names ", " names)
file(READ "${WORKER}" worker)
string(REPLACE "@CACHE@" "vantrel-${VERSION}-${digest}" worker "${worker}")
string(REPLACE "@FILES@" "${names}" worker "${worker}")
file(WRITE "${WORKER_OUTPUT}" "${worker}")
