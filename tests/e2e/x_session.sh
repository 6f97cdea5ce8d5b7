# shellcheck shell=bash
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
X_SESSION_PASSED=0

# A check that held: says so, and counts it.
x_session_pass() {
    echo "ok: $*"
    X_SESSION_PASSED=$((X_SESSION_PASSED + 1))
}

# The checks counted so far, the last one failed or none.
x_session_summary() {
    echo "$X_SESSION_PASSED passed, ${1:-0} failed"
}

x_session_fail() {
    echo "FAIL: $*" >&2
    x_session_summary 1 >&2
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
    local number chosen=""
    for number in 91 92 93 94 95 96 97 98 99; do
        if [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]]; then
            continue
        fi
        Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset \
            >"$X_SESSION_TMP/xvfb.log" 2>&1 &
        local xvfb=$!
        # The display is ours only if the server that answers is the one we started.
        if x_session_wait_for 10 xdpyinfo -display ":$number" && kill -0 "$xvfb" 2>/dev/null &&
            [[ $(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null) == "$xvfb" ]]; then
            X_SESSION_PIDS+=("$xvfb")
            chosen=":$number"
            break
        fi
        # Another session took this display first: stop ours and try the next.
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    done
    [[ -n $chosen ]] || x_session_fail "no free display in :91..:99"
    export DISPLAY=$chosen
    if [[ $manager == openbox ]]; then
        command -v openbox >/dev/null || x_session_fail "openbox is not installed"
        openbox --sm-disable >"$X_SESSION_TMP/openbox.log" 2>&1 &
        X_SESSION_PIDS+=("$!")
        x_session_wait_for 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
            x_session_fail "openbox did not come up"
    fi
}

# Starts the program "$@" and waits until its main window is mapped; sets
# APP_PID and MAIN_WINDOW. The title is read with xprop, as for every other
# window (xdotool's own --name match is unreliable with a Chinese title).
x_session_launch() {
    "$@" >"$X_SESSION_TMP/program.log" 2>&1 &
    APP_PID=$!
    X_SESSION_PIDS+=("$APP_PID")
    MAIN_WINDOW=""
    local tries=100 id
    while ((tries-- > 0)); do
        for id in $(xdotool search --onlyvisible --pid "$APP_PID" --name '.' 2>/dev/null || true); do
            [[ $(x_session_title "$id") == "螺栓强度校核" ]] && MAIN_WINDOW=$id && break
        done
        [[ -n $MAIN_WINDOW ]] && break
        kill -0 "$APP_PID" 2>/dev/null || x_session_fail "the program ended at start: $(cat "$X_SESSION_TMP/program.log")"
        sleep 0.1
    done
    [[ -n $MAIN_WINDOW ]] || x_session_fail "the main window did not appear"
    read -r CLIENT_X CLIENT_Y < <(x_session_client_origin "$MAIN_WINDOW")
}

# What every run starts with: a display with openbox, the program "$@" on it,
# and everything stopped again when the calling script exits.
x_session_open() {
    trap x_session_stop EXIT
    x_session_start openbox
    x_session_launch "$@"
}

# The visible windows of the program other than its main window, one id a line.
x_session_other_windows() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" --name '.' 2>/dev/null || true); do
        [[ $id != "$MAIN_WINDOW" ]] && echo "$id"
    done
    return 0
}

# Has xclip hold the X selection $1 (clipboard or primary) with the text $2,
# printf's escapes taken ("62600\n"), until the session ends or another
# program takes the selection. xclip stays in the foreground of its own
# process, so that it is stopped by PID with the others.
x_session_own_selection() {
    local file
    file=$(mktemp "$X_SESSION_TMP/selection.XXXXXX")
    # shellcheck disable=SC2059
    printf "$2" >"$file"
    xclip -selection "$1" -quiet <"$file" >/dev/null 2>&1 &
    X_SESSION_PIDS+=("$!")
    x_session_wait_for 5 bash -c "cmp -s <(xclip -o -selection $1) '$file'" ||
        x_session_fail "xclip did not take the $1 selection"
}

