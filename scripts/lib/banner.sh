# shellcheck shell=bash
# The machine line that every benchmark prints before its figures; sourced by scripts/bench,
# scripts/bench-startup, scripts/bench-standin and scripts/bench-web.
#
# `machine_banner [TOOL...]` prints one line: the processor, its cores, the architecture and the
# system, then the version of each TOOL the figures depend on (wine, c++, chromium, firefox, emcc):
#   Machine: AMD EPYC, 16 cores, x86_64, Debian GNU/Linux 12 (bookworm); wine-8.0 (Debian ...)
machine_banner() {
    local cpu system line tool version
    cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null)
    system=$(sed -n 's/^PRETTY_NAME=//p' /etc/os-release 2>/dev/null | tr -d '"')
    line="Machine: ${cpu:-unknown processor}, $(nproc) cores, $(uname -m), ${system:-$(uname -s)}"
    for tool in "$@"; do
        case "$tool" in
            wine) version=$(wine --version) ;;
            c++) version=$(c++ --version | sed -n 1p) ;;
            chromium) version=$(chromium --version 2>/dev/null | tail -1) ;;
            firefox) version=$(firefox-esr --version 2>/dev/null | tail -1) ;;
            emcc) version="emcc $(emcc --version | sed -n '1s/.* \([0-9.]*\) .*/\1/p')" ;;
            *)
                echo "machine_banner: no version known for $tool" >&2
                return 1
                ;;
        esac
        line="$line; $version"
    done
    echo "$line"
}
