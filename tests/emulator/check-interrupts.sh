#!/usr/bin/env bash
# scripts/emulator.sh leaves the machine as it was when it is interrupted at any step, takes
# only what it made when it is removed, registers nothing a user could have written, runs
# nothing through an emulator that a user could have written, removes what a killed run left,
# and waits for the machine's lock.
#
#   tests/emulator/check-interrupts.sh
#
# It registers the 64-bit ARM emulator for real, under run names of its own, so it needs
# root and a kernel that does not run ARM programs itself; elsewhere it is skipped (77). Where
# binfmt_misc is not mounted, it mounts it, and it is unmounted again at the end once no entry
# is left (emulator.sh --remove --unmount); inside a root made with chroot it is skipped.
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
[ "$(uname -m)" = x86_64 ] || skip "not an x86-64 machine"
# An installed QEMU that is new enough serves as it is, and nothing is unpacked to judge.
for installed in /usr/bin/qemu-aarch64-static /usr/bin/qemu-aarch64; do
    major=$("$installed" --version 2>/dev/null | sed -n 's/^qemu-aarch64 version \([0-9]*\)\..*/\1/p' || true)
    [ "${major:-0}" -lt 9 ] || skip "the installed $installed (QEMU $major) serves"
done
mounted_here=no
if [ ! -e $binfmt/register ]; then
    # In a chroot the mount that holds / is not to be seen.
    grep -q '^[^ ]* / ' /proc/self/mounts || skip "no binfmt_misc mounted, in a chroot"
    mount -t binfmt_misc binfmt_misc $binfmt || skip "binfmt_misc cannot be mounted"
    mounted_here=yes
fi

run=check$$
other=${run}_other
# The name test.sh gives its run: the process's number, start time and process namespace.
run_of() {
    local stat
    stat=$(cat /proc/$1/stat)
    stat=${stat##*) }
    echo "$1_$(cut -d ' ' -f 20 <<<"$stat")_$(stat -L -c %i /proc/self/ns/pid)"
}
live=$(run_of $$)
planted=k8055check-planted-$$
work=$(mktemp -d)
killed=
leave() {
    [ -z "$killed" ] || kill -KILL $killed 2>/dev/null || true
    [ ! -e $binfmt/$planted ] || echo -1 >$binfmt/$planted
    for name in $run $other $live; do
        K8055_EMULATOR_RUN=$name "$emulator" --remove $arch 2>/dev/null || true
    done
    [ $mounted_here = no ] || "$emulator" --remove --unmount $arch 2>/dev/null || true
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

# A call waits while another holds the machine's lock, and registers once it is let go.
exec 7</run/k8055panel/binfmt.lock
flock 7
emulate $run >/dev/null 7<&- &
waiting=$!
sleep 3
[ ! -e $binfmt/k8055panel-$arch-$run ] || {
    echo "FAIL: registered while another call held the lock"
    exit 1
}
flock -u 7
exec 7<&-
wait $waiting || {
    cat "$work/log"
    echo "FAIL: a call that waited for the lock failed"
    exit 1
}
grep -q 'waiting for another call' "$work/log" && [ -e $binfmt/k8055panel-$arch-$run ] || {
    cat "$work/log"
    echo "FAIL: a call that waited for the lock did not say so, or did not register"
    exit 1
}
K8055_EMULATOR_RUN=$run "$emulator" --remove $arch 2>/dev/null

# Runs killed before they removed their own (SIGKILL): the next call removes their entries and
# folders, that of a process that is gone and that of a number now used by another process;
# a run whose process lives keeps its own.
sleep 300 &
killed=$!
gone=$(run_of $killed)
reused=$$_1_$(stat -L -c %i /proc/self/ns/pid)
for name in $gone $reused $live; do
    emulate $name >/dev/null || {
        cat "$work/log"
        echo "FAIL: registering as $name failed"
        exit 1
    }
done
# The shell itself tells of a job that a signal ended, on its own standard error.
exec 3>&2 2>/dev/null
kill -KILL $killed
wait $killed || true
exec 2>&3 3>&-
killed=
emulate $run >/dev/null || {
    cat "$work/log"
    echo "FAIL: a call after a killed run failed"
    exit 1
}
as_before $gone "a killed run, at the next call"
as_before $reused "a killed run whose number is used again, at the next call"
[ -e $binfmt/k8055panel-$arch-$live ] || {
    echo "FAIL: the entry of a run whose process lives was removed"
    exit 1
}
for name in $run $live; do
    K8055_EMULATOR_RUN=$name "$emulator" --remove $arch 2>/dev/null
done

# An emulator registered by someone else for exactly the probe, in a file that not only root
# can change: the probe never runs through it, and this call registers its own.
probe=$(bash -c "$(sed -n '/^arch_arm64() {/,/^}/p' "$emulator")"'
    arch_arm64 && probe' | od -An -v -tx1 -N 32 | tr -d ' \n' | sed 's/../\\x&/g')
mkdir "$work/planted"
printf '#!/bin/sh\ntouch %s/planted-ran\nexit 1\n' "$work" >"$work/planted/emulator"
chmod 0755 "$work/planted/emulator"
chown nobody "$work/planted/emulator"
echo ":$planted:M::$probe::$work/planted/emulator:" >$binfmt/register
emulate $run >/dev/null || {
    cat "$work/log"
    echo "FAIL: a call beside an emulator that a user can change failed"
    exit 1
}
echo -1 >$binfmt/$planted
[ ! -e "$work/planted-ran" ] || {
    cat "$work/log"
    echo "FAIL: the probe ran through an emulator that a user can change, before it was judged"
    exit 1
}
grep -q '^emulator: registered ' "$work/log" || {
    cat "$work/log"
    echo "FAIL: beside an emulator that a user can change, none of root's own was registered"
    exit 1
}
K8055_EMULATOR_RUN=$run "$emulator" --remove $arch 2>/dev/null
as_before $run "beside an emulator that a user can change"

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
