# shellcheck shell=bash
# A private X session for running tavlen-settings where there is no display:
# Xvfb plus a window manager, openbox unless XSESSION_WM names another of
# the ones users have: openbox, xfwm4, fluxbox or icewm.
#
#   source scripts/xsession.sh
#   xsession_start      # exports DISPLAY; installs xsession_stop as the EXIT trap
#   ...                 # run X clients
#   xsession_stop       # optional: the EXIT trap does it too; safe to call twice
#
# For the programs run in it:
#   xsession_alive PID  # true while the process runs (a zombie counts as gone)
#   xsession_end PID    # TERM, then KILL after ~5 s, and reap it
#
# Why each step is here:
#  - Xvfb runs with -noreset: otherwise it resets the server when the last
#    client leaves, and our very first readiness probe is such a client.
#  - A window manager runs because without one nothing is maximised and
#    nothing is activated when shown, so the program would not behave as it
#    does on a desktop. Window managers differ in which hints they honour,
#    so the tests of the windows run under each of them in turn.
#  - We wait until the window manager has announced itself
#    (_NET_SUPPORTING_WM_CHECK naming a window that names itself, and
#    _NET_SUPPORTED) before returning: a program mapped earlier can be left
#    unmapped or framed without the hints it asked for.
#  - The window manager gets a throw-away HOME and XDG dirs so it never
#    touches the user's own configuration, and no session bus, so none is
#    started for it behind our back (xfwm4 asks for its settings over one
#    and falls back to its defaults without).
#  - A watchdog ends Xvfb and the window manager if the shell that started them is killed
#    outright (e.g. a test timeout), when no trap gets to run. Should they be
#    killed outright too, their display's lock names a dead process, and the
#    next session takes that display over instead of skipping it for good.
#
# Note: xsession_start replaces the caller's EXIT/INT/TERM/HUP traps. A caller
# with cleanup of its own should set its EXIT trap after xsession_start and
# call xsession_stop from it.

XSESSION_DISPLAY_FIRST=${XSESSION_DISPLAY_FIRST:-90}
XSESSION_DISPLAY_LAST=${XSESSION_DISPLAY_LAST:-189}
XSESSION_SCREEN=${XSESSION_SCREEN:-1280x800x24}
XSESSION_WM=${XSESSION_WM:-openbox}

XSESSION_DIR=""
XSESSION_DISPLAY=""
XSESSION_XVFB_PID=""
XSESSION_WM_PID=""
XSESSION_BUS_PID=""
XSESSION_WATCHDOG_PID=""

# True while the process exists and is not a zombie waiting to be reaped.
xsession_alive() {
    local pid=$1 stat
    [ -n "$pid" ] || return 1
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat:0:1}" != Z ]
}

# TERM, then KILL if it is still there after ~5 s; reap it either way.
xsession_end() {
    local pid=$1 i
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
        xsession_alive "$pid" || break
        sleep 0.1
    done
    if xsession_alive "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

# A display is taken while its lock file names a running process. A lock
# that names a process that is gone was left by a server killed outright
# (a test run that hit its time limit): the display is free again, and Xvfb
# itself replaces such a lock when it starts. A lock that cannot be read, or
# a socket without a lock, is left alone.
_xsession_display_taken() {
    local lock="/tmp/.X$1-lock" pid=""
    if [ ! -e "$lock" ]; then
        [ -e "/tmp/.X11-unix/X$1" ]
        return
    fi
    read -r pid <"$lock" 2>/dev/null || true
    [[ $pid =~ ^[0-9]+$ ]] || return 0
    [ -d "/proc/$pid" ]
}

# The window manager has announced itself the way EWMH asks: the root's
# _NET_SUPPORTING_WM_CHECK names a window whose own property names itself,
# and the list of hints it supports is published.
_xsession_wm_ready() {
    local check id own
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ $check =~ window\ id\ \#\ (0x[0-9a-fA-F]+) ]] || return 1
    id=${BASH_REMATCH[1]}
    own=$(xprop -id "$id" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ $own == *"# $id"* ]] || return 1
    [[ $(xprop -root -notype _NET_SUPPORTED 2>/dev/null) == *_NET_WM_STATE* ]]
}

