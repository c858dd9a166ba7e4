#!/usr/bin/env bash
# Runs a command in a Debian 13 ("trixie") root of the project's own, in the folder it was
# started from: the checkout (and ../shared beside it, read-only) are at the same paths
# there, so the project's scripts run in it as they do here. The root is made with
# debootstrap from the Debian mirror this machine's apt uses, the first time, and kept for
# later runs in $K8055_DEBIAN13_ROOT (/var/cache/k8055panel/debian13); what the command
# installs there (setup.sh) stays in the root, not on this machine.
#
#   ./scripts/debian13.sh ./scripts/test.sh        the test suite, built and run on Debian 13
#   ./scripts/debian13.sh --bind DIR COMMAND...    also DIR at its own path (repeatable)
#   ./scripts/debian13.sh --remove                 removes the root
#
# The command runs as root in a mount namespace of its own: /proc, /sys, /dev and the bound
# folders are mounted for it alone and go when it ends; /tmp there is a fresh tmpfs. It sees
# the environment's CI, K8055_*, BUILD_*, PRESET, SOURCE_DATE_EPOCH, TZ and LC_ALL, no other.
# Needs root (or sudo), debootstrap (installed here where missing) and unshare.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${K8055_DEBIAN13_ROOT:-/var/cache/k8055panel/debian13}
release=trixie

# The variables that reach the command; sudo would drop them unless named.
passed='^(CI|K8055_.*|BUILD_.*|.*_BUILD_DIR|PRESET|SOURCE_DATE_EPOCH|TZ|LC_ALL)$'
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env="$(compgen -e | grep -E "$passed" | paste -sd, -)" "$0" "$@"
fi

binds=()
while [ $# -gt 0 ]; do
    case "$1" in
        --bind)
            binds+=("$(realpath "$2")")
            shift 2
            ;;
        --remove)
            # Not while a run uses it; nothing is mounted in it outside a run, so this
            # removes only its files.
            mkdir -p "$(dirname "$root")"
            exec 9>"$root.lock"
            flock 9
            rm -rf --one-file-system "$root" "$root.new"
            exit 0
            ;;
        *) break ;;
    esac
done
if [ $# -eq 0 ]; then
    echo "usage: $0 [--bind DIR]... COMMAND [ARGUMENT...] | --remove" >&2
    exit 2
fi

# The host's own mirrors, as its apt sources name them: the archive, and the security one.
mirror_of() {
    local kind=$1
    {
        sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null
        sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' /etc/apt/sources.list \
            /etc/apt/sources.list.d/*.list 2>/dev/null || true
    } | tr ' ' '\n' | grep -E '^(https?|file):' |
        if [ "$kind" = security ]; then grep -E '/debian-security/?$'; else grep -E '/debian/?$'; fi |
        head -n 1 || true
}

make_root() {
    local archive security
    archive=${K8055_DEBIAN_MIRROR:-$(mirror_of archive)}
    security=${K8055_DEBIAN_SECURITY_MIRROR:-$(mirror_of security)}
    [ -n "$archive" ] || {
        echo "debian13: no Debian mirror in this machine's apt sources; set K8055_DEBIAN_MIRROR" >&2
        exit 1
    }
    if ! command -v debootstrap >/dev/null 2>&1; then
        echo "debian13: installing debootstrap with apt-get"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
    fi
    echo "debian13: making a Debian 13 root in $root from $archive (debootstrap)"
    rm -rf --one-file-system "$root.new"
    mkdir -p "$(dirname "$root")"
    # Debian 12's keyring holds Debian 13's keys, so the root is checked as apt checks. In a
    # mount namespace of its own: what it mounts in the root (/proc, /sys) goes when it ends,
    # also when it is killed, so a root it left half made can be removed.
    unshare --mount --propagation private debootstrap --variant=minbase \
        --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
        "$release" "$root.new" "$archive" >"$root.log" 2>&1 || {
        tail -n 20 "$root.log" >&2
        echo "debian13: debootstrap failed (whole log: $root.log)" >&2
        exit 1
    }
    {
        echo "deb $archive $release main"
        echo "deb $archive $release-updates main"
        [ -z "$security" ] || echo "deb $security $release-security main"
    } >"$root.new/etc/apt/sources.list"
    # Packages are installed only as the scripts name them, as on a machine set up lean.
    echo 'APT::Install-Recommends "false";' >"$root.new/etc/apt/apt.conf.d/90k8055-no-recommends"
    # A cache, made again when lost: dpkg need not wait for the disk after each file, and
    # man-db need not index every manual page installed (man -l reads a page as it is).
    echo force-unsafe-io >"$root.new/etc/dpkg/dpkg.cfg.d/90k8055-unsafe-io"
    echo 'man-db man-db/auto-update boolean false' | chroot "$root.new" debconf-set-selections
    rm -rf --one-file-system "$root"
    mv "$root.new" "$root"
}

# One run at a time in the root: two would meet in its apt. This script holds the lock
# until the command ends; the command does not inherit it, so nothing it leaves running can.
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock -n 9 || {
    echo "debian13: waiting for another run in $root" >&2
    flock 9
}
[ -x "$root/usr/bin/apt-get" ] || make_root

# The host's name servers, written by a shell inside the root: a link that something in the
# root made at etc/resolv.conf (or at etc) leads to a file of the root, never of the host.
# Whatever stands there goes first, so the file is the root's own, not a link's target.
chroot "$root" /bin/sh -c 'rm -f /etc/resolv.conf && cat >/etc/resolv.conf' </etc/resolv.conf
shared=$(cd "$top/.." && pwd)/shared
environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    LANG=C.UTF-8 TERM="${TERM:-dumb}")
while IFS= read -r name; do
    environment+=("$name=${!name}")
