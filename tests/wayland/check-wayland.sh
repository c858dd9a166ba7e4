#!/usr/bin/env bash
# The panel on a Wayland desktop without any X server: Weston, headless, with the panel on
# Qt's Wayland plugin, as a Wayland session starts it. Weston places every window itself,
# wherever the program asks; checks in a picture of the screen that the main window's
# content and the virtual board's are both shown whole, neither over the other.
# Usage: check-wayland.sh PROGRAM FINDER (FINDER: k8055_find_panel, which looks for the two
# windows in the picture). With K8055_WAYLAND_PICTURE set, the last picture is kept there.
# Exits 77 (skipped) when Weston is not installed.
set -uo pipefail

program=$1
finder=$2
for tool in weston weston-screenshooter; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (scripts/setup.sh --test installs weston)"
        exit 77
    fi
done

# No X server: the panel must manage on Wayland alone.
unset DISPLAY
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
# Runs a command every tenth of a second until it succeeds, for at most 20 seconds.
wait_for() {
    local tries=200
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.1
    done
}

# A compositor of our own, with its socket in a private runtime folder. Never idle: an idle
# Weston stops drawing, and a screenshot waits for a drawing.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=k8055-test
weston --backend=headless-backend.so --use-pixman --socket=$WAYLAND_DISPLAY --width=1600 \
    --height=1000 --idle-time=0 --debug >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || {
    cat "$work/weston.log"
    echo "FAIL: Weston did not start"
    exit 1
}

# As a Wayland session starts it: no platform chosen, so Qt picks its own.
env -u QT_QPA_PLATFORM -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP XDG_SESSION_TYPE=wayland \
    "$program" --virtual >"$work/panel.log" 2>&1 &
panel=$!
pids+=($panel)

# Takes a picture of the screen (into $work/shots) and looks for the two windows in it,
# twice a second for at most 30 seconds, while the panel opens.
mkdir "$work/shots"
result=1
deadline=$((SECONDS + 30))
while [ $SECONDS -lt $deadline ] && kill -0 $panel 2>/dev/null; do
    rm -f "$work"/shots/*.png
    if (cd "$work/shots" && timeout 10 weston-screenshooter) >/dev/null 2>&1; then
        "$finder" "$work"/shots/*.png >"$work/finder.log" 2>&1
        result=$?
        [ $result -eq 0 ] && break
    fi
    sleep 0.5
done
picture=$(ls "$work"/shots/*.png 2>/dev/null | head -n 1)
if [ -n "${K8055_WAYLAND_PICTURE:-}" ] && [ -n "$picture" ]; then
    cp "$picture" "$K8055_WAYLAND_PICTURE"
fi
cat "$work/finder.log" 2>/dev/null

if ! kill -0 $panel 2>/dev/null; then
    cat "$work/panel.log"
    grep -q 'platform plugin "wayland"' "$work/panel.log" &&
        echo "(Qt's Wayland plugin is missing: scripts/setup.sh --test installs qt6-wayland)"
    echo "FAIL: the panel ended on its own"
    exit 1
fi
if [ $result -ne 0 ]; then
    cat "$work/panel.log"
    echo "FAIL: the panel's two windows were not both found whole and apart on the screen"
    exit 1
fi
echo "Wayland check passed"
