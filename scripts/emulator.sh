#!/usr/bin/env bash
# Provides the emulator that runs 32-bit x86 programs on this machine, whose kernel runs
# none itself, registers it with the kernel for them (binfmt_misc) and prints its path.
#
# It must be QEMU 8 or newer: QEMU 7.2 (Debian 12's own) gives all threads of a program one
# shared descriptor table, so each new thread's thread-local storage displaces the others'
# and 32-bit Wine crashes at random (stack smashing, protocol errors, stray traps). Where
# the installed qemu-i386 is older, the one of Debian's backports for this release is
# unpacked into a cache outside the checkout ($K8055_EMULATOR_CACHE, by default
# ~/.cache/k8055panel) with a private apt configuration, so the machine's own stays as it
# is. The registration lasts until the machine restarts. Run as root or with sudo.
set -euo pipefail
cache=${K8055_EMULATOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/k8055panel}/qemu-user
minimum=8

major() { "$1" --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\)\..*/\1/p'; }
usable() { [ -x "$1" ] && [ "$(major "$1")" -ge $minimum ] 2>/dev/null; }

qemu=
for candidate in /usr/bin/qemu-i386-static /usr/bin/qemu-i386 "$cache/usr/bin/qemu-i386"; do
    if usable "$candidate"; then
        qemu=$candidate
        break
    fi
done

if [ -z "$qemu" ]; then
    . /etc/os-release
    echo "emulator: unpacking qemu-user from $VERSION_CODENAME-backports into $cache" >&2
    apt=$cache.apt
    rm -rf "$apt" "$cache"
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
    mkdir -p "$cache"
    # Just the one emulator, a static program, out of the package's many.
    dpkg-deb --fsys-tarfile "$apt"/archives/qemu-user_*.deb | tar -x -C "$cache" ./usr/bin/qemu-i386
    rm -rf "$apt"
    qemu=$cache/usr/bin/qemu-i386
    usable "$qemu" || { echo "emulator: no qemu-i386 $minimum or newer to be had" >&2; exit 1; }
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi
binfmt=/proc/sys/fs/binfmt_misc
entry=$binfmt/qemu-i386
if [ -e $entry ] && ! grep -qx "interpreter $qemu" $entry; then
    # Another emulator (an older QEMU, say) answers for 32-bit programs: this one replaces it.
    echo -1 | "${as_root[@]}" tee $entry >/dev/null
fi
if [ ! -e $entry ]; then
    if [ ! -e $binfmt/register ]; then
        "${as_root[@]}" mount -t binfmt_misc binfmt_misc $binfmt
    fi
    magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    # F: the kernel opens the emulator now, so it serves in any mount namespace.
    echo ":qemu-i386:M::$magic:$mask:$qemu:F" | "${as_root[@]}" tee $binfmt/register >/dev/null
fi
echo "$qemu"