xsession_stop() {
    local n=$XSESSION_DISPLAY
    if [ -n "$XSESSION_WATCHDOG_PID" ]; then
        kill -TERM "$XSESSION_WATCHDOG_PID" 2>/dev/null || true
        wait "$XSESSION_WATCHDOG_PID" 2>/dev/null || true
        XSESSION_WATCHDOG_PID=""
    fi
    if [ -n "$XSESSION_WM_PID" ]; then
        xsession_end "$XSESSION_WM_PID"
        XSESSION_WM_PID=""
    fi
    if [ -n "$XSESSION_BUS_PID" ]; then
        xsession_end "$XSESSION_BUS_PID"
        XSESSION_BUS_PID=""
    fi
    if [ -n "$XSESSION_XVFB_PID" ]; then
        xsession_end "$XSESSION_XVFB_PID"
        XSESSION_XVFB_PID=""
        # A killed Xvfb leaves its lock and socket behind; a terminated one
        # has removed them already.
        if [ -n "$n" ]; then
            rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n" 2>/dev/null || true
        fi
    fi
    if [ -n "$XSESSION_DIR" ]; then
        rm -rf "$XSESSION_DIR" 2>/dev/null || true
        XSESSION_DIR=""
    fi
    XSESSION_DISPLAY=""
    return 0
}