done < <(compgen -e | grep -E "$passed" | grep -v '^K8055_DEBIAN')

# In the namespace: the system's file systems, the checkout, shared/ and the bound folders.
inside='
set -e
root=$(realpath -e "$1") top=$2 shared=$3 here=$4
shift 4
binds=()
while [ "$1" != -- ]; do binds+=("$1"); shift; done
shift
# A folder of the root to mount on, made by mkdir inside the root, so a link in the root never
# leads it to make folders on the host; one whose path leads elsewhere is refused.
mount_point() {
    chroot "$root" /bin/mkdir -p -- "$1"
    [ "$(realpath -e -- "$root$1")" = "$root$1" ] || {
        echo "debian13: $root$1 leads out of its place (a link in the root); not mounted" >&2
        exit 1
    }
}
for dir in /proc /sys /dev /tmp; do mount_point $dir; done
mount -t proc proc "$root/proc"
mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
for dir in "$top" "${binds[@]}"; do
    mount_point "$dir"
    mount --bind "$dir" "$root$dir"
done
if [ -d "$shared" ]; then
    mount_point "$shared"
    mount --bind "$shared" "$root$shared"
    mount -o remount,bind,ro "$root$shared"
fi
exec chroot "$root" /usr/bin/env -i "$@"
'
here=$(pwd)
# What in the bound folders is root's before the run (device and inode): the command's new
# files are told from them at the end.
roots_files() {
    find "${binds[@]}" -xdev -uid 0 -printf '%D:%i/%p\0'
}
declare -A before=()
if [ -n "${SUDO_UID:-}" ] && [ ${#binds[@]} -gt 0 ]; then
    while IFS= read -r -d '' file; do
        before[${file%%/*}]=1
    done < <(roots_files)
fi
status=0
unshare --mount --propagation private bash -c "$inside" debian13 "$root" "$top" "$shared" \
    "$here" "${binds[@]}" -- "${environment[@]}" bash -c 'cd "$1" && shift && exec "$@"' \
    debian13 "$here" "$@" 9>&- || status=$?
# Started by a user through sudo: what the command made in the bound folders is theirs, and
# nothing else there changes hands (a file that was root's, or another user's, stays so). A
# link it made is handed back itself; what it leads to is not touched.
if [ -n "${SUDO_UID:-}" ] && [ ${#binds[@]} -gt 0 ]; then
    while IFS= read -r -d '' file; do
        [ -n "${before[${file%%/*}]:-}" ] || printf '%s\0' "${file#*/}"
    done < <(roots_files) | xargs -0 -r chown -h "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" --
fi
exit $status
