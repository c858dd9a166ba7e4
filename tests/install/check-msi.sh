#!/usr/bin/env bash
# The Windows installer tried as a user and an IT department would, under Wine in a prefix
# of its own, with an X display (Xvfb when none is there):
#   - the portable zip holds the program folder;
#   - the MSI installs silently into Program Files with everything the panel needs, its
#     Start-menu entries and an entry among the installed programs;
#   - the installed panel runs from its own folder: with a stand-in k8055d.dll put beside it,
#     keys on its window connect the board, switch lights 1,3,5,7 (writes 1, 5, 21, 85) and
#     run a light show to its end;
#   - a newer version upgrades it in place, and uninstalling leaves nothing behind but the
#     k8055d.dll the user put into its folder.
# The same for the 64-bit and the 32-bit panel (BITS), each a product of its own.
#
#   check-msi.sh BUILD_DIR VERSION STAND_IN_DLL BITS
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
stand_in=$(realpath "$3")
bits=$4

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The packages are the build's (test.sh builds the target windows_packages with the rest):
# made here, they would be by this machine's CMake, not by the one that configured the build
# (Debian 13's, in the project's root, where this machine is older).
name=k8055panel-$version-win$bits
if [ "$bits" = 64 ]; then
    product="Skendra K8055"
    virtual="Skendra K8055 (virtuelle Karte)"
    patience=1
else
    product="Skendra K8055 (32-Bit)"
    virtual="Skendra K8055 (32-Bit, virtuelle Karte)"
    # Emulated: every wait five times as long.
    patience=5
fi
# Wine's loader of this build's bitness, and its own prefix.
wine=$build/wine.sh
msi=$build/$name.msi
zip=$build/$name.zip
[ -f "$msi" ] || fail "no $msi: build the target windows_packages first"
cmake -E tar tf "$zip" | grep -x "$name/k8055panel.exe" >/dev/null || fail "$zip lacks $name/k8055panel.exe"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver --kill 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if [ "$bits" = 32 ]; then
    export WINEARCH=win32
fi
"$wine" wineboot --init >/dev/null 2>&1

"$wine" msiexec /i "$msi" /qn || fail "msiexec /i exited with $?"
# A 32-bit prefix is a 32-bit Windows, whose Program Files holds 32-bit programs.
folder=$("$wine" winepath --unix 'C:\Program Files\Skendra K8055')
# Everything of the build's manifest, and nothing else.
installed=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(cat "$build/windows-files.txt")" ] ||
    fail "installed other files than windows-files.txt lists:"$'\n'"$(diff "$build/windows-files.txt" - <<<"$installed")"
