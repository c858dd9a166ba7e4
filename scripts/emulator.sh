#!/usr/bin/env bash
# Makes this machine run programs of another architecture, where its kernel cannot run them
# itself, and prints the emulator's path on standard output (nothing when none is needed).
#
#   ./scripts/emulator.sh [ARCH]          ARCH: i386 (the default), 32-bit x86 programs;
#                                         arm64 and armhf, 64-bit and 32-bit ARM programs
#   ./scripts/emulator.sh --remove [--unmount] ARCH
#                                         removes what this script registered and unpacked
#                                         for ARCH, if anything (test.sh does, when the
#                                         test run that made it ends); with --unmount, also
#                                         binfmt_misc once no entry is left in it
#
# $K8055_EMULATOR_RUN, letters, digits and _ (test.sh sets it to PID_START_NS, its process
# number, that process's start time and its process namespace), names the run that the entry
# and the emulator belong to: k8055panel-ARCH-RUN, without it k8055panel-ARCH. So two runs at
# once each have their own, and neither removes the other's. A run of that form whose process
# is gone (killed, say, so it never removed its own) leaves nothing for long: every call
# removes the entries and folders of such runs first.
#
# Every call changes the kernel's entries, and mounts or unmounts binfmt_misc, under one lock
# of the machine's (/run/k8055panel/binfmt.lock), held from its start to its end: no other
# call registers between its "no entry is left" and its unmount, or judges the entries while
# another changes them.
#
# First a tiny program of that architecture is tried. Where the kernel runs it itself (a
# stock Debian amd64 kernel runs 32-bit x86 programs), nothing is registered. Where an
# emulator that is not this project's is registered for it (binfmt_misc), the tiny program is
# run through it, once as it is and once asking QEMU for its version (QEMU_VERSION): an
# emulator that runs it and is not a QEMU too old for the tests is used and left as it is.
# Nothing is run through such an emulator before it is judged as the ones this script
# registers are (only root can have changed it); while one that takes the probe is not, the
# probe is not run and this script registers its own, which the kernel tries first.
# This project's entries of other runs are not counted: they go when their run ends. Only
# otherwise is QEMU registered with the kernel, until --remove or the machine restarts; the
# kernel tries the newest entry first, so no other entry is switched off or changed.
#
# The kernel runs the emulator for every program of that processor, as whoever starts it,
# so only a QEMU that no one but root can have changed is registered: an installed one
# (/usr/bin/qemu-ARCH-static or /usr/bin/qemu-ARCH, from a Debian package) where it is new
# enough and it and every folder above it are root's alone, else one unpacked afresh, in this
# run, as root, from the qemu-user package of Debian's backports for this release that apt
# downloads and checks against the archive's signature, into a folder of root's own
# (/tmp/k8055panel-emulator-ARCH[-RUN].XXXXXX). The path registered is the path checked. That
# folder stays until --remove, as CTest starts the tests through the QEMU in it. A call that
# fails or is interrupted, at any step, leaves nothing behind. Run as root or with sudo where
# it has to register.
#
# For i386 it must be QEMU 8 or newer (for ARM 9, see arch_arm64): QEMU 7.2 (Debian 12's own) gives all threads of a
# program one shared descriptor table, so each new thread's thread-local storage displaces
# the others' and 32-bit Wine crashes at random (stack smashing, protocol errors, stray
# traps).
#
# Another architecture is a function arch_NAME that sets what differs (see arch_i386).
set -euo pipefail
binfmt=/proc/sys/fs/binfmt_misc

say() { echo "emulator: $*" >&2; }

