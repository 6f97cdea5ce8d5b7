# A private X display for driving the desktop program as a user would: a
# virtual screen, optionally a small window manager, the program itself, and
# the tools to click, type, take screenshots and read pixels.
#
# Source this file; it defines functions only. Every process it starts is
# recorded by PID and stopped by x_session_stop, which the caller runs on exit.
# Every wait is bounded: a program that does not show up fails the script
# instead of hanging it.

X_SESSION_PIDS=()
X_SESSION_TMP=""

x_session_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs "$@" every 0.1 s until it succeeds, at most $1 seconds.
x_session_wait_for() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    while ((tries-- > 0)); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on the first free display of :91 to :99 (1024x768, 24 bits) and
# exports DISPLAY; with "openbox" as $1 also starts that window manager.
x_session_start() {
    local manager=${1:-}
    for tool in Xvfb xdpyinfo xdotool xwininfo xprop import convert; do
        command -v "$tool" >/dev/null || x_session_fail "$tool is not installed"
    done
    X_SESSION_TMP=$(mktemp -d)
    export XDG_RUNTIME_DIR=$X_SESSION_TMP/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local number
    for number in 91 92 93 94 95 96 97 98 99; do
        if [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]]; then
            continue
        fi
        Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset \
            >"$X_SESSION_TMP/xvfb.log" 2>&1 &
        local xvfb=$!
        if x_session_wait_for 10 xdpyinfo -display ":$number"; then
            X_SESSION_PIDS+=("$xvfb")
            export DISPLAY=":$number"
            break
        fi
        # Another session took this display first: stop ours and try the next.
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    done
    [[ -n ${DISPLAY:-} && ${DISPLAY} == :9[1-9] ]] || x_session_fail "no free display in :91..:99"
    if [[ $manager == openbox ]]; then
        command -v openbox >/dev/null || x_session_fail "openbox is not installed"
        openbox --sm-disable >"$X_SESSION_TMP/openbox.log" 2>&1 &
        X_SESSION_PIDS+=("$!")
        x_session_wait_for 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
            x_session_fail "openbox did not come up"
    fi
}

# Starts the program "$@" and waits until its main window is mapped; sets
# APP_PID and MAIN_WINDOW.
x_session_launch() {
    "$@" >"$X_SESSION_TMP/program.log" 2>&1 &
    APP_PID=$!
    X_SESSION_PIDS+=("$APP_PID")
    MAIN_WINDOW=""
    local tries=100
    while ((tries-- > 0)); do
        MAIN_WINDOW=$(xdotool search --onlyvisible --pid "$APP_PID" --name '^螺栓强度校核$' 2>/dev/null | head -n 1)
        [[ -n $MAIN_WINDOW ]] && break
        kill -0 "$APP_PID" 2>/dev/null || x_session_fail "the program ended at start: $(cat "$X_SESSION_TMP/program.log")"
        sleep 0.1
    done
    [[ -n $MAIN_WINDOW ]] || x_session_fail "the main window did not appear"
    # Give the first paint a moment to land before anything is read off the screen.
    sleep 0.5
}

# The id of a visible window of the program whose title matches $1, waiting up to
# $2 seconds; empty when none appears.
x_session_find_window() {
    local pattern=$1 seconds=${2:-5}
    local tries=$((seconds * 10)) found=""
    while ((tries-- > 0)); do
        found=$(xdotool search --onlyvisible --pid "$APP_PID" --name "$pattern" 2>/dev/null | head -n 1)
        [[ -n $found ]] && break
        sleep 0.1
    done
    echo "$found"
}

# Absolute screen position of a window's client area: "X Y".
x_session_client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# Clicks the left button at client coordinates of the main window.
x_session_click() {
    xdotool mousemove --window "$MAIN_WINDOW" "$1" "$2" click 1
    sleep 0.3
}

# Takes a screenshot of the whole screen into $1 (whole-screen shots keep
# overlapping windows and hints, which a shot of one window would black out).
x_session_screenshot() {
    import -display "$DISPLAY" -window root "$1"
}

# The colour of one pixel of a picture as "R,G,B".
x_session_pixel() {
    convert "$1" -format '%[fx:round(255*p{'"$2,$3"'}.r)],%[fx:round(255*p{'"$2,$3"'}.g)],%[fx:round(255*p{'"$2,$3"'}.b)]' info:
}

x_session_stop() {
    local index
    for ((index = ${#X_SESSION_PIDS[@]} - 1; index >= 0; index--)); do
        local pid=${X_SESSION_PIDS[index]}
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null
            local tries=50
            while ((tries-- > 0)) && kill -0 "$pid" 2>/dev/null; do
                sleep 0.1
            done
            kill -9 "$pid" 2>/dev/null
        fi
        wait "$pid" 2>/dev/null
    done
    X_SESSION_PIDS=()
    [[ -n $X_SESSION_TMP ]] && rm -rf "$X_SESSION_TMP"
    X_SESSION_TMP=""
}
