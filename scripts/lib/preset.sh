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

# `configure_debian_build FOLDER [CMAKE-ARGUMENTS...]` configures the host's sources in FOLDER with
# the compiler and linker flags of a Debian package (dpkg-buildflags, with every hardening
# feature): the package's own build (scripts/package), and the one that benchmarks measure the
# packaged program in. The source folder is written as "." in what the compiler writes, so that
# the program's build ID does not depend on the folder: CMake does that
# (VANTREL_MAP_SOURCE_FOLDER) in place of Debian's flags, which cannot name a folder with a space
# in its name.
configure_debian_build() (
    folder="$1"
    shift
    export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath"
    flags() { echo "$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get "$1")"; }
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTREL_MAP_SOURCE_FOLDER=ON \
        -DCMAKE_C_FLAGS="$(flags CFLAGS)" -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@" >/dev/null
)
