# What the build needs from the machine, each found with a message that names the Debian package
# to install when it is missing (scripts/lib/packages.sh lists the same packages for the scripts).

include(CheckIncludeFileCXX)

# vantrel_require_program(<variable> <package> <name>...)
# Finds a program that the build runs and stores its path in <variable>.
function(vantrel_require_program variable package)
    find_program(${variable} NAMES ${ARGN})
    if(NOT ${variable})
        message(FATAL_ERROR "${ARGV2} is missing: install Debian's package ${package}")
    endif()
endfunction()

# vantrel_require_header(<header> <package>)
# Stops the configuration when the compiler does not find <header>.
function(vantrel_require_header header package)
    string(MAKE_C_IDENTIFIER "VANTREL_HAVE_${header}" found)
    check_include_file_cxx(${header} ${found})
    if(NOT ${found})
        message(FATAL_ERROR "${header} is missing: install Debian's package ${package}")
    endif()
endfunction()
