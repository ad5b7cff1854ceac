# shellcheck shell=bash
# The build of a CMake preset, the one way the scripts make it; sourced by the scripts that build.
#
# `build_preset [--configure-output] PRESET [BUILD-ARGUMENTS...]` configures PRESET (cmake
# --preset) and builds it (cmake --build --preset PRESET BUILD-ARGUMENTS..., e.g. -j 2 or
# --target NAME...). The configuration's standard output is dropped unless --configure-output is
# given (for a caller that keeps all of it in a log); its errors always show. The build's output
# is the caller's to redirect. The status is the first failing step's, so that a caller that tests
# it (`if ! build_preset ...`) sees a failed configuration as well as under `set -e`.
build_preset() {
    local configure_output=0
    if [ "$1" = --configure-output ]; then
        configure_output=1
        shift
    fi
    local preset="$1"
    shift
    if [ "$configure_output" -eq 1 ]; then
        cmake --preset "$preset" || return
    else
        cmake --preset "$preset" >/dev/null || return
    fi
    cmake --build --preset "$preset" "$@"
}
