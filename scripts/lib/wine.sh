# shellcheck shell=bash
# Wine prefixes and private X displays for the scripts that run the Windows program under Wine;
# sourced by scripts/run, scripts/test-windows, scripts/test-differential, scripts/test-package,
# scripts/screenshot, scripts/bench and scripts/bench-startup. Wine itself is installed by
# need_wine (scripts/lib/packages.sh).
#
# `wine_prefix [PREFIX-FOLDER]` makes and prepares a prefix and prints its path; `set_wine_dpi`
# sets its display scale. `start_wine_session PREFIX-FOLDER [SCREEN]` starts Xvfb on a free
# display (SCREEN is WxHxDEPTH, 1280x1024x24 by default), makes the Wine prefix in PREFIX-FOLDER
# (relative to the current folder) when it is missing, exports DISPLAY, WINEPREFIX,
# WINEDLLOVERRIDES and WINEDEBUG, and arranges that the display and the prefix's server are
# stopped when the script exits, however it exits; `stop_wine_session` stops them sooner.
# `start_display [SCREEN]` starts just the display, for a program that makes its prefix itself.

wine_prefix_ready() {
    [ -f "$1/system.reg" ]
}

# Gives a Wine prefix what the converter window needs to look as it does on Windows (see
# platform/README.md): the "MS Sans Serif" bitmap fonts for 96 dpi and for larger scales, Tahoma
# (the caption's font, and the substitute for "MS Sans Serif" at the scales that no size of the
# bitmap fonts serves: see set_wine_dpi) and the Marlett symbols of the caption buttons, all from
# Debian's fonts-wine, which Wine itself does not load, and the system colours of Windows
# (scripts/wine-colours.reg). Done once for each prefix; a marker file records it.
prepare_wine_prefix() {
    local prefix="$1"
    local marker="$prefix/vantrel-prefix-2"
    [ -f "$marker" ] && return 0
    local font
    for font in sserife.fon sseriff.fon tahoma.ttf tahomabd.ttf marlett.ttf; do
        cp "/usr/share/wine/fonts/$font" "$prefix/drive_c/windows/Fonts/$font"
    done
    local colours
    colours="Z:$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/wine-colours.reg"
    WINEPREFIX="$prefix" WINEDEBUG=-all wine regedit /S "${colours//\//\\}" >/dev/null 2>&1
    # Wine takes a substitute only for a name that no font of the prefix has.
    WINEPREFIX="$prefix" WINEDEBUG=-all wine reg add \
        'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v 'MS Sans Serif' \
        /t REG_SZ /d Tahoma /f >/dev/null 2>&1
    WINEPREFIX="$prefix" wineserver -w
    touch "$marker"
}

# The display scale of a prefix in dots per inch (96, 144, 192...), for the programs started next,
# and the dialog font that serves it. Above 96 dpi Wine takes "MS Sans Serif" from the larger set
# of bitmap fonts, sseriff.fon, whose two sizes are 8 points at 120 dpi and at 144 dpi (13 and 16
# pixels without their internal leading); it enlarges neither to the 21 pixels of 8 points at 192
# dpi, where the text would be that of 144 dpi in a frame of 200%. So beyond 144 dpi the prefix
# goes without that set, and the name falls to its substitute, Tahoma, which scales
# (platform/probe/FINDINGS.md, block v).
set_wine_dpi() {
    local prefix="$1"
    local dpi="$2"
    local larger_set="$prefix/drive_c/windows/Fonts/sseriff.fon"
    if [ "$dpi" -le 144 ]; then
        [ -f "$larger_set" ] || cp /usr/share/wine/fonts/sseriff.fon "$larger_set"
    else
        rm -f "$larger_set"
    fi
    WINEPREFIX="$prefix" WINEDEBUG=-all wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    WINEPREFIX="$prefix" wineserver -w
}

# Makes a Wine prefix when it is missing (by default the private one in the build folder), with
# no Mono or Gecko prompts and no network, and prepares it for the window. Prints its path.
wine_prefix() {
    local prefix="${1:-$PWD/build/wine-prefix}"
    if ! wine_prefix_ready "$prefix"; then
        WINEPREFIX="$prefix" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all \
            wineboot -i >/dev/null 2>&1
        WINEPREFIX="$prefix" wineserver -w
    fi
    prepare_wine_prefix "$prefix"
    echo "$prefix"
}

wine_session_xvfb=""

stop_wine_session() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
    fi
    if [ -n "$wine_session_xvfb" ]; then
        kill "$wine_session_xvfb" 2>/dev/null || true
        wait "$wine_session_xvfb" 2>/dev/null || true
        wine_session_xvfb=""
    fi
}

# Starts Xvfb on a free display and exports DISPLAY; stop_wine_session stops it, and so does the
# script's end.
start_display() {
    local screen="${1:-1280x1024x24}"
    local numbers
    numbers=$(mktemp)
    # Xvfb picks a display that no other server uses and writes its number.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
    wine_session_xvfb=$!
    trap stop_wine_session EXIT
    local tries=0
    while [ ! -s "$numbers" ] && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    if [ ! -s "$numbers" ]; then
        rm -f "$numbers"
        echo "Xvfb did not start" >&2
        return 1
    fi
    DISPLAY=":$(head -n 1 "$numbers")"
    export DISPLAY
    rm -f "$numbers"
}

start_wine_session() {
    local prefix="$PWD/$1"
    start_display "${2:-}" || return 1
    export WINEPREFIX="$prefix"
    # No Mono or Gecko install prompts, and a quiet log.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEDEBUG=-all
    # A server of the prefix left from an earlier run would keep the display it started with. (So
    # two scripts that run at the same time need prefixes of their own.)
    wineserver -k 2>/dev/null || true
    wine_prefix_ready "$WINEPREFIX" || echo "making the Wine prefix $WINEPREFIX"
    wine_prefix "$WINEPREFIX" >/dev/null
}
