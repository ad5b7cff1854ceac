# Puts the page together: the template with its style, its script, the module's script, the
# module's bytes in base64 and the help page put in place of their markers. None of them may close
# the element that holds it.
# Run as: cmake -DTEMPLATE= -DSTYLE= -DSCRIPT= -DMODULE= -DMODULE_BYTES= -DHELP= -DVERSION=
#   -DOUTPUT= -P assemble.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${TEMPLATE}" page)
foreach(part STYLE SCRIPT MODULE HELP MODULE_BYTES)
    file(READ "${${part}}" text)
    string(TOLOWER "${text}" lower)
    if(part STREQUAL "STYLE")
        set(closer "</style")
    else()
        set(closer "</script")
    endif()
    string(FIND "${lower}" "${closer}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${${part}} holds ${closer}, which would end the element that holds it")
    endif()
    string(REPLACE "@${part}@" "${text}" page "${page}")
endforeach()
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
