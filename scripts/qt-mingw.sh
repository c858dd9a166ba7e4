#!/usr/bin/env bash
# Provides Qt 6.8.2 (qtbase: Core, Gui, Widgets, Test; the windows, offscreen and minimal
# platform plugins, the modern Windows style) for 64-bit Windows, or with the argument i686
# for 32-bit Windows, as the archive on record in scripts/qt-mingw.sha256.
#
#   ./scripts/qt-mingw.sh [x86_64 | i686]             unpacks it into the cache, prints the folder
#   ./scripts/qt-mingw.sh --archive [x86_64 | i686]   prints the checked archive in the cache
#   ./scripts/qt-mingw.sh --build [x86_64 | i686]     builds it from source even where an
#                                                     archive is at hand, and tells whether
#                                                     the bytes are the ones on record
#
# The cache is $K8055_QT_MINGW_CACHE, by default ~/.cache/k8055panel. An archive is used only
# with the SHA-256 that scripts/qt-mingw.sha256 records for its name, checked on the copy that
# is then used, never on a file that may change after. It is taken
#   - from the cache, where a copy on record lies;
#   - else from the folder $K8055_QT_MINGW_ARCHIVES, by default ../shared/toolchains beside
#     the checkout (set but empty: no such folder);
#   - else it is built, the same bytes anywhere: in the project's Debian 13 root
#     (scripts/debian13.sh; on Debian 13 as root, here), from Debian 13's qt6-base source
#     package of the installed qt6-base-dev's version with Debian's patches applied, with
#     Debian 13's MinGW-w64 and Qt's host tools. About 30 minutes each on two cores.
# The record also names the versions of the packages that made the archives on record. When
# a build's bytes differ, the script names the packages whose versions differ from those.
# A new Qt goes on record in a commit of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
version=6.8.2
record=$top/scripts/qt-mingw.sha256
mode=folder
case "${1:-}" in
    --archive) mode=archive && shift ;;
    --build) mode=build && shift ;;
    # Inside the Debian 13 root: builds into the folder OUT (see build_here).
    --build-here) mode=here && shift ;;
esac
arch=${1:-x86_64}
case "$arch" in
    x86_64) name=qt6-mingw64-$version cpu=x86_64 ;;
    i686) name=qt6-mingw32-$version cpu=x86 ;;
    *) echo "usage: $0 [--archive | --build] [x86_64 | i686]" >&2; exit 2 ;;
esac
die() {
    echo "qt-mingw: $*" >&2
    exit 1
}

# The SHA-256 on record for the file NAME, and the recorded packages as "name version" lines.
recorded() { sed -n "s/^\([0-9a-f]\{64\}\)  $1\$/\1/p" "$record"; }
recorded_packages() { sed -n 's/^# package \([^ ]*\) \([^ ]*\)$/\1 \2/p' "$record"; }
sha256() { sha256sum <"$1" | cut -d' ' -f1; }

# The packages whose versions decide the archive's bytes: the compilers and binutils, the
# MinGW-w64 headers and runtime, CMake, Ninja, Qt's host tools, what unpacks and patches the
# source and what packs the archive.
build_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix gcc-mingw-w64-base
    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 mingw-w64-common mingw-w64-x86-64-dev
    mingw-w64-i686-dev cmake cmake-data ninja-build qt6-base-dev qt6-base-dev-tools
    dpkg-dev tar zstd xz-utils)
# This machine's versions of them, as "name version" lines: of the machine's own
# architecture, where others are installed beside it.
installed_packages() {
    local package native found
    native=$(dpkg --print-architecture)
    for package in "${build_packages[@]}"; do
        found=$(dpkg-query -W -f='${db:Status-Abbrev} ${Architecture} ${Version}\n' "$package" 2>/dev/null |
            awk -v native="$native" '$1 == "ii" && ($2 == native || $2 == "all") { print $3; exit }')
        echo "$package ${found:-none}"
    done
}
# Tells which packages of the "name version" lines on standard input differ from those on
# record (none: says so).
compare_packages() {
    local differ
    differ=$(join -a 1 -e none -o 0,1.2,2.2 <(recorded_packages | sort) <(sort) |
        awk '$2 != $3 { printf "  %s: %s on record, %s here\n", $1, $2, $3 }')
    if [ -z "$(recorded_packages)" ]; then
        echo "qt-mingw: $record names no packages"
    elif [ -n "$differ" ]; then
        echo "qt-mingw: these packages differ from the ones that made the archives on record:"
        echo "$differ"
    else
        echo "qt-mingw: the packages are those that made the archives on record"
    fi
}

