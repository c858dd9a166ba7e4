#!/usr/bin/env bash
# The panel under a real window manager: openbox on Xvfb, which decorates windows with a
# 1 px border and a 20 px title bar. Checks that the main window, frame included, is centred
# on the screen; that the "Virtuelle Karte" window opens beside it and offers a close box,
# in its hints as in the window manager's allowed actions; and that closing it through the
# window manager ends the panel with both windows.
# Usage: check-window-manager.sh PROGRAM. Exits 77 (skipped) when Xvfb, openbox or an X
# tool is missing.
set -uo pipefail

program=$1
for tool in Xvfb openbox xdotool xprop xwininfo; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# Runs a command every tenth of a second until it succeeds, for at most 20 seconds.
wait_for() {
    local tries=200
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.1
    done
}

# A display of our own: Xvfb picks a free number and tells it once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for test -s "$work/display" || {
    cat "$work/xvfb.log"
    echo "FAIL: Xvfb did not start"
    exit 1
}
export DISPLAY=:$(head -n 1 "$work/display")
# openbox keeps its settings and logs under HOME; the test's own stays clean.
HOME=$work openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for wm_running || {
    cat "$work/openbox.log"
    echo "FAIL: openbox did not start"
    exit 1
}

# In a sanitizer build, the leaks of system libraries behind the xcb platform are not ours.
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp
XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb "$program" --virtual >"$work/panel.log" 2>&1 &
panel=$!
pids+=($panel)

window_of() { xdotool search --all --onlyvisible --pid "$panel" --name "^$1\$" | head -n 1; }
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='; }
main=$(wait_for window_of 'Skendra K8055' && window_of 'Skendra K8055')
board=$(wait_for window_of 'Virtuelle Karte' && window_of 'Virtuelle Karte')
if [ -z "$main" ] || [ -z "$board" ] || ! wait_for framed "$main" || ! wait_for framed "$board"; then
    cat "$work/panel.log"
    echo "FAIL: the panel's two windows did not appear framed (main '$main', board '$board')"
    exit 1
fi

# Prints a window's frame as "left top width height".
frame_of() {
    local info extents x y w h l r t b
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')
    read -r l r t b <<<"$extents"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# The panel places its windows once more when it learns their frames: wait until both
# stand still.
settled() {
    local before
    before="$(frame_of "$main") $(frame_of "$board")"
    sleep 0.3
    [ "$before" = "$(frame_of "$main") $(frame_of "$board")" ]
}
wait_for settled || fail "the windows did not come to rest"

# The board's window opens beside the main window without taking the keyboard from it.
some_window_active() { xdotool getactivewindow >/dev/null 2>&1; }
wait_for some_window_active || true
active_window=$(xdotool getactivewindow 2>/dev/null || true)
echo "active window after start-up: '$active_window' (main '$main', board '$board')"
[ "$active_window" = "$main" ] || fail "the main window is not the active one after start-up"

read -r screen_w screen_h <<<"$(xwininfo -root | sed -n 's/.*Width: *\([0-9]*\).*/\1/p; s/.*Height: *\([0-9]*\).*/\1/p' | tr '\n' ' ')"
read -r x y w h <<<"$(frame_of "$main")"
# Twice the centres, to stay in whole numbers: within 2 px is within 4 here.
dx=$((2 * x + w - screen_w)) dy=$((2 * y + h - screen_h))
echo "main window frame ${w}x${h} at $x,$y on a ${screen_w}x${screen_h} screen:" \
    "its centre is off the screen's by $((dx / 2)),$((dy / 2)) px"
if [ ${dx#-} -gt 4 ] || [ ${dy#-} -gt 4 ]; then
    fail "main window not centred, frame included"
fi

read -r bx by bw bh <<<"$(frame_of "$board")"
echo "board window frame ${bw}x${bh} at $bx,$by"
[ "$by" -eq "$y" ] || fail "board window's top $by is not the main window's $y"
[ "$bx" -ge $((x + w)) ] || fail "board window at $bx overlaps the main window ending at $((x + w))"

# Both windows offer closing: in the Motif hints (functions: all, or close among them) for
# window managers that follow them, and in what openbox allows.
for window in "$main" "$board"; do
    name=$(xdotool getwindowname "$window")
    functions=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.*= *\(0x[0-9a-f]*\), *\(0x[0-9a-f]*\).*/\1 \2/p')
    read -r flags funcs <<<"$functions"
    if [ -n "$flags" ] && [ $((flags & 1)) -ne 0 ] && [ $((funcs & 0x21)) -eq 0 ]; then
        fail "$name: its Motif hints leave out closing ($funcs)"
    fi
    xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE ||
        fail "$name: openbox offers no close action"
done

# Closing the board window as a user does, through the window manager (its Alt+F4), ends
# the panel with both windows. The key acts on the window with the keyboard's focus, which
# on a busy machine follows the active window a moment later: both are waited for. Even
# then openbox lets about one first key in ten pass unhandled just after the activation
# (seen with the board window active and focused, and the same key a moment later closing
# it), so the key is pressed again where the panel still runs, as a user would, three times
# at most.
active() { [ "$(xdotool getactivewindow)" = "$board" ] && [ "$(xdotool getwindowfocus)" = "$board" ]; }
ended() { ! kill -0 "$panel" 2>/dev/null; }
ended_soon() {
    local tries=30
    until ended; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.1
    done
}
xdotool windowactivate "$board" >/dev/null 2>&1
if ! wait_for active; then
    fail "could not activate the board window"
else
    for press in 1 2 3; do
        xdotool key alt+F4
        ! ended_soon || break
    done
    if wait_for ended; then
        wait "$panel"
        status=$?
        [ $status -eq 0 ] || fail "the panel ended with status $status"
    else
        fail "closing the board window did not end the panel"
    fi
fi

if [ $failures -gt 0 ]; then
    cat "$work/panel.log"
    echo "$failures window manager check(s) failed"
    exit 1
fi
echo "window manager checks passed"
