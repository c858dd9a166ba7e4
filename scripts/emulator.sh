#!/usr/bin/env bash
# Makes this machine run programs of another architecture, where its kernel cannot run them
# itself, and prints the emulator's path on standard output (nothing when none is needed).
#
#   ./scripts/emulator.sh [ARCH]          ARCH: i386 (the default), 32-bit x86 programs;
#                                         arm64 and armhf, 64-bit and 32-bit ARM programs
#   ./scripts/emulator.sh --remove ARCH   removes the entry that this script registered for
#                                         ARCH, if there is one (test.sh does, when the test
#                                         run that made it ends)
#
# First a tiny program of that architecture is tried. Where the kernel runs it itself (a
# stock Debian amd64 kernel runs 32-bit x86 programs), nothing is registered. Where an
# emulator is already registered for it (binfmt_misc), the tiny program is run through it,
# once as it is and once asking QEMU for its version (QEMU_VERSION): an emulator that runs
# it and is not a QEMU too old for the tests is used and left as it is. Only otherwise is
# QEMU registered with the kernel, under a name of this project's own (k8055panel-ARCH),
# until the machine restarts or --remove; the kernel tries the newest entry first, so no
# other entry is switched off or changed. The kernel is given an emulator that only root can
# change: one that lies where others may write (the cache below) is copied into a folder of
# root's own, opened by the kernel as it is registered (flag F) and deleted again. Whatever
# it registers, it prints how to undo it. Run as root or with sudo where it has to register.
#
# For i386 it must be QEMU 8 or newer (for ARM 9, see arch_arm64): QEMU 7.2 (Debian 12's own) gives all threads of a
# program one shared descriptor table, so each new thread's thread-local storage displaces
# the others' and 32-bit Wine crashes at random (stack smashing, protocol errors, stray
# traps). Where the installed emulator is older, the one of Debian's backports for this
# release is unpacked into a cache outside the checkout ($K8055_EMULATOR_CACHE, by default
# ~/.cache/k8055panel) with a private apt configuration, so the machine's own stays as it is.
#
# Another architecture is a function arch_NAME that sets what differs (see arch_i386).
set -euo pipefail
cache=${K8055_EMULATOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/k8055panel}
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
if [ "${1:-}" = --remove ]; then
    remove=yes
    shift
fi
arch=${1:-i386}
if ! declare -F "arch_$arch" >/dev/null; then
    echo "usage: $0 [--remove] [i386 | arm64 | armhf]" >&2
    exit 2
fi
"arch_$arch"
entry_name=k8055panel-$arch

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi

if [ $remove = yes ]; then
    if [ -e "$binfmt/$entry_name" ]; then
        echo -1 | "${as_root[@]}" tee "$binfmt/$entry_name" >/dev/null
        say "removed $binfmt/$entry_name, which this project registered for $what programs"
    fi
    exit 0
fi

major() { "$1" --version 2>/dev/null | sed -n "s/^$qemu_name version \([0-9]*\)\..*/\1/p"; }
usable() { [ -x "$1" ] && [ "$(major "$1")" -ge "$minimum" ] 2>/dev/null; }

mkdir -p "$cache"
work=$(mktemp -d "$cache/probe.XXXXXX")
trap 'rm -rf "$work"' EXIT
probe >"$work/probe"
chmod +x "$work/probe"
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

# Whether only root can change the file: it and every folder above it belong to root, and
# no one else may write to them.
root_only() {
    local path
    path=$(readlink -f "$1")
    while :; do
        [ "$(stat -c %u "$path")" = 0 ] || return 1
        [ $((0$(stat -c %a "$path") & 022)) -eq 0 ] || return 1
        [ "$path" != / ] || return 0
        path=$(dirname "$path")
    done
}

entries=$(taking_entries)
if [ -z "$entries" ] && runs; then
    say "the kernel runs $what programs itself: nothing registered"
    exit 0
