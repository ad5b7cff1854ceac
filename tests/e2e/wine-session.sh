# A private X display and Wine prefix for the scripts that run the Windows program under Wine;
# sourced by scripts/test-windows, scripts/screenshot and scripts/bench-startup.
#
# `start_wine_session PREFIX-FOLDER [SCREEN]` starts Xvfb on a free display (SCREEN is WxHxDEPTH,
# 1280x1024x24 by default), makes the Wine prefix in PREFIX-FOLDER when it is missing, exports
# DISPLAY, WINEPREFIX, WINEDLLOVERRIDES and WINEDEBUG, gives the prefix the window's fonts and
# colours (prepare_wine_prefix in scripts/packages.sh, which the caller has sourced), and
# arranges that the display and the prefix's server are stopped when the script exits, however
# it exits.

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

start_wine_session() {
    local prefix="$PWD/$1"
    local screen="${2:-1280x1024x24}"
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
    export DISPLAY=":$(head -n 1 "$numbers")"
    rm -f "$numbers"

    export WINEPREFIX="$prefix"
    # No Mono or Gecko install prompts, and a quiet log.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEDEBUG=-all
    # A server of the prefix left from an earlier run would keep the display it started with. (So
    # two scripts that run at the same time need prefixes of their own.)
    wineserver -k 2>/dev/null || true
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "making the Wine prefix $WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wineserver -w
    fi
    prepare_wine_prefix "$WINEPREFIX"
}
