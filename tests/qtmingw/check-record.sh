#!/usr/bin/env bash
# scripts/qt-mingw.sh hands out only the Qt archive on record: one of another SHA-256 found
# beside the checkout is refused, a cache copy changed after it was taken is taken anew, and
# the unpacked folder is unpacked again when the archive it came from is another.
#
#   tests/qtmingw/check-record.sh
#
# Runs a copy of the script against a small archive of its own and a record naming it, so
# it builds nothing; skipped (77) without tar's zstd.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
command -v zstd >/dev/null 2>&1 || { echo "skipped: no zstd"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=qt6-mingw64-6.8.2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A checkout holding the script and a record of an archive made here.
mkdir -p "$work/top/scripts" "$work/archives" "$work/made/$name/lib/cmake/Qt6Widgets"
cp "$top/scripts/qt-mingw.sh" "$work/top/scripts/"
echo 'set(Qt6Widgets_FOUND TRUE)' >"$work/made/$name/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake"
tar --sort=name --mtime=@0 -C "$work/made" -cf - "$name" | zstd -q >"$work/archives/$name.tar.zst"
good=$(sha256sum <"$work/archives/$name.tar.zst" | cut -d' ' -f1)
echo "$good  $name.tar.zst" >"$work/top/scripts/qt-mingw.sha256"
cp "$work/archives/$name.tar.zst" "$work/good.tar.zst"
# Another archive under the same name: the same folder with one more file.
echo changed >"$work/made/$name/planted.dll"
tar --sort=name --mtime=@0 -C "$work/made" -cf - "$name" | zstd -q >"$work/other.tar.zst"

qt() { K8055_QT_MINGW_ARCHIVES=$work/archives K8055_QT_MINGW_CACHE=$work/cache \
    "$work/top/scripts/qt-mingw.sh" "$@" 2>"$work/stderr"; }

# The archive on record is copied into the cache, and that copy is what is handed out.
if got=$(qt --archive) && [ "$got" = "$work/cache/$name.tar.zst" ] &&
    cmp -s "$got" "$work/good.tar.zst"; then :; else fail "the archive on record was not handed out: $got"; fi

# A cache copy changed after it was taken is not handed out: the one on record is taken anew.
cp "$work/other.tar.zst" "$work/cache/$name.tar.zst"
got=$(qt --archive) || true
cmp -s "$work/cache/$name.tar.zst" "$work/good.tar.zst" ||
    fail "a changed copy in the cache was handed out"

# The unpacked folder comes from the archive on record; a folder unpacked from another
# archive is unpacked anew.
folder=$(qt) || fail "no folder: $(cat "$work/stderr")"
[ -f "$folder/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] && [ ! -e "$folder/planted.dll" ] ||
    fail "the folder is not the archive's"
echo other >"$folder/.archive-sha256"
touch "$folder/planted.dll"
folder=$(qt) || true
[ ! -e "$folder/planted.dll" ] || fail "a folder from another archive was used as it was"

# An archive of another SHA-256 beside the checkout is refused, and nothing is left in the
# cache for a later run to take.
rm -rf "$work/cache"
cp "$work/other.tar.zst" "$work/archives/$name.tar.zst"
if got=$(qt --archive); then
    fail "an archive not on record was handed out: $got"
fi
grep -q "is not the Qt on record" "$work/stderr" || fail "the refusal does not say why: $(cat "$work/stderr")"
[ ! -e "$work/cache/$name.tar.zst" ] || fail "the refused archive was left in the cache"

# With the folder named but no archive in it, nothing is built behind the caller's back.
rm -f "$work/archives/$name.tar.zst"
if qt --archive >/dev/null; then fail "no archive, yet one was handed out"; fi
grep -q "no $name.tar.zst in" "$work/stderr" || fail "a missing archive is not named: $(cat "$work/stderr")"

[ $failures -eq 0 ] || exit 1
echo "qt-mingw.sh hands out only the archive on record"