fi
kernel_fit=no
if [ -n "$entries" ] && runs; then
    kernel_major=$(kernel_qemu_major)
    if [ -z "$kernel_major" ] || [ "$kernel_major" -ge "$minimum" ]; then
        kernel_fit=yes
        # CTest starts the tests through an emulator of its own: one of these, if it is there.
        for entry in $entries; do
            interpreter=$(sed -n 's/^interpreter //p' "$entry")
            if [ -x "$interpreter" ]; then
                say "$what programs run through the emulator registered as ${entry##*/}" \
                    "($interpreter${kernel_major:+, QEMU $kernel_major}): left as it is"
                echo "$interpreter"
                exit 0
            fi
        done
    else
        say "the emulator registered for $what programs is QEMU $kernel_major, not $minimum or newer"
    fi
fi

qemu=
for candidate in /usr/bin/$qemu_name-static /usr/bin/$qemu_name "$cache/qemu-user/usr/bin/$qemu_name"; do
    if usable "$candidate"; then
        qemu=$candidate
        break
    fi
done

if [ -z "$qemu" ]; then
    . /etc/os-release
    unpacked=$cache/qemu-user
    say "unpacking $qemu_name from qemu-user of $VERSION_CODENAME-backports into $unpacked"
    apt=$unpacked.apt
    # Emulators of other architectures unpacked earlier stay.
    rm -rf "$apt" "$unpacked/usr/bin/$qemu_name"
    mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d"
    # The machine's own Debian mirror, its backports suite.
    mirror=$(grep -h -E '^(URIs:|deb )' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list \
        2>/dev/null | grep -o 'https\?://[^ ]*/debian/\?' | head -1 || true)
    echo "deb ${mirror:-http://deb.debian.org/debian} $VERSION_CODENAME-backports main" \
        >"$apt/sources.list"
    options=(-o "Dir::Etc::SourceList=$apt/sources.list"
        -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists"
        -o "Dir::Cache::Archives=$apt/archives"
        -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    # apt's download user cannot write into root's cache.
    [ "$(id -u)" -ne 0 ] || options+=(-o APT::Sandbox::User=root)
    apt-get "${options[@]}" update -qq
    (cd "$apt/archives" && apt-get "${options[@]}" download -qq qemu-user)
    mkdir -p "$unpacked"
    # Just the one emulator, a static program, out of the package's many.
    dpkg-deb --fsys-tarfile "$apt"/archives/qemu-user_*.deb |
        tar -x -C "$unpacked" ./usr/bin/$qemu_name
    rm -rf "$apt"
    qemu=$unpacked/usr/bin/$qemu_name
    usable "$qemu" || {
        say "no $qemu_name $minimum or newer to be had"
        exit 1
    }
fi

if [ $kernel_fit = yes ]; then
    # The kernel's emulator serves; this one is for CTest alone.
    say "$what programs run through the emulator registered with the kernel; CTest uses $qemu"
    echo "$qemu"
    exit 0
fi

if [ ! -e $binfmt/register ]; then
    say "mounting the kernel's binfmt_misc on $binfmt (undo: ${as_root[*]:+${as_root[*]} }umount $binfmt)"
    "${as_root[@]}" mount -t binfmt_misc binfmt_misc $binfmt
fi
if [ -e "$binfmt/$entry_name" ]; then
    # This project's own entry from an earlier run, with another emulator.
    echo -1 | "${as_root[@]}" tee "$binfmt/$entry_name" >/dev/null
fi
# F: the kernel opens the emulator now, and keeps it open: it serves in any mount namespace,
# and a copy made for it can go again at once.
if root_only "$qemu"; then
    echo ":$entry_name:M::$magic:$mask:$qemu:F" | "${as_root[@]}" tee $binfmt/register >/dev/null
    registered=$qemu
else
    private=$("${as_root[@]}" mktemp -d /tmp/k8055panel-emulator.XXXXXX)
    "${as_root[@]}" install -m 0755 -o root -g root "$qemu" "$private/$qemu_name"
    echo ":$entry_name:M::$magic:$mask:$private/$qemu_name:F" |
        "${as_root[@]}" tee $binfmt/register >/dev/null
    "${as_root[@]}" rm -rf "$private"
    registered="a copy of $qemu that only root could change (deleted again; the kernel keeps it open)"
fi
say "registered $registered for $what programs as $binfmt/$entry_name until the machine" \
    "restarts; undo: $0 --remove $arch"
runs || {
    say "$what programs still do not run"
    exit 1
}
echo "$qemu"