# 32-bit x86. probe: writes a static program that only exits with status 42 (an ELF header,
# one loaded segment, three instructions), made without a 32-bit compiler.
arch_i386() {
    what="32-bit x86"
    qemu_name=qemu-i386
    minimum=8
    magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    probe() {
        printf '\177ELF\1\1\1\0\0\0\0\0\0\0\0\0'     # 32-bit, little-endian
        printf '\2\0\3\0\1\0\0\0'                    # an executable for the 386
        printf '\124\200\4\10\64\0\0\0\0\0\0\0\0\0\0\0' # entry 0x8048054, program header at 52
        printf '\64\0\40\0\1\0\0\0\0\0\0\0'          # header sizes, one program header
        printf '\1\0\0\0\0\0\0\0\0\200\4\10\0\200\4\10' # the file loaded at 0x8048000
        printf '\140\0\0\0\140\0\0\0\5\0\0\0\0\20\0\0' # 96 bytes, readable and executable
        printf '\270\1\0\0\0\273\52\0\0\0\315\200'   # exit(42)
    }
}

# 64-bit ARM. It must be QEMU 9 or newer: Debian 12's QEMU 7.2 refuses the clone() with
# CLONE_PIDFD by which Qt starts a child process (QProcess), so every test that starts the
# panel would fail under it. probe: exit(42) as a static aarch64 program.
arch_arm64() {
    what="64-bit ARM"
    qemu_name=qemu-aarch64
    minimum=9
    magic='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'
    mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    probe() {
        printf '\177ELF\2\1\1\0\0\0\0\0\0\0\0\0'         # 64-bit, little-endian
        printf '\2\0\267\0\1\0\0\0'                        # an executable for aarch64
        printf '\170\0\100\0\0\0\0\0\100\0\0\0\0\0\0\0' # entry 0x400078, program header at 64
        printf '\0\0\0\0\0\0\0\0\0\0\0\0\100\0\70\0'       # header sizes
        printf '\1\0\0\0\0\0\0\0'                          # one program header
        printf '\1\0\0\0\5\0\0\0\0\0\0\0\0\0\0\0'         # loaded, readable and executable
        printf '\0\0\100\0\0\0\0\0\0\0\100\0\0\0\0\0'     # the file at 0x400000
        printf '\204\0\0\0\0\0\0\0\204\0\0\0\0\0\0\0'     # 132 bytes
        printf '\0\0\1\0\0\0\0\0'                          # aligned to 64 KiB
        printf '\100\5\200\322\250\13\200\322\1\0\0\324'     # exit(42)
    }
}

# 32-bit ARM (armhf), QEMU 9 or newer as for arm64. probe: exit(42) as a static ARM program.
arch_armhf() {
    what="32-bit ARM"
    qemu_name=qemu-arm
    minimum=9
    magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x28\x00'
    mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    probe() {
        printf '\177ELF\1\1\1\0\0\0\0\0\0\0\0\0'        # 32-bit, little-endian
        printf '\2\0\50\0\1\0\0\0'                       # an executable for ARM
        printf '\124\0\1\0\64\0\0\0\0\0\0\0\0\4\0\5'     # entry 0x10054, program header at 52, EABI 5 hard float
        printf '\64\0\40\0\1\0\0\0\0\0\0\0'               # header sizes, one program header
        printf '\1\0\0\0\0\0\0\0\0\0\1\0\0\0\1\0'        # the file loaded at 0x10000
        printf '\140\0\0\0\140\0\0\0\5\0\0\0\0\20\0\0'     # 96 bytes, readable and executable
        printf '\52\0\240\343\1\160\240\343\0\0\0\357'     # exit(42)
    }
}

remove=no
unmount=no
if [ "${1:-}" = --remove ]; then
    remove=yes
    shift
    if [ "${1:-}" = --unmount ]; then
        unmount=yes
        shift
    fi
fi
arch=${1:-i386}
if ! declare -F "arch_$arch" >/dev/null; then
    echo "usage: $0 [--remove [--unmount]] [i386 | arm64 | armhf]" >&2
    exit 2
fi
"arch_$arch"
run=${K8055_EMULATOR_RUN:-}
if [[ ! $run =~ ^[A-Za-z0-9_]*$ ]]; then
    echo "emulator.sh: K8055_EMULATOR_RUN must be letters, digits and _" >&2
    exit 2
fi
entry_name=k8055panel-$arch${run:+-$run}
# The folders of root's own for this entry; the dot keeps one run's name from being the
# beginning of another's.
private_prefix=/tmp/k8055panel-emulator-$arch${run:+-$run}.

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi

