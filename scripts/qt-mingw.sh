#!/usr/bin/env bash
# Provides Qt 6.8.2 (qtbase: Core, Gui, Widgets, Test; the windows and offscreen platform
# plugins) for 64-bit Windows, or with the argument i686 for 32-bit Windows, and prints its
# folder; with --archive first, prints instead the archive that folder was unpacked from.
#
#   ./scripts/qt-mingw.sh [--archive] [x86_64 | i686]
#
# Debian ships no Qt for MinGW, so it is made into a cache outside the checkout
# ($K8055_QT_MINGW_CACHE, by default ~/.cache/k8055panel), which holds the Qt's folder,
# qt6-mingw64-6.8.2/ (32-bit: qt6-mingw32-…), and beside it the archive it came from,
# qt6-mingw64-6.8.2.tar.zst. release.sh publishes that archive with the Windows files.
#   - From a ready archive of that name in the folder $K8055_QT_MINGW_ARCHIVES, by default
#     ../shared/toolchains beside the checkout. A found archive always wins: when the cache
#     holds a Qt from another one, it is unpacked afresh.
#   - Where there is none (or K8055_QT_MINGW_ARCHIVES is set but empty), a Qt already in
#     the cache is used as it is; with none there, it is built from Debian's qt6-base
#     source package against the host tools of qt6-base-dev (same version), about 45
#     minutes on two cores, and packed into the archive beside it.
# An archive from outside is used only with the SHA-256 that scripts/qt-mingw.sha256
# records for its name: the Qt that the release files carry is the one on record, not
# whatever file bears its name. A new Qt goes on record there in a commit of its own.
# Needs the packages of `setup.sh --windows-build`, on Debian 13 (build-windows.sh runs it there).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
version=6.8.2
print=folder
if [ "${1:-}" = --archive ]; then
    print=archive
    shift
fi
arch=${1:-x86_64}
case "$arch" in
    x86_64) name=qt6-mingw64-$version ;;
    i686) name=qt6-mingw32-$version ;;
    *) echo "usage: $0 [--archive] [x86_64 | i686]" >&2; exit 2 ;;
esac
cache=${K8055_QT_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/k8055panel}
prefix=$cache/$name
# The archive the folder came from.
kept=$cache/$name.tar.zst
mkdir -p "$cache"
# One run at a time on a cache: another may be unpacking or building into it.
exec 9>"$cache/.$name.lock"
flock 9

archives=${K8055_QT_MINGW_ARCHIVES-$top/../shared/toolchains}
archive=
if [ -n "$archives" ]; then
    if [ -f "$archives/$name.tar.zst" ]; then
        archive=$(realpath "$archives/$name.tar.zst")
    elif [ -n "${K8055_QT_MINGW_ARCHIVES:-}" ]; then
        echo "qt-mingw: no $name.tar.zst in $archives (K8055_QT_MINGW_ARCHIVES)" >&2
        exit 1
    fi
fi

# Whether FOLDER (by default the cache's) holds a usable Qt.
ready() { [ -f "${1:-$prefix}/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] &&
    [ -f "${1:-$prefix}/plugins/platforms/qwindows.dll" ]; }
finish() {
    if [ $print = archive ]; then echo "$kept"; else echo "$prefix"; fi
    exit 0
}

# Packs the folder into the archive beside it: in name order, without the builder's user.
pack() {
    tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu -C "$cache" -cf - "$name" |
        zstd -q -19 -T1 >"$kept.new"
    mv "$kept.new" "$kept"
}

if [ -n "$archive" ]; then
    recorded=$(sed -n "s/^\([0-9a-f]\{64\}\)  $name\.tar\.zst\$/\1/p" "$top/scripts/qt-mingw.sha256")
    actual=$(sha256sum <"$archive" | cut -d' ' -f1)
    if [ -z "$recorded" ] || [ "$actual" != "$recorded" ]; then
        echo "qt-mingw: $archive is not the Qt on record: its SHA-256 is $actual," \
            "scripts/qt-mingw.sha256 records ${recorded:-none} for $name.tar.zst" >&2
        exit 1
    fi
    if ready && [ -f "$kept" ] && cmp -s "$archive" "$kept"; then
        finish
    fi
    echo "qt-mingw: unpacking $archive" >&2
    # Beside the cache's folder and then swapped in, so a build using it never sees half.
    fresh=$(mktemp -d "$cache/.$name.XXXXXX")
    tar --zstd -xf "$archive" -C "$fresh"
    ready "$fresh/$name" ||
        { rm -rf "$fresh"; echo "qt-mingw: $archive holds no usable $name" >&2; exit 1; }
    rm -rf "$prefix.old"
    [ ! -e "$prefix" ] || mv "$prefix" "$prefix.old"
    mv "$fresh/$name" "$prefix"
    rm -rf "$prefix.old" "$fresh"
    install -m 644 "$archive" "$kept.new"
    mv "$kept.new" "$kept"
    finish
fi

if ready; then
    # A folder from before the cache kept its archive: packed as it is.
    [ -f "$kept" ] || pack
    finish
fi

# Built from source. Debian's version of the host Qt must match, or moc's output will not
# fit the headers.
host=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
case "$host" in
    $version*) ;;
    *) echo "qt-mingw: needs qt6-base-dev $version, found '${host:-none}'" >&2; exit 1 ;;
esac

work=$cache/build-$name
rm -f "$kept"
mkdir -p "$work"
cd "$work"
log=$work/build.log
echo "qt-mingw: building $name from Debian's qt6-base source (about 45 minutes; log: $log)" >&2

if ! ls qt6-base_"$version"*.orig.tar.xz >/dev/null 2>&1; then
    # A private apt configuration with the machine's own sources turned into source
    # entries: the machine's apt configuration stays as it is.
    apt=$work/apt
    rm -rf "$apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/$(basename "$file")"
    done
    : >"$apt/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
    fi
    options=(-o "Dir::Etc::SourceList=$apt/sources.list"
        -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists"
        -o "Dir::Cache::Archives=$apt/archives"
        -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    apt-get "${options[@]}" update -qq
    apt-get "${options[@]}" source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)"
fi
src=qtbase-everywhere-src-$version
if [ ! -d "$src" ]; then
    tar -xJf qt6-base_"$version"*.orig.tar.xz
    # With OpenGL off, Qt still compiles the windows plugin's dynamic-GL branch, which
    # needs OpenGL's types.
    sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
        "$src/src/plugins/platforms/windows/qwindowswindow.cpp"
fi

rm -rf build "$prefix"
cmake -S "$src" -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_system_zlib=OFF -DFEATURE_openssl=OFF -DFEATURE_icu=OFF \
    -DFEATURE_tabletevent=OFF >"$log" 2>&1 # Debian's source lacks the Wintab headers
cmake --build build --parallel >>"$log" 2>&1
cmake --install build >>"$log" 2>&1
ready || { echo "qt-mingw: the build installed no usable Qt; see $log" >&2; exit 1; }
pack
finish
