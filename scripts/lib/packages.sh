# shellcheck shell=bash disable=SC2034 # the package lists are read by the scripts that source this
# Installs Debian packages that are missing; sourced by the run and test scripts.
# `need_packages pkg...` runs apt-get update at most once per script run.

apt_updated=0

need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if [ "$apt_updated" -eq 0 ]; then
        $sudo apt-get update -qq
        apt_updated=1
    fi
    echo "installing: ${missing[*]} ($(download_size "${missing[@]}"))"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# What installing the packages and what they pull in takes, from apt's own figures of each
# package to be installed: "about 130 MB to download, 700 MB on disk".
download_size() {
    local names
    names=$(apt-get install -s -qq --no-install-recommends "$@" 2>/dev/null |
        awk '/^Inst / {print $2}')
    [ -n "$names" ] || {
        echo "size unknown"
        return 0
    }
    # shellcheck disable=SC2086
    apt-cache show --no-all-versions $names 2>/dev/null | awk '
        /^Size:/ {download += $2}
        /^Installed-Size:/ {disk += $2}
        END {printf "about %d MB to download, %d MB on disk\n", download / 1048576 + 0.5, disk / 1024 + 0.5}'
}

# 32-bit Windows programs under Wine need the i386 architecture and Wine's 32-bit half.
need_wine() {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo dpkg --add-architecture i386
        apt_updated=0
    fi
    need_packages wine wine32:i386 "$@"
}

# True when Wine and its 32-bit half are installed.
wine_installed() {
    local pkg
    for pkg in wine wine32:i386; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || return 1
    done
}

# The packages of each build and suite, named here once; each script installs the lists of what
# it runs, and a build target needs nothing outside its build's list.
# - build: the host, host-asan and win32 presets and their tests: the compilers, GoogleTest (its
#   library for the host, its sources for the 32-bit tests), the help compiler (fp-utils),
#   valgrind's header for the stand-in's typing benchmark, git for the time of the last commit
#   (the help file's stamp, the packages), groff and man for the manual page's test, tmux for
#   the terminal front end's, clang-format-15 for the style check (scripts/check-format).
build_packages=(cmake ninja-build g++ libgtest-dev googletest mingw-w64 fp-utils valgrind git
    groff-base man-db tmux clang-format-15)
# - wine: with need_wine, the fonts of the window under Wine; display: the X server of the suites
#   that run vantrel.exe on a display of their own.
wine_packages=(fonts-wine)
display_packages=(xvfb)
# - package: the .deb made by CPack (dpkg-dev, and file for its look at the binaries) and the
#   Windows archive (zip); package_check: Debian's checks of the .deb (scripts/test-package) and
#   zipinfo for the archive's entries (scripts/test-reproducible).
package_packages=(dpkg-dev file zip)
package_check_packages=(lintian unzip)
# - fuzz: libFuzzer and the sanitizers' runtime, with clang.
fuzz_packages=(clang libclang-rt-dev)
# - web: the page built with Emscripten; browser: the page driven in Chromium and in Firefox ESR
#   (and npm, for the packages that drive them, where Node came without one).
web_packages=(emscripten)
browser_packages=(chromium firefox-esr)
# - bench: callgrind's counts.
bench_packages=(valgrind)
# - screenshot: the PNG writer of scripts/screenshot.
screenshot_packages=(zlib1g-dev)
# - desktop: the checks of the desktop package in scripts/test-package: lintian, the validators of
#   its menu entry (desktop-file-utils) and of its AppStream metadata (appstream), and xdotool for
#   the keys typed into its window.
desktop_packages=(lintian desktop-file-utils appstream xdotool)
# - fresh: scripts/test-fresh, which makes a Debian root and clones the commit into it.
fresh_packages=(debootstrap git)
# - face: scripts/web-face, the page's face made from DejaVu Sans Condensed.
face_packages=(fonts-dejavu-core nodejs)

# Builds the page (preset web, with build_preset of scripts/lib/preset.sh, which the caller has
# sourced), with Emscripten and the browsers installed when they are missing, and puts the Node
# packages that drive the browsers (tests/web/package.json) in build/web-test, installed again only
# when the lock file changed; NODE_PATH points there afterwards. The build's own output is shown
# with --verbose.
prepare_web() {
    need_packages "${build_packages[@]}" "${web_packages[@]}" "${browser_packages[@]}"
    # Node's own npm where Node came with one, else Debian's.
    command -v npm >/dev/null || need_packages npm
    # Emscripten's optimizer finds its acorn module here.
    export NODE_PATH=/usr/share/nodejs
    if [ "${1:-}" = --verbose ]; then
        build_preset web -j 2
    else
        build_preset web -j 2 >/dev/null
    fi
    local work=build/web-test
    mkdir -p "$work"
    cp tests/web/package.json tests/web/package-lock.json "$work/"
    if ! cmp -s tests/web/package-lock.json "$work/node_modules/.installed-lock.json" 2>/dev/null; then
        (cd "$work" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund \
            --loglevel=error >/dev/null)
        cp tests/web/package-lock.json "$work/node_modules/.installed-lock.json"
    fi
    export NODE_PATH="$PWD/$work/node_modules"
}