# Whether only root can have changed the file at exactly this path: no link on the way, and
# it and every folder above it belong to root, and no one else may write to them, except to
# a folder of root's with the sticky bit (/tmp), where no one else may rename or remove
# what root made.
root_only() {
    local path=$1 mode
    [ "$(readlink -f "$path")" = "$path" ] || return 1
    while :; do
        [ "$(stat -c %u "$path")" = 0 ] || return 1
        mode=0$(stat -c %a "$path")
        [ $((mode & 022)) -eq 0 ] || { [ -d "$path" ] && [ $((mode & 01000)) -ne 0 ]; } || return 1
        [ "$path" != / ] || return 0
        path=$(dirname "$path")
    done
}

# The machine's lock (see above), in a folder of root's, so no one else can put a file or
# a link in its place; a user opens it to read, which is enough for flock.
lock_folder=/run/k8055panel
lock=$lock_folder/binfmt.lock
if [ ! -f "$lock" ]; then
    "${as_root[@]}" sh -c "mkdir -p $lock_folder && chmod 0755 $lock_folder && touch $lock &&
        chmod 0644 $lock"
fi
root_only "$lock" || {
    say "$lock is not root's alone; not used"
    exit 1
}
exec 8<"$lock"
flock -n 8 || {
    say "waiting for another call that changes the kernel's entries ($lock)"
    flock 8
}

# An entry of this project's and the folders of root's own that hold its emulator; the
# third argument says whose it was.
remove_entry() {
    local name=$1 prefix=$2 folder
    if [ -e "$binfmt/$name" ]; then
        echo -1 | "${as_root[@]}" tee "$binfmt/$name" >/dev/null
        say "removed $binfmt/$name, ${3:-which this project registered for $what programs}"
    fi
    for folder in "$prefix"*; do
        # Only what root made: someone else's folder of that name is not root's to delete.
        [ -d "$folder" ] && [ ! -L "$folder" ] && [ "$(stat -c %u "$folder")" = 0 ] || continue
        "${as_root[@]}" rm -rf -- "$folder"
    done
}
remove_own() { remove_entry "$entry_name" "$private_prefix"; }

