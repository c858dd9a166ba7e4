#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a software centre
# read: every file in its place and no other, the desktop entry and the AppStream metadata
# valid and naming the installed program and icon, the installed program starting, the
# manual page shown by man. Then builds the Debian package and checks its files and
# dependencies, and that Debian's checker, lintian, finds nothing to warn about.
# Usage: check-install.sh BUILD_DIR VERSION APP_ID. Exits 77 (skipped) when a validator or
# packaging tool is missing and everything else passed.
set -uo pipefail

build=$1 version=$2 id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
skipped=()

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
have() {
    command -v "$1" >/dev/null 2>&1 && return 0
    skipped+=("$1")
    return 1
}
# Runs a command; on failure shows its output and counts it.
check() {
    local what=$1
    shift
    local output
    if ! output=$("$@" 2>&1); then
        fail "$what"
        printf '%s\n' "$output"
    fi
}

expected=$(sort <<EOF_FILES
bin/k8055panel
share/applications/$id.desktop
share/icons/hicolor/scalable/apps/$id.svg
share/metainfo/$id.metainfo.xml
share/man/man1/k8055panel.1.gz
share/man/de/man1/k8055panel.1.gz
share/doc/k8055panel/copyright
share/doc/k8055panel/changelog.gz
EOF_FILES
)

# Compares a file list with the expected one, showing the difference.
same_files() {
    local what=$1 actual=$2
    if [ "$actual" != "$expected" ]; then
        fail "$what: files differ from the expected ones (< expected, > found)"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
    fi
}

# Prints the installed program's --version line; the offscreen platform needs no display.
version_of() {
    QT_QPA_PLATFORM=offscreen "$1" --version 2>/dev/null
}

# --- cmake --install into a temporary prefix -----------------------------------------------
prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
same_files "cmake --install" "$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)"

[ -x "$prefix/bin/k8055panel" ] || fail "bin/k8055panel is not executable"
got=$(version_of "$prefix/bin/k8055panel")
[ "$got" = "k8055panel $version" ] || fail "installed --version printed '$got'"

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if have desktop-file-validate; then
    # Warnings count as failures too: menus ignore or misfile entries that have them.
    output=$(desktop-file-validate "$desktop" 2>&1)
    status=$?
    if [ $status -ne 0 ] || grep -Eq 'error|warning' <<<"$output"; then
        fail "desktop-file-validate"
        printf '%s\n' "$output"
    fi
fi
entry() { sed -n "/^\\[Desktop Entry\\]/,/^\\[Desktop Action/ s/^$1=//p" "$desktop"; }
[ "$(entry Exec | cut -d' ' -f1)" = k8055panel ] || fail "desktop entry Exec is '$(entry Exec)'"
[ "$(entry Icon)" = "$id" ] || fail "desktop entry Icon is '$(entry Icon)', the icon is $id.svg"
# Without a board the menu must offer the virtual board, as the Windows Start menu does.
action=$(sed -n '/^\[Desktop Action virtual\]/,/^\[/p' "$desktop")
grep -qx 'Name=Virtual Board' <<<"$action" && grep -qx 'Name\[de\]=Virtuelle Karte' <<<"$action" &&
    grep -qx 'Exec=k8055panel --virtual' <<<"$action" && grep -qx 'Actions=virtual;' "$desktop" ||
    fail "desktop entry lacks the action Virtual Board (Virtuelle Karte)"

if have appstreamcli; then
    # Every issue fails but two. The project has no homepage address yet, which Debian 13's
    # appstreamcli asks for (url-homepage-missing); none is invented to quiet it. Debian 12's
    # (0.16) does not know the <developer> tag that Debian 13's asks for.
    validated=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1)
    status=$?
    issues=$(grep -E '^[EWIP]: ' <<<"$validated")
    if grep -Ev ': (url-homepage-missing|unknown-tag developer)$' <<<"$issues" | grep -q . ||
        { [ $status -ne 0 ] && [ -z "$issues" ]; }; then
        fail "appstreamcli validate"
        printf '%s\n' "$validated"
    fi