# The note on the driver DLL, in German and in English, each as Notepad shows it right.
for note in TREIBER.txt DRIVER.txt; do
    [ "$(head -c 3 "$folder/$note" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        fail "$note has no UTF-8 byte-order mark"
    [ "$(grep -c $'\r$' "$folder/$note")" = "$(wc -l <"$folder/$note")" ] ||
        fail "$note has lines without CRLF"
    iconv -f UTF-8 -t UTF-8 "$folder/$note" >/dev/null || fail "$note is not UTF-8"
done
# Per machine; Wine puts the entries of such an install into the user's Start menu.
shortcuts() {
    find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu" \
        "$WINEPREFIX/drive_c/users" -name "Skendra K8055*.lnk" 2>/dev/null | sed 's|.*/||' | sort
}
[ "$(shortcuts)" = "$(printf '%s.lnk\n' "$product" "$virtual" | sort)" ] ||
    fail "Start-menu entries: $(shortcuts)"
uninstall_entry() {
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | grep -a -A3 "DisplayName    REG_SZ    $product\$" || true
}
uninstall_entry | grep "DisplayVersion    REG_SZ    $version" >/dev/null ||
    fail "no entry for $product $version among the installed programs"

# The installed panel, started as the Start-menu entry starts it, on a stand-in driver
# DLL beside it that logs every call.
[ "$("$wine" "$folder/k8055panel.exe" --version | tr -d '\r')" = "k8055panel $version" ] ||
    fail "--version of the installed panel"
# Its console companion, which a shell runs for "k8055panel", hands on the panel's text.
[ "$("$wine" "$folder/k8055panel.com" --version | tr -d '\r')" = "k8055panel $version" ] ||
    fail "--version through the installed k8055panel.com"
cp "$stand_in" "$folder/k8055d.dll"
log=$work/calls.log
: >"$log"
(cd "$folder" && FAKE_DRIVER_LOG=$("$wine" winepath --windows "$log") "$wine" k8055panel.exe) &
window=$(timeout $((60 * patience)) xdotool search --sync --onlyvisible --name '^Skendra K8055$' | head -1)
[ -n "$window" ] || fail "the installed panel opened no window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
# Waits, up to 5 s (times the patience), for the stand-in driver to log LINE.
logged_call() {
    for _ in $(seq $((10 * patience))); do
        tr -d '\r' <"$log" | grep -qx "$1" && return 0
        sleep 0.5
    done
    return 1
}
# Focus starts on "Verbindung herstellen"; the next in the tab order is "Lichter 1,3,5,7",
# fourteen further on is "Daten Senden". A key sent while Wine is still mapping the window
# is lost, so the first is sent again until the board is opened; once it is, the window
# takes every key.
for _ in 1 2 3; do
    xdotool key --window "$window" space
    logged_call 'OpenDevice(0)' && break
done
xdotool key --window "$window" Tab space
logged_call 'WriteAllDigital(85)' || true
for _ in $(seq 14); do xdotool key --window "$window" Tab; done
xdotool key --window "$window" space
# A light run writes one light a tick, then only clears: wait for the clears. The program
# writes its lines as Windows does, with CR LF.
for _ in $(seq $((60 * patience))); do
    [ "$(tail -n 3 "$log" | tr -d '\r' | sort -u)" = ClearAllDigital ] && break
    sleep 1
done
wineserver --kill
calls=$(tr -d '\r' <"$log")
first=$(printf '%s\n' "$calls" | sed -n 1,6p | paste -sd ' ')
[ "$first" = "ClearAllDigital OpenDevice(0) WriteAllDigital(1) WriteAllDigital(5) WriteAllDigital(21) WriteAllDigital(85)" ] ||
    fail "calls after connecting and Lichter 1,3,5,7: $first"
run=$(printf '%s\n' "$calls" | tail -n +7 | grep -c '^WriteAllDigital' || true)
[ "$run" -ge 1000 ] || fail "the light run wrote $run times"
printf '%s\n' "$calls" | tail -n 1 | grep -x ClearAllDigital >/dev/null || fail "the light run did not end"

# A newer version of the same product replaces the installed one.
newer=$work/k8055panel-99.0.0-win$bits.msi
cmake -DSTAGE="$build/package/$name" -DVERSION=99.0.0 -DMSI="$newer" -DZIP="$work/newer.zip" \
    -P "$build/make-windows-packages.cmake" >/dev/null
"$wine" msiexec /i "$newer" /qn || fail "upgrade exited with $?"
entries=$(uninstall_entry | grep -c 'DisplayName' || true)
[ "$entries" = 1 ] || fail "$entries entries among the installed programs after the upgrade"
uninstall_entry | grep "DisplayVersion    REG_SZ    99.0.0" >/dev/null || fail "upgrade not listed"

"$wine" msiexec /x "$newer" /qn || fail "msiexec /x exited with $?"
# The DLL the user copied in is the user's: it stays, with the folder, as the README says.
[ "$(ls -A "$folder" 2>/dev/null)" = k8055d.dll ] || fail "left behind: $(find "$folder")"
rm -r "$folder"
[ -z "$(shortcuts)" ] || fail "Start-menu entries left behind: $(shortcuts)"
[ -z "$(uninstall_entry)" ] || fail "still listed among the installed programs"
echo "MSI $name: installs, runs, upgrades and uninstalls"