# The runs named PID_START_NS whose process is gone: no process PID in this process
# namespace NS, or another one that started at another time (the number was used again).
# Those of another namespace are not told from here, and stay.
this_namespace=$(stat -L -c %i /proc/self/ns/pid)
gone() {
    [[ $1 =~ ^([0-9]+)_([0-9]+)_([0-9]+)$ ]] || return 1
    [ "${BASH_REMATCH[3]}" = "$this_namespace" ] || return 1
    local stat
    stat=$(cat "/proc/${BASH_REMATCH[1]}/stat" 2>/dev/null) || return 0
    # The start time is the 22nd field, the 20th after the name in brackets.
    stat=${stat##*) }
    [ "$(cut -d ' ' -f 20 <<<"$stat")" != "${BASH_REMATCH[2]}" ]
}
remove_gone() {
    local path name gone_arch gone_run
    for path in "$binfmt"/k8055panel-* /tmp/k8055panel-emulator-*; do
        [ -e "$path" ] || continue
        name=${path##*/}
        name=${name#k8055panel-}
        name=${name#emulator-}
        name=${name%.*}
        gone_arch=${name%%-*} gone_run=${name#*-}
        [ "$gone_run" != "$name" ] && gone "$gone_run" || continue
        declare -F "arch_$gone_arch" >/dev/null || continue
        remove_entry "k8055panel-$gone_arch-$gone_run" \
            "/tmp/k8055panel-emulator-$gone_arch-$gone_run." "left by the run $gone_run, which is gone"
    done
}
remove_gone

# binfmt_misc, if mounted, once no entry is left in it.
unmount_if_empty() {
    local entry
    [ -e "$binfmt/register" ] || return 0
    for entry in "$binfmt"/*; do
        case ${entry##*/} in register | status) ;; *) return 0 ;; esac
    done
    say "unmounting $binfmt, mounted for this project and now empty"
    "${as_root[@]}" umount "$binfmt"
}

if [ $remove = yes ]; then
    remove_own
    [ $unmount = no ] || unmount_if_empty
    exit 0
fi

# What a call that does not get to the end made goes again, whether it failed or was
# interrupted: the signals end the script, and the exit runs the clean-up once.
work=
finished=no
mounted_here=no
clean_up() {
    trap '' INT TERM HUP
    [ -z "$work" ] || rm -rf "$work"
    [ $finished = no ] || return 0
    remove_own
    [ $mounted_here = no ] || unmount_if_empty
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# For tests/emulator/check-interrupts.sh: the call interrupts itself after the step named
# there, as Ctrl+C would.
step() {
    [ "${K8055_EMULATOR_INTERRUPT_AFTER:-}" != "$1" ] || kill -INT $$
}

major() { "$1" --version 2>/dev/null | sed -n "s/^$qemu_name version \([0-9]*\)\..*/\1/p"; }
usable() { [ -x "$1" ] && [ "$(major "$1")" -ge "$minimum" ] 2>/dev/null; }

work=$(mktemp -d "${TMPDIR:-/tmp}/k8055panel-probe.XXXXXX")
probe >"$work/probe"
chmod +x "$work/probe"
step probe
runs() { [ "$(
    timeout 60 "$work/probe" 2>/dev/null
    echo $?
)" = 42 ]; }

# The enabled binfmt_misc entries that take the probe, if any: their magic under their mask
# equals the probe's bytes at their offset. The kernel tries the newest first.
taking_entries() {
    [ -e $binfmt/status ] || return 0
    local entry offset magic entry_mask bytes i m
    for entry in $binfmt/*; do
        case ${entry##*/} in register | status) continue ;; esac
        grep -qx enabled "$entry" 2>/dev/null || continue
        offset=$(sed -n 's/^offset //p' "$entry")
        magic=$(sed -n 's/^magic //p' "$entry")
        entry_mask=$(sed -n 's/^mask //p' "$entry")
        [ -n "$magic" ] || continue # an entry by file name extension
        bytes=$(od -An -v -tx1 -j "${offset:-0}" -N $((${#magic} / 2)) "$work/probe" | tr -d ' \n')
        [ ${#bytes} -eq ${#magic} ] || continue
        for ((i = 0; i < ${#magic}; i += 2)); do
            m=0x${entry_mask:i:2}
            [ -n "$entry_mask" ] || m=0xff
            [ $((0x${bytes:i:2} & m)) -eq $((0x${magic:i:2} & m)) ] || continue 2
        done
        echo "$entry"
    done
}

# The major version of the QEMU that the kernel runs the probe with, asked through the kernel
# (QEMU reads its options from QEMU_* variables too); empty where the emulator is no QEMU or
# does not say.
kernel_qemu_major() {
    QEMU_VERSION=1 timeout 60 "$work/probe" 2>/dev/null |
        sed -n 's/^qemu-[a-z0-9_]* version \([0-9]*\)\..*/\1/p' | head -1 || true
}

# An entry of this name from an earlier call (or a run whose end was never reached) goes
# first, so what is judged below is what the kernel does without it.
remove_own
entries=$(taking_entries)
step judged
if [ -z "$entries" ] && runs; then
    say "the kernel runs $what programs itself: nothing registered"
    finished=yes
    exit 0
fi
# This project's entries of other runs are no help: each goes when its run ends. While one of
# them takes the probe, what the kernel runs it with says nothing of the others, so this run
# registers its own.
others_runs=$(grep "^$binfmt/k8055panel-" <<<"$entries" || true)
entries=$(grep -v "^$binfmt/k8055panel-" <<<"$entries" || true)
# Which of them the kernel would take is not to be seen (the newest), so the probe runs
# through them only once every one is judged: the tests may run as root.
judged=yes
interpreter=
for entry in $entries; do
    candidate=$(sed -n 's/^interpreter //p' "$entry")
    if [ -x "$candidate" ] && root_only "$candidate"; then
        interpreter=${interpreter:-$candidate}
    else
        judged=no
        say "$what programs would run through ${candidate:-?}, registered as ${entry##*/}," \
            "which not only root can have changed: not run, this call registers its own"
    fi
done
if [ -n "$entries" ] && [ $judged = yes ] && [ -z "$others_runs" ] && runs; then
    kernel_major=$(kernel_qemu_major)
    if [ -z "$kernel_major" ] || [ "$kernel_major" -ge "$minimum" ]; then
        # CTest starts the tests through an emulator of its own: one of these.
        say "$what programs run through the emulator registered with the kernel" \
            "($interpreter${kernel_major:+, QEMU $kernel_major}): left as it is"
        echo "$interpreter"
        finished=yes
        exit 0
    else
        say "the emulator registered for $what programs is QEMU $kernel_major, not $minimum or newer"
    fi
fi

# An installed QEMU serves where only root can have put it there (dpkg did, then).
qemu=
for candidate in /usr/bin/$qemu_name-static /usr/bin/$qemu_name; do
    if root_only "$candidate" 2>/dev/null && usable "$candidate"; then
        qemu=$candidate
        break
    fi
done

if [ -z "$qemu" ]; then
    . /etc/os-release
    # Made by root, so only root can change what apt checks in it, and the file unpacked.
    private=$("${as_root[@]}" mktemp -d "${private_prefix}XXXXXX")
    # Readable by the user whose tests run the emulator from it (sudo made it root's 0700);
    # only root can still change it.
    "${as_root[@]}" chmod 0755 "$private"
    step folder
    say "unpacking $qemu_name from qemu-user of $VERSION_CODENAME-backports into $private"
    apt=$private/apt
    "${as_root[@]}" mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d"
    # The machine's own Debian mirror, its backports suite.
    mirror=$(grep -h -E '^(URIs:|deb )' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list \
        2>/dev/null | grep -o 'https\?://[^ ]*/debian/\?' | head -1 || true)
    echo "deb ${mirror:-http://deb.debian.org/debian} $VERSION_CODENAME-backports main" |
        "${as_root[@]}" tee "$apt/sources.list" >/dev/null
    # apt checks the lists against the machine's trusted keys, and the package against the
    # lists. Its download user cannot write into root's private folder.
    options=(-o "Dir::Etc::SourceList=$apt/sources.list"
        -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists"
        -o "Dir::Cache::Archives=$apt/archives"
        -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
        -o APT::Sandbox::User=root)
    "${as_root[@]}" apt-get "${options[@]}" update -qq
    step lists
    "${as_root[@]}" env -C "$apt/archives" apt-get "${options[@]}" download -qq qemu-user
    step package
    # Just the one emulator, a static program, out of the package's many.
    packages=("$apt"/archives/qemu-user_*.deb)
    "${as_root[@]}" dpkg-deb --fsys-tarfile "${packages[0]}" |
        "${as_root[@]}" tar -x --no-same-owner -C "$private" ./usr/bin/$qemu_name
    "${as_root[@]}" rm -rf "$apt"
    step unpacked
    qemu=$private/usr/bin/$qemu_name
    if ! root_only "$qemu" || ! usable "$qemu"; then
        say "no $qemu_name $minimum or newer to be had that only root can change"
        exit 1
    fi
    step checked
fi

if [ ! -e $binfmt/register ]; then
    say "mounting the kernel's binfmt_misc on $binfmt (undo: ${as_root[*]:+${as_root[*]} }umount $binfmt)"
    mounted_here=yes
    "${as_root[@]}" mount -t binfmt_misc binfmt_misc $binfmt
    step mounted
fi
# F: the kernel opens the emulator now, and keeps it open: it serves in any mount namespace.
echo ":$entry_name:M::$magic:$mask:$qemu:F" | "${as_root[@]}" tee $binfmt/register >/dev/null
step registered
runs || {
    say "$what programs still do not run"
    exit 1
}
step ran
say "registered $qemu for $what programs as $binfmt/$entry_name until the machine" \
    "restarts; undo: ${run:+K8055_EMULATOR_RUN=$run }$0 --remove $arch"
finished=yes
echo "$qemu"