# Builds the archive OUT/NAME.tar.zst, on Debian 13, as root; the source package is kept in
# OUT/source. The build and install paths are fixed, /usr/src/qt-mingw and /opt, since the
# installed CMake, pkg-config and qmake files name them: in the project's root they are
# its own.
build_here() {
    local out=$1
    [ "$(. /etc/os-release && echo "$ID $VERSION_ID")" = "debian 13" ] && [ "$(id -u)" -eq 0 ] ||
        die "builds on Debian 13, as root"
    "$top/scripts/setup.sh" --qt-mingw >&2
    # The host's own qt6-base-dev, where the ARM builds' ones are installed beside it.
    local debver
    debver=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
    case "$debver" in
        "$version"+*) ;;
        *) die "makes Qt $version; this Debian's qt6-base-dev is $debver" ;;
    esac
    installed_packages | compare_packages >&2
    local work=/usr/src/qt-mingw prefix=/opt/$name
    exec 8>/usr/src/.qt-mingw.lock
    flock 8

    # The source package, fetched with apt (which checks it against the signed archive's
    # index) through a private configuration holding the machine's sources as source entries.
    local sources=$out/source apt=$out/source/apt
    mkdir -p "$sources"
    rm -rf "$apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/$(basename "$file")"
    done
    : >"$apt/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
    fi
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list"
        -o "Dir::Etc::SourceParts=$apt/sources.list.d" -o "Dir::State::Lists=$apt/lists"
        -o "Dir::Cache::Archives=$apt/archives" -o "Dir::Cache::pkgcache="
        -o "Dir::Cache::srcpkgcache=")
    apt-get "${options[@]}" update -qq >&2
    # A copy kept from an earlier run is checked again by apt and fetched anew where it
    # differs; the files the record names must also have its SHA-256.
    (cd "$sources" && apt-get "${options[@]}" source -qq --download-only "qt6-base=$debver" >&2)
    local dsc=$sources/qt6-base_${debver#*:}.dsc part sum
    [ -f "$dsc" ] || die "apt-get source left no $(basename "$dsc")"
    for part in "$dsc" $(sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ [0-9a-f]\{64\} [0-9]* //p' "$dsc"); do
        part=$sources/$(basename "$part")
        sum=$(recorded "$(basename "$part")")
        [ -z "$sum" ] || [ "$(sha256 "$part")" = "$sum" ] ||
            die "$part is not the source on record in $record"
    done
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    # Unpacked afresh, which checks each part against the .dsc and applies debian/patches.
    local src=$work/qt6-base-${debver%%-*}
    (cd "$work" && dpkg-source -x "$dsc" "$src" >&2)
    # The source package's own date stands for every time the build would write (the DLLs'
    # PE headers and the archive's file times), so the same source gives the same bytes.
    export SOURCE_DATE_EPOCH
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -STimestamp)
    # With OpenGL off, the windows plugin still compiles its dynamic-GL branch, which needs
    # OpenGL's types.
    sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
        "$src/src/plugins/platforms/windows/qwindowswindow.cpp"
    # A toolchain file at a fixed path: the installed qt.toolchain.cmake names it.
    cat >"$work/toolchain-mingw-$arch.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR $cpu)
set(CMAKE_C_COMPILER $arch-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER $arch-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER $arch-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$arch-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
    local build=$work/build-$arch log=$out/$name.log
    echo "qt-mingw: building $name from qt6-base $debver (log: $log)" >&2
    # No SBOM: it records the build's time.
    {
        cmake -S "$src" -B "$build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$work/toolchain-mingw-$arch.cmake" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON \
            -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_GENERATE_SBOM=OFF \
            -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
            -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
            -DFEATURE_vulkan=OFF -DFEATURE_system_zlib=OFF -DFEATURE_openssl=OFF \
            -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF # Debian's source lacks the Wintab headers
        cmake --build "$build" ${K8055_QT_MINGW_JOBS:+--parallel "$K8055_QT_MINGW_JOBS"}
        cmake --install "$build"
    } >"$log" 2>&1 || { tail -n 30 "$log" >&2; die "the build failed; see $log"; }
    # The licence texts, which the installed tree lacks and a program that ships Qt carries.
    cp -r "$src/LICENSES" "$prefix/LICENSES"
    # In name order, without the builder's user, every file at the source's time, plain modes.
    tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu \
        --mtime="@$SOURCE_DATE_EPOCH" --mode='u+rwX,go+rX,go-w' -C /opt -cf - "$name" |
        zstd -q -19 -T1 >"$out/$name.tar.zst.new"
    mv "$out/$name.tar.zst.new" "$out/$name.tar.zst"
    installed_packages >"$out/$name.packages"
    rm -rf "$work" "$prefix"
}

if [ $mode = here ]; then
    build_here "$2"
    exit 0
fi

cache=${K8055_QT_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/k8055panel}
mkdir -p "$cache"
cache=$(realpath "$cache")
kept=$cache/$name.tar.zst
# One run at a time on a cache: another may be copying, unpacking or building into it.
exec 9>"$cache/.$name.lock"
flock 9

# Builds the archive into the cache's build/ folder and prints it; tells whether it is the
# one on record and, where not, which packages differ from the record's.
build() {
    local out=$cache/build
    mkdir -p "$out"
    rm -f "$out/$name.tar.zst"
    # In a process of its own, which stops at the first failure also where the caller tests
    # what this function returns.
    if [ "$(. /etc/os-release && echo "$ID $VERSION_ID")" = "debian 13" ] && [ "$(id -u)" -eq 0 ]; then
        "$top/scripts/qt-mingw.sh" --build-here "$arch" "$out" >&2 || return 1
    else
        echo "qt-mingw: building $name in the project's Debian 13 root (scripts/debian13.sh)" >&2
        "$top/scripts/debian13.sh" --bind "$out" "$top/scripts/qt-mingw.sh" --build-here "$arch" "$out" >&2 ||
            return 1
    fi
    local sum
    sum=$(sha256 "$out/$name.tar.zst")
    if [ "$sum" = "$(recorded "$name.tar.zst")" ]; then
        echo "qt-mingw: $out/$name.tar.zst is the archive on record (SHA-256 $sum)" >&2
        echo "$out/$name.tar.zst"
        return 0
    fi
    {
        echo "qt-mingw: $out/$name.tar.zst is not the archive on record: its SHA-256 is $sum," \
            "$record records ${recorded_sum:-none} for $name.tar.zst"
        # The root's packages, not this machine's.
        compare_packages <"$out/$name.packages"
        local archives=${K8055_QT_MINGW_ARCHIVES-$top/../shared/toolchains} on_record=$kept
        [ -f "$on_record" ] || on_record=$archives/$name.tar.zst
        if [ -f "$on_record" ] && [ "$(sha256 "$on_record")" = "$recorded_sum" ] &&
            command -v diffoscope >/dev/null 2>&1; then
            echo "qt-mingw: the first differences to the archive on record ($on_record):"
            diffoscope --text - "$on_record" "$out/$name.tar.zst" | head -n 60 || true
        else
            echo "qt-mingw: diffoscope ARCHIVE-ON-RECORD $out/$name.tar.zst shows how they differ"
        fi
    } >&2
    echo "$out/$name.tar.zst"
    return 1
}

# Copies the archive FILE into the cache, if the copy is the one on record.
take() {
    local copy
    copy=$(mktemp "$cache/.$name.XXXXXX")
    cp "$1" "$copy"
    if [ "$(sha256 "$copy")" != "$recorded_sum" ]; then
        rm -f "$copy"
        return 1
    fi
    chmod 644 "$copy"
    mv "$copy" "$kept"
}

recorded_sum=$(recorded "$name.tar.zst")
[ -n "$recorded_sum" ] || [ $mode = build ] || die "$record records no $name.tar.zst"
if [ $mode = build ]; then
    build
    exit
fi

if [ ! -f "$kept" ] || [ "$(sha256 "$kept")" != "$recorded_sum" ]; then
    rm -f "$kept"
    archives=${K8055_QT_MINGW_ARCHIVES-$top/../shared/toolchains}
    if [ -n "$archives" ] && [ -f "$archives/$name.tar.zst" ]; then
        take "$archives/$name.tar.zst" ||
            die "$archives/$name.tar.zst is not the Qt on record: its SHA-256 is" \
                "$(sha256 "$archives/$name.tar.zst"), $record records $recorded_sum"
    elif [ -n "${K8055_QT_MINGW_ARCHIVES:-}" ]; then
        die "no $name.tar.zst in $archives (K8055_QT_MINGW_ARCHIVES)"
    else
        built=$(build) || die "no Qt for MinGW on record was made (see above); the release needs that one"
        take "$built" || die "$built changed after it was built"
    fi
fi
if [ $mode = archive ]; then
    echo "$kept"
    exit 0
fi

# The folder, unpacked from the archive in the cache; unpacked afresh unless it was unpacked
# from an archive of the same SHA-256.
prefix=$cache/$name
if [ "$(cat "$prefix/.archive-sha256" 2>/dev/null || true)" != "$recorded_sum" ]; then
    echo "qt-mingw: unpacking $kept" >&2
    # Beside the cache's folder and then swapped in, so a build using it never sees half.
    fresh=$(mktemp -d "$cache/.$name.XXXXXX")
    tar --zstd -xf "$kept" -C "$fresh"
    [ -f "$fresh/$name/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] ||
        { rm -rf "$fresh"; die "$kept holds no $name/"; }
    echo "$recorded_sum" >"$fresh/$name/.archive-sha256"
    rm -rf "$prefix.old"
    [ ! -e "$prefix" ] || mv "$prefix" "$prefix.old"
    mv "$fresh/$name" "$prefix"
    rm -rf "$prefix.old" "$fresh"
fi
echo "$prefix"