fi
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ "$launchable" = "$id.desktop" ] || fail "metainfo launches '$launchable', not $id.desktop"
# Software centres show the newest release, which comes first.
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "metainfo's newest release is '$release', the build is $version"
# The releases there are those of CHANGELOG.md, with their dates.
changes=$(sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' "$(dirname "$0")/../../CHANGELOG.md")
releases=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo")
[ "$releases" = "$changes" ] || fail "metainfo releases '$releases', CHANGELOG.md '$changes'"

# The manual pages as man shows them, the English one and its German twin: every section
# there, no complaint from the formatter.
check_manual_page() {
    local page=$1 sections=$2 shown
    # In a locale that every system has, so that man neither warns of it nor loses the
    # letters beyond ASCII.
    if ! shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.err"); then
        fail "man -l $page"
    elif [ -s "$work/man.err" ]; then
        fail "man -l $page: formatter warnings"
        cat "$work/man.err"
    fi
    local section
    while IFS= read -r section; do
        grep -q "^$section\$" <<<"$shown" || fail "$page has no $section section"
    done <<<"$sections"
    grep -q "^k8055panel $version  *[0-9]\{4\}-[0-9][0-9]-[0-9][0-9] " <<<"$shown" ||
        fail "$page is not of version $version with its date"
}
if have man; then
    check_manual_page "$prefix/share/man/man1/k8055panel.1.gz" "$(printf '%s\n' NAME SYNOPSIS \
        DESCRIPTION OPTIONS FILES ENVIRONMENT DIAGNOSTICS 'EXIT STATUS' 'SEE ALSO')"
    check_manual_page "$prefix/share/man/de/man1/k8055panel.1.gz" "$(printf '%s\n' BEZEICHNUNG \
        ÜBERSICHT BESCHREIBUNG OPTIONEN DATEIEN UMGEBUNG DIAGNOSE EXIT-STATUS 'SIEHE AUCH')"
    # man itself finds each for its session's language.
    LC_ALL=C.UTF-8 MANPATH=$prefix/share/man MANWIDTH=80 \
        man -L de k8055panel 2>/dev/null | grep -q '^BESCHREIBUNG$' ||
        fail "man -L de k8055panel shows no German page"
    LC_ALL=C.UTF-8 MANPATH=$prefix/share/man MANWIDTH=80 man -L en k8055panel 2>/dev/null |
        grep -q '^DESCRIPTION$' || fail "man -L en k8055panel shows no English page"
fi

# A package is built for one Debian release, which its version and newest changelog entry
# name (0.1.0+deb13u1, trixie); built on another system, it is the plain version.
debian_version=$version distribution=unstable
if [ -r /etc/os-release ] && (. /etc/os-release && [ "${ID:-}" = debian ] &&
    [[ ${VERSION_ID:-} =~ ^[0-9]+$ ]] && [ -n "${VERSION_CODENAME:-}" ]); then
    debian_version=$version+deb$(. /etc/os-release && echo "$VERSION_ID")u1
    distribution=$(. /etc/os-release && echo "$VERSION_CODENAME")
fi

# The package's changelog is made from CHANGELOG.md; its newest entry is this version.
newest=$(zcat "$prefix/share/doc/k8055panel/changelog.gz" | head -n 1)
[ "$newest" = "k8055panel ($debian_version) $distribution; urgency=medium" ] ||
    fail "changelog.gz starts '$newest', not version $debian_version for $distribution"

# --- the Debian package --------------------------------------------------------------------
if have cpack && have dpkg-deb && have dpkg-shlibdeps; then
    if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" \
        >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log"
        fail "cpack -G DEB"
    else
        shopt -s nullglob
        debs=("$work"/package/*.deb)
        deb=${debs[0]:-}
        if [ ${#debs[@]} -ne 1 ] || [[ $deb != */k8055panel_"$debian_version"_*.deb ]]; then
            fail "expected one k8055panel_${debian_version}_*.deb, found: ${debs[*]##*/}"
        else
            same_files "dpkg-deb -c" "$(dpkg-deb -c "$deb" | grep -v '^d' |
                sed 's|.* \./usr/||' | sort)"
            depends=$(dpkg-deb -f "$deb" Depends)
            # The Qt libraries come from dpkg-shlibdeps, by the names of the packages that
            # hold them on this release; the rest are loaded at run time.
            qt=()
            for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
                holder=$(dpkg-query -S "*/$library" 2>/dev/null | sed -n '1s/[:,].*//p')
                [ -n "$holder" ] || fail "no installed package holds $library"
                qt+=("$holder")
            done
            for package in "${qt[@]}" fonts-liberation qt6-qpa-plugins; do
                grep -Eq "(^|, )$package( |,|$)" <<<"$depends" ||
                    fail "package does not depend on $package: $depends"
            done
            # Wayland's platform plugin, for the one-window layout there.
            recommends=$(dpkg-deb -f "$deb" Recommends)
            [ "$recommends" = qt6-wayland ] ||
                fail "package recommends '$recommends', not qt6-wayland"
            [ "$(dpkg-deb -f "$deb" Version)" = "$debian_version" ] ||
                fail "package version is '$(dpkg-deb -f "$deb" Version)'"
            # The packaged program is stripped; it must still start.
            dpkg-deb -x "$deb" "$work/root"
            got=$(version_of "$work/root/usr/bin/k8055panel")
            [ "$got" = "k8055panel $version" ] || fail "packaged --version printed '$got'"
            # Debian's own checker, every tag of an error or a warning a failure; nothing
            # is overridden in the package.
            if have lintian; then
                check "lintian" "$(dirname "$0")/lint-package.sh" "$deb"
            fi
        fi
    fi
fi

if [ $failures -gt 0 ]; then
    echo "$failures install check(s) failed"
    exit 1
fi
if [ ${#skipped[@]} -gt 0 ]; then
    echo "SKIPPED: not installed: ${skipped[*]} (scripts/setup.sh installs them)"
    exit 77
fi
echo "install checks passed"
