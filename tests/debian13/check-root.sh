#!/usr/bin/env bash
# scripts/debian13.sh trusts nothing that the root holds: a link planted in the root leads
# none of its writes or folders to the host, the command finds /sys read-only, a user is
# handed back only what the command made, and a root whose making was killed can be removed.
#
#   tests/debian13/check-root.sh
#
# In a small root of its own, made here from this machine's programs (a few seconds, no
# mirror), and in place of debootstrap a stand-in that mounts in the root being made, as
# debootstrap does, and waits to be killed. Needs root, unshare and chroot, outside a chroot;
# elsewhere it is skipped (77).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
debian13=$top/scripts/debian13.sh
# The script runs the command in the folder it was started from, at its path in the root: the
# checkout is there in every run.
cd "$top"

skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "not root"
command -v unshare >/dev/null && command -v chroot >/dev/null || skip "no unshare or chroot"
# In a chroot (the Debian 13 pass) the mount that holds / is not to be seen, and unshare
# cannot make it private.
grep -q '^[^ ]* / ' /proc/self/mounts || skip "in a chroot"

fails=0
fail() {
    echo "FAIL: $*"
    fails=$((fails + 1))
}

# Outside /tmp: the root's /tmp is a fresh tmpfs in a run, which would hide a link there.
work=$(mktemp -d /var/tmp/k8055panel-check-root.XXXXXX)
root=$work/root
export K8055_DEBIAN13_ROOT=$root
leave() {
    # Whatever a faulty script left mounted under the folder goes before it.
    { grep -o " $work/[^ ]*" /proc/self/mounts || true; } | sort -r | while read -r mounted; do
        umount -l "$mounted" || true
    done
    rm -rf --one-file-system "$work"
}
trap leave EXIT

# A root that the script takes for made: the programs the runs below use, with their
# libraries, at their paths, and the files the script looks for.
make_root() {
    local target=$1 program library
    mkdir -p "$target/usr/bin" "$target/usr/lib" "$target/usr/lib64" "$target/etc/apt/apt.conf.d" \
        "$target/etc/dpkg/dpkg.cfg.d"
    ln -s usr/bin "$target/bin"
    ln -s usr/lib "$target/lib"
    ln -s usr/lib64 "$target/lib64"
    for program in bash sh env mkdir rm cat touch ln grep true sleep; do
        cp -L "$(type -P $program)" "$target/usr/bin/"
        ldd "$(type -P $program)" | grep -o '/[^ ]*' | while read -r library; do
            cp -L --parents "$library" "$target"
        done
    done
    printf '#!/bin/sh\ncat >/dev/null\n' >"$target/usr/bin/debconf-set-selections"
    printf '#!/bin/sh\nexit 0\n' >"$target/usr/bin/apt-get"
    chmod +x "$target/usr/bin/debconf-set-selections" "$target/usr/bin/apt-get"
}
run() {
    "$debian13" "$@"
}
make_root "$root"

# A link in the root at etc/resolv.conf, to a file of the host: the host's name servers are
# written into the root's own file, and the host's file is left as it was.
echo "the host's own" >"$work/host-file"
ln -s "$work/host-file" "$root/etc/resolv.conf"
run true >"$work/log" 2>&1 || fail "a run with a link at etc/resolv.conf failed: $(cat "$work/log")"
[ "$(cat "$work/host-file")" = "the host's own" ] ||
    fail "resolv.conf: the file of the host that a link in the root led to was written"
[ ! -L "$root/etc/resolv.conf" ] && cmp -s /etc/resolv.conf "$root/etc/resolv.conf" ||
    fail "resolv.conf: the root's is not a file of its own with the host's name servers"

# A link in the root on the way to a folder that is mounted there, leading to the host: no
# folder is made on the host, and nothing is mounted.
mkdir -p "$work/bound" "$work/host-folder" "$(dirname "$root$work")"
ln -s "$work/host-folder" "$root$work"
status=0
run --bind "$work/bound" true >"$work/log" 2>&1 || status=$?
[ -z "$(ls -A "$work/host-folder")" ] ||
    fail "a mount point: a folder of the host that a link in the root led to was made"
[ $status -ne 0 ] || fail "a mount point that a link in the root leads elsewhere was used"
rm "$root$work"

# /sys, and every file system under it, read-only for the command.
mounts=$(run grep -E '^[^ ]+ /sys[/ ]' /proc/self/mounts) || fail "no /sys in the root"
while read -r _ point _ options _; do
    case ,$options, in *,ro,*) ;; *) fail "/sys: $point is mounted $options" ;; esac
done <<<"$mounts"

# Started by a user through sudo: the files the command made are theirs; a file of root's or
# of another user that was there before is not, nor what a link the command made leads to.
touch "$work/bound/roots" "$work/bound/others" "$work/outside"
chown 4343:4343 "$work/bound/others"
SUDO_UID=4242 SUDO_GID=4242 run --bind "$work/bound" sh -c "
    touch '$work/bound/new' '$work/bound/others' && mkdir '$work/bound/folder' &&
    touch '$work/bound/folder/file' && ln -s '$work/outside' '$work/bound/link'" \
    >"$work/log" 2>&1 || fail "a run started through sudo failed: $(cat "$work/log")"
for expected in "4242 new" "4242 folder" "4242 folder/file" "4242 link" "0 roots" "4343 others"; do
    owner=$(stat -c %u "$work/bound/${expected#* }")
    [ "$owner" = "${expected%% *}" ] ||
        fail "handed back: ${expected#* } is $owner's, not ${expected%% *}'s"
done
[ "$(stat -c %u "$work/outside")" = 0 ] ||
    fail "handed back: what a link made by the command leads to"

# debootstrap killed while it has something mounted in the root it makes: nothing of it is
# left mounted on the host, and the half-made root can be removed.
rm -rf "${root:?}"
mkdir "$work/bin"
cat >"$work/bin/debootstrap" <<EOF
#!/bin/bash
target=\${@: -2:1}
$(declare -f make_root)
make_root "\$target"
mkdir -p "\$target/proc"
mount -t tmpfs debootstrap-proc "\$target/proc"
touch "$work/mounted"
exec sleep 120
EOF
chmod +x "$work/bin/debootstrap"
PATH=$work/bin:$PATH K8055_DEBIAN_MIRROR=http://mirror.invalid/debian setsid "$debian13" true \
    >"$work/log" 2>&1 </dev/null &
making=$!
for _ in $(seq 300); do
    [ ! -e "$work/mounted" ] || break
    sleep 0.1
done
[ -e "$work/mounted" ] ||
    fail "the stand-in for debootstrap did not get to its mount: $(cat "$work/log")"
# The shell itself tells of a job that a signal ended, on its own standard error.
exec 3>&2 2>/dev/null
kill -KILL -- -$making
wait $making || true
exec 2>&3 3>&-
for _ in $(seq 50); do
    grep -q " $root.new/" /proc/self/mounts || break
    sleep 0.1
done
! grep -q " $root.new/" /proc/self/mounts ||
    fail "killed debootstrap: its mount in the root is left on the host"
run --remove 2>"$work/log" ||
    fail "the root of a killed debootstrap could not be removed: $(cat "$work/log")"
[ ! -e "$root.new" ] || fail "the root of a killed debootstrap is still there"

if [ $fails -gt 0 ]; then
    exit 1
fi
echo "passed"
