#!/usr/bin/env bash
# scripts/emulator.sh leaves the machine as it was when it is interrupted at any step, takes
# only what it made when it is removed, and registers nothing a user could have written.
#
#   tests/emulator/check-interrupts.sh
#
# It registers the 64-bit ARM emulator for real, under a run name of its own, so it needs
# root, binfmt_misc and a kernel that does not run ARM programs itself; elsewhere it is
# skipped (77). Whether a mount of binfmt_misc is undone is not tried: unmounting it would
# take the entries of every other run on the machine with it.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
emulator=$top/scripts/emulator.sh
binfmt=/proc/sys/fs/binfmt_misc
arch=arm64

skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "not root"
[ -e $binfmt/register ] || skip "no binfmt_misc mounted"
[ "$(uname -m)" = x86_64 ] || skip "not an x86-64 machine"
# An installed QEMU that is new enough serves as it is, and nothing is unpacked to judge.
for installed in /usr/bin/qemu-aarch64-static /usr/bin/qemu-aarch64; do
    major=$("$installed" --version 2>/dev/null | sed -n 's/^qemu-aarch64 version \([0-9]*\)\..*/\1/p' || true)
    [ "${major:-0}" -lt 9 ] || skip "the installed $installed (QEMU $major) serves"
done

run=check$$
other=${run}_other
work=$(mktemp -d)
leave() {
    K8055_EMULATOR_RUN=$run "$emulator" --remove $arch 2>/dev/null || true
    K8055_EMULATOR_RUN=$other "$emulator" --remove $arch 2>/dev/null || true
    rm -rf "$work"
}
trap leave EXIT
mkdir "$work/tmp"

# A user's cache, where the script once found its QEMU: one there that says the right version
# must never be registered.
mkdir -p "$work/cache/qemu-user/usr/bin"
printf '#!/bin/sh\necho "qemu-aarch64 version 99.0.0"\n' >"$work/cache/qemu-user/usr/bin/qemu-aarch64"
chmod +x "$work/cache/qemu-user/usr/bin/qemu-aarch64"

emulate() {
    env TMPDIR="$work/tmp" K8055_EMULATOR_CACHE="$work/cache" XDG_CACHE_HOME="$work/cache" \
        K8055_EMULATOR_RUN=$1 "$emulator" $arch 2>"$work/log"
}
# What belongs to a run: its entry, its folders in /tmp, and anything left in its TMPDIR.
traces() {
    ls -A $binfmt /tmp | grep -e "-$1\." -e "-$1\$" || true
    ls -A "$work/tmp"
}
others=$(ls -A $binfmt | grep -v '^k8055panel-' || true)
as_before() {
    local left
    left=$(traces "$1")
    [ -z "$left" ] || {
        echo "FAIL: $2: left behind: $left"
        cat "$work/log"
        exit 1
    }
    [ -e $binfmt/register ] || {
        echo "FAIL: $2: binfmt_misc is no longer mounted"
        exit 1
    }
    [ "$(ls -A $binfmt | grep -v '^k8055panel-' || true)" = "$others" ] || {
        echo "FAIL: $2: another entry changed"
        exit 1
    }
}
[ -z "$(traces $run)" ] || skip "traces of a run named $run are there already"
# Where nothing has to be registered (an emulator of someone else's serves), no step is taken.
qemu=$(emulate $run) || {
    cat "$work/log"
    echo "FAIL: registering failed"
    exit 1
}
if ! grep -q '^emulator: registered ' "$work/log"; then
    K8055_EMULATOR_RUN=$run "$emulator" --remove $arch 2>/dev/null
    skip "no emulator had to be registered here"
fi
[ -e $binfmt/k8055panel-$arch-$run ] || {
    cat "$work/log"
    echo "FAIL: not registered under the run's own name, k8055panel-$arch-$run"
    exit 1
}

# The one registered is the one printed, unpacked into a folder of root's own.
interpreter=$(sed -n 's/^interpreter //p' $binfmt/k8055panel-$arch-$run)
case $interpreter in
    /tmp/k8055panel-emulator-$arch-$run.*/usr/bin/qemu-aarch64) ;;
    *)
        echo "FAIL: registered $interpreter, not a QEMU unpacked by this run"
        exit 1
        ;;
esac
[ "$interpreter" = "$qemu" ] || {
    echo "FAIL: registered $interpreter, printed $qemu"
    exit 1
}
folder=${interpreter%/usr/bin/qemu-aarch64}
[ "$(stat -c '%u %a' "$folder")" = "0 755" ] || {
    echo "FAIL: $folder is $(stat -c '%U %a' "$folder"), not root's alone"
    exit 1
}
grep -qx 'flags: F' $binfmt/k8055panel-$arch-$run || {
    echo "FAIL: registered without flag F"
    exit 1
}

# Another run at once, from start to end, takes none of the first run's.
emulate $other >/dev/null || {
    cat "$work/log"
    echo "FAIL: a second run at once failed"
    exit 1
}
K8055_EMULATOR_RUN=$other "$emulator" --remove $arch 2>/dev/null
as_before $other "a second run at once"
[ -e $binfmt/k8055panel-$arch-$run ] && [ -x "$qemu" ] || {
    echo "FAIL: the end of a second run took the first run's entry or QEMU"
    exit 1
}
K8055_EMULATOR_RUN=$run "$emulator" --remove $arch 2>/dev/null
as_before $run "removed"

# Interrupted after each step, as by Ctrl+C.
for step in probe judged folder lists package unpacked checked registered ran; do
    status=0
    K8055_EMULATOR_INTERRUPT_AFTER=$step emulate $run >/dev/null || status=$?
    [ $status -eq 130 ] || {
        cat "$work/log"
        echo "FAIL: interrupted after $step: ended with $status, not as interrupted (130)"
        exit 1
    }
    as_before $run "interrupted after $step"
done
echo "passed"