xsession_start() {
    if [ -n "$XSESSION_XVFB_PID" ]; then
        echo "xsession: already running on :$XSESSION_DISPLAY" >&2
        return 0
    fi
    local -a wm_command
    local wm_bus=""
    case $XSESSION_WM in
    openbox) wm_command=(openbox --sm-disable) ;;
    # The compositor draws shadows around frames, which would show in every
    # screenshot; users of Xvfb-like servers run without it.
    # It reads its settings over a session bus and gives up without one.
    xfwm4)
        wm_command=(xfwm4 --compositor=off --sm-client-disable)
        wm_bus=1
        ;;
    fluxbox) wm_command=(fluxbox) ;;
    icewm) wm_command=(icewm) ;;
    *)
        echo "xsession: unknown window manager '$XSESSION_WM' (openbox, xfwm4, fluxbox or icewm)" >&2
        return 1
        ;;
    esac
    local cmd
    for cmd in Xvfb "${wm_command[0]}" xdpyinfo xprop; do
        if ! command -v "$cmd" >/dev/null 2>&1; then
            echo "xsession: $cmd not found (run scripts/deps.sh)" >&2
            return 1
        fi
    done

    trap xsession_stop EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM

    XSESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tavlen-xsession.XXXXXX") || return 1
    mkdir -p "$XSESSION_DIR/home" "$XSESSION_DIR/config" "$XSESSION_DIR/cache" \
        "$XSESSION_DIR/data" "$XSESSION_DIR/runtime"
    chmod 700 "$XSESSION_DIR/runtime"
    if [ "$XSESSION_WM" = fluxbox ]; then
        # Its style sets a wallpaper through a helper that, finding no
        # program to set one with, opens a message window on the screen.
        mkdir -p "$XSESSION_DIR/home/.fluxbox"
        echo 'background: none' >"$XSESSION_DIR/home/.fluxbox/overlay"
    fi

    # Start Xvfb on the first free display. Another session may grab the same
    # number between our check and Xvfb's start; then Xvfb exits and we move on.
    local n i ready=""
    for ((n = XSESSION_DISPLAY_FIRST; n <= XSESSION_DISPLAY_LAST; n++)); do
        _xsession_display_taken "$n" && continue
        Xvfb ":$n" -screen 0 "$XSESSION_SCREEN" -noreset -nolisten tcp \
            </dev/null >"$XSESSION_DIR/xvfb-$n.log" 2>&1 &
        XSESSION_XVFB_PID=$!
        XSESSION_DISPLAY=$n
        for ((i = 0; i < 100; i++)); do
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                ready=1
                break
            fi
            xsession_alive "$XSESSION_XVFB_PID" || break
            sleep 0.1
        done
        [ -n "$ready" ] && break
        if xsession_alive "$XSESSION_XVFB_PID"; then
            echo "xsession: Xvfb on :$n did not answer within 10 s" >&2
            cat "$XSESSION_DIR/xvfb-$n.log" >&2 || true
            xsession_stop
            return 1
        fi
        wait "$XSESSION_XVFB_PID" 2>/dev/null || true
        XSESSION_XVFB_PID=""
        XSESSION_DISPLAY=""
    done
    if [ -z "$ready" ]; then
        echo "xsession: no free display between :$XSESSION_DISPLAY_FIRST and :$XSESSION_DISPLAY_LAST" >&2
        xsession_stop
        return 1
    fi
    export DISPLAY=":$XSESSION_DISPLAY"
    unset WAYLAND_DISPLAY
    # Qt complains without a runtime dir; give it a private one if there is none.
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        export XDG_RUNTIME_DIR="$XSESSION_DIR/runtime"
    fi

    # NO_AT_BRIDGE: a window manager built on GTK would start an
    # accessibility bus of its own otherwise.
    local -a wm_env=(HOME="$XSESSION_DIR/home" XDG_CONFIG_HOME="$XSESSION_DIR/config"
        XDG_CACHE_HOME="$XSESSION_DIR/cache" XDG_DATA_HOME="$XSESSION_DIR/data" NO_AT_BRIDGE=1)
    local bus_address=disabled:
    if [ -n "$wm_bus" ]; then
        # A private bus, whose services (xfwm4's settings store) see the
        # throw-away HOME too; it is ended with the session.
        : >"$XSESSION_DIR/bus"
        env "${wm_env[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 \
            3>"$XSESSION_DIR/bus" </dev/null >/dev/null 2>&1 &
        XSESSION_BUS_PID=$!
        for ((i = 0; i < 100; i++)); do
            read -r bus_address <"$XSESSION_DIR/bus" && [ -n "$bus_address" ] && break
            bus_address=""
            xsession_alive "$XSESSION_BUS_PID" || break
            sleep 0.1
        done
        if [ -z "$bus_address" ]; then
            echo "xsession: the session bus for $XSESSION_WM did not start" >&2
            xsession_stop
            return 1
        fi
    fi
    env "${wm_env[@]}" DBUS_SESSION_BUS_ADDRESS="$bus_address" \
        "${wm_command[@]}" </dev/null >"$XSESSION_DIR/wm.log" 2>&1 &
    XSESSION_WM_PID=$!

    local owner=$BASHPID xvfb=$XSESSION_XVFB_PID wm=$XSESSION_WM_PID dir=$XSESSION_DIR
    local bus=$XSESSION_BUS_PID
    (
        trap - EXIT HUP INT TERM
        while kill -0 "$owner" 2>/dev/null; do sleep 1; done
        kill -TERM "$wm" $bus "$xvfb" 2>/dev/null
        sleep 1
        rm -rf "$dir"
    ) </dev/null >/dev/null 2>&1 &
    XSESSION_WATCHDOG_PID=$!

    ready=""
    for ((i = 0; i < 100; i++)); do
        if _xsession_wm_ready; then
            ready=1
            break
        fi
        xsession_alive "$XSESSION_WM_PID" || break
        sleep 0.1
    done
    if [ -z "$ready" ]; then
        echo "xsession: $XSESSION_WM did not come up on :$XSESSION_DISPLAY" >&2
        cat "$XSESSION_DIR/wm.log" >&2 || true
        xsession_stop
        return 1
    fi
    return 0
}