# The title of window $1 as the window manager shows it.
x_session_title() {
    xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed 's/^[^"]*"//; s/"$//'
}

# The first window of the program besides the main window, waiting up to $1
# seconds; empty when none appears.
x_session_wait_other_window() {
    local tries=$((${1:-5} * 10)) found=""
    while ((tries-- > 0)); do
        found=$(x_session_other_windows | head -n 1)
        [[ -n $found ]] && break
        sleep 0.1
    done
    echo "$found"
}

# The program's visible window titled $2, besides the main window, waiting up
# to $1 seconds; empty when none appears. The title is read with xprop:
# xdotool's own --name match also takes the main window for a Chinese title.
x_session_wait_window_titled() {
    local tries=$((${1:-5} * 10)) id
    while ((tries-- > 0)); do
        for id in $(x_session_other_windows); do
            [[ $(x_session_title "$id") == "$2" ]] && echo "$id" && return 0
        done
        sleep 0.1
    done
    return 0
}

# The program's window titled $1 once it has the keyboard, waiting up to 5
# seconds for each; fails the script when it does not come or take the keys.
x_session_dialog() {
    local dialog
    dialog=$(x_session_wait_window_titled 5 "$1")
    [[ -n $dialog ]] || x_session_fail "no window titled $1"
    x_session_wait_for 5 bash -c "[[ \$(xdotool getactivewindow) == $dialog ]]" ||
        x_session_fail "the window titled $1 did not take the keyboard"
    echo "$dialog"
}

# Waits up to $1 seconds until the main window is the program's only visible window.
x_session_wait_only_main_window() {
    local tries=$((${1:-5} * 10))
    while ((tries-- > 0)); do
        [[ -z $(x_session_other_windows) ]] && return 0
        sleep 0.1
    done
    return 1
}

# Absolute screen position of a window's client area: "X Y".
x_session_client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# The text of the main window's box at client ($1, $2): click it, select all,
# copy, read the clipboard (needs xclip).
x_session_box_text() {
    printf '' | xclip -selection clipboard
    x_session_click "$1" "$2"
    xdotool key ctrl+a ctrl+c
    local tries=30 text=""
    while ((tries-- > 0)); do
        text=$(xclip -o -selection clipboard 2>/dev/null || true)
        [[ -n $text ]] && break
        sleep 0.1
    done
    echo "$text"
}

# Clicks the left button at client coordinates of the main window.
x_session_click() {
    xdotool mousemove --window "$MAIN_WINDOW" "$1" "$2" click 1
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

# Takes screenshots into $2 until "${@:3}" $2 succeeds, at most $1 seconds:
# what a user sees may take a moment to be drawn on a busy machine.
x_session_wait_screen() {
    local seconds=$1 file=$2
    shift 2
    local tries=$((seconds * 5))
    while ((tries-- > 0)); do
        x_session_screenshot "$file"
        "$@" "$file" && return 0
        sleep 0.2
    done
    return 1
}

# The colour of a pixel of the main window's client area in screenshot $1.
x_session_client_pixel() {
    x_session_pixel "$1" $((CLIENT_X + $2)) $((CLIENT_Y + $3))
}

# How many pixels of a client-area rectangle (x y width height) of screenshot
# $1 satisfy the ImageMagick fx condition $6 (channels r, g, b from 0 to 1).
x_session_count_pixels() {
    convert "$1" -crop "$4x$5+$((CLIENT_X + $2))+$((CLIENT_Y + $3))" +repage \
        -fx "($6) ? 1 : 0" -format '%[fx:round(mean*w*h)]' info:
}

x_session_stop() {
    local index pid tries
    for ((index = ${#X_SESSION_PIDS[@]} - 1; index >= 0; index--)); do
        pid=${X_SESSION_PIDS[index]}
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            tries=50
            while ((tries-- > 0)) && kill -0 "$pid" 2>/dev/null; do
                sleep 0.1
            done
            kill -9 "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    X_SESSION_PIDS=()
    if [[ -n $X_SESSION_TMP ]]; then
        rm -rf "$X_SESSION_TMP"
    fi
    X_SESSION_TMP=""
}
