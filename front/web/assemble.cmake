# Puts the page together: the template with the version in place of its @VERSION@, and its
# style, its script, the module's script, the module's bytes in base64, the help page and the
# window's first picture (those two as the build folder holds them, with the version in) put in
# place of their markers. None of the texts may close the element that holds it, and the window's
# picture holds no script.
# Run as: cmake -DTEMPLATE= -DSTYLE= -DSCRIPT= -DMODULE= -DMODULE_BYTES= -DHELP= -DWINDOW=
#   -DVERSION= -DOUTPUT= -P assemble.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${TEMPLATE}" page)
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
foreach(part STYLE SCRIPT MODULE HELP MODULE_BYTES WINDOW)
    file(READ "${${part}}" text)
    string(TOLOWER "${text}" lower)
    if(part STREQUAL "STYLE")
        set(closer "</style")
    elseif(part STREQUAL "WINDOW")
        set(closer "<script")
    else()
        set(closer "</script")
    endif()
    string(FIND "${lower}" "${closer}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${${part}} holds ${closer}, which it must not have in the page")
    endif()
    string(REPLACE "@${part}@" "${text}" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")
