#!/usr/bin/env bash
# Provides Qt 6.4.2 (qtbase: Core, Gui, Widgets, Test; the windows and offscreen platform
# plugins) for 64-bit Windows, or with the argument i686 for 32-bit Windows, and prints its
# folder. Debian ships no Qt for MinGW, so it is
# made once into a cache outside the checkout ($K8055_QT_MINGW_CACHE, by default
# ~/.cache/k8055panel):
#   - from a ready copy, qt6-mingw64-6.4.2.tar.zst (32-bit: qt6-mingw32-…), where one lies in ../shared/toolchains
#     beside the checkout or in $K8055_QT_MINGW_ARCHIVE;
#   - otherwise built from Debian's qt6-base source package against the host tools of
#     qt6-base-dev (same version), which takes about 45 minutes on two cores.
# Needs the packages of `setup.sh --windows`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
version=6.4.2
arch=${1:-x86_64}
case "$arch" in
    x86_64) name=qt6-mingw64-$version ;;
    i686) name=qt6-mingw32-$version ;;
    *) echo "usage: $0 [x86_64 | i686]" >&2; exit 2 ;;
esac
cache=${K8055_QT_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/k8055panel}
prefix=$cache/$name

ready() { [ -f "$prefix/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] &&
    [ -f "$prefix/plugins/platforms/qwindows.dll" ]; }

if ready; then
    echo "$prefix"
    exit 0
fi
mkdir -p "$cache"

archive=${K8055_QT_MINGW_ARCHIVE:-$top/../shared/toolchains/$name.tar.zst}
if [ -f "$archive" ]; then
    echo "qt-mingw: unpacking $archive" >&2
    rm -rf "$prefix"
    tar --zstd -xf "$archive" -C "$cache"
    ready || { echo "qt-mingw: $archive holds no usable $name" >&2; exit 1; }
    echo "$prefix"
    exit 0
fi

# Built from source. Debian's version of the host Qt must match, or moc's output will not
# fit the headers.
host=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
case "$host" in
    $version*) ;;
    *) echo "qt-mingw: needs qt6-base-dev $version, found '${host:-none}'" >&2; exit 1 ;;
esac

work=$cache/build-$name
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
    # With OpenGL off, 6.4.2 still compiles the windows plugin's dynamic-GL branch, which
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
echo "$prefix"
