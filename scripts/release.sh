#!/usr/bin/env bash
# Makes the release files of the checked-out commit, on Debian 12, into dist/:
#   k8055panel_<version>+deb12u1_amd64.deb       for Debian 12 on PCs
#   k8055panel_<version>+deb12u1_arm64.deb and _armhf.deb  for 64-bit and 32-bit ARM
#                                                (Raspberry Pi OS bookworm), cross-built
#                                                with Debian's multiarch
#   k8055panel_<version>+deb13u1_amd64.deb, _arm64.deb and _armhf.deb  the same for Debian 13
#                                                and Raspberry Pi OS trixie, built in the
#                                                project's Debian 13 root (debian13.sh),
#                                                where each is also installed with apt and
#                                                started (the ARM ones under emulation)
#   k8055panel-<version>-win64.msi and .zip      the 64-bit Windows panel
#   k8055panel-<version>-win32.msi and .zip      the 32-bit Windows panel, both built in the
#                                                Debian 13 root with its MinGW-w64 GCC 14
#                                                and Qt 6.8.2's host tools
#   k8055panel-<version>.tar.gz                  the commit's source, builds without git
#   qt6-mingw64-6.8.2.tar.zst, qt6-mingw32-…     the Qt for MinGW the Windows files carry
#                                                and were built against (see qt-mingw.sh)
#   BUILD-INFO.txt                               what the files were made from: the commit,
#                                                the versions of the compilers, of Qt and of
#                                                MinGW on each Debian, the MinGW runtime the
#                                                Windows files carry, the Qt archives'
#                                                SHA-256, and as Debian's .buildinfo does,
#                                                every package installed on this machine and
#                                                in the Debian 13 root with its version, and
#                                                the root's mirror and package lists' dates
#   SHA256SUMS                                   over those fourteen files
#   RELEASE-NOTES.md                             the newest section of CHANGELOG.md
# Anyone can rebuild them bit for bit: everything is built from the source archive in a
# temporary folder, with the time of the commit (SOURCE_DATE_EPOCH), in UTC, with umask 022;
# the build folders are left out of the binaries (K8055_REPRODUCIBLE) and the packages are
# made with fixed times, order and owners (cmake/MakeWindowsPackages.cmake, CPack).
# The tests are not run again: CI has run them on the commit.
#
#   ./scripts/release.sh             the release of HEAD into dist/
#   ./scripts/release.sh --check     makes the release twice, in two temporary folders, and
#                                    compares them file by file (dist/ is left as it is);
#                                    the second build takes Qt for MinGW from the first's
#                                    archives, unpacked afresh, as a rebuilder does;
#                                    diffoscope explains a file that differs
#   ./scripts/release.sh --snapshot  the tracked files as they are now, changes included,
#                                    into dist-snapshot/, marked as a snapshot in
#                                    RELEASE-NOTES.md; no release (with --check: compare it)
#
# Qt for MinGW comes from scripts/qt-mingw.sh as the archives on record: from its cache, else
# from the folder $K8055_QT_MINGW_ARCHIVES (by default ../shared/toolchains beside the
# checkout), else built from Debian 13's source in the project's Debian 13 root. Each build
# copies the two archives into its own folder, checks the copies against the record and
# unpacks them afresh there: no unpacked Qt from a cache reaches the files. To rebuild a
# release, name a folder holding its two Qt archives there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# Nothing from the caller's environment steers the build but what is named here: a CC, CXX,
# CMAKE_TOOLCHAIN_FILE, CMAKE_PREFIX_PATH or PKG_CONFIG_PATH set for other work would
# otherwise reach the compilers and CMake, and a PATH could put other tools before Debian's.
if [ -z "${K8055_RELEASE_CLEANED:-}" ]; then
    clean=(K8055_RELEASE_CLEANED=1 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        "HOME=$HOME")
    for variable in TERM TMPDIR CI XDG_CACHE_HOME K8055_QT_MINGW_ARCHIVES K8055_QT_MINGW_CACHE \
        K8055_QT_MINGW_JOBS K8055_DEBIAN13_ROOT K8055_DEBIAN_MIRROR K8055_DEBIAN_SECURITY_MIRROR K8055_TRY_INSTALLED; do
        # Set but empty counts too (K8055_QT_MINGW_ARCHIVES= means: no archives).
        [ -z "${!variable+set}" ] || clean+=("$variable=${!variable}")
    done
    exec env -i "${clean[@]}" bash "$0" "$@"
fi

check=no
snapshot=no
if [ "${1:-}" = --debian-packages ]; then
    # Inside: the Debian packages of this machine's release from SOURCE into OUT, built in
    # BUILD (make_release runs it in the Debian 13 root; see make_debian_packages below).
    internal=debian-packages
    shift
elif [ "${1:-}" = --windows-packages ]; then
    # Inside: the Windows MSIs and zips from SOURCE into OUT, built in BUILD against the Qt
    # folders QT64 and QT32 (make_release runs it in the Debian 13 root).
    internal=windows-packages
    shift
else
    internal=no
fi
for argument in "$@"; do
    [ $internal = no ] || break
    case "$argument" in
        --check) check=yes ;;
        --snapshot) snapshot=yes ;;
        *)
            echo "usage: $0 [--check] [--snapshot]" >&2
            exit 2
            ;;
    esac
done

# Everything that could slip into the files the same on every machine.
export TZ=UTC LC_ALL=C.UTF-8
umask 022
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

started=$SECONDS
step() { printf '==> [%2d:%02d] %s\n' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)) "$*"; }
die() {
    echo "release: $*" >&2
    exit 1
}

# Runs a step's command with its output in LOG, shown when it fails.
logged() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        die "failed: $* (whole output: $log)"
    fi
}

# What every release build of the panel is configured with: no tests, no benchmarks, the
# build folders out of the binaries, no debug information (the packages are stripped).
release_options=(-DK8055_BUILD_TESTS=OFF -DK8055_BUILD_BENCH=OFF -DK8055_REPRODUCIBLE=ON
    -DK8055_DEBUG_INFO=OFF)

# The project's version, from the project() of the CMakeLists.txt on standard input.
project_version() { sed -n 's/^project(k8055panel VERSION \([0-9][0-9.]*\).*/\1/p'; }

# Makes the Debian packages of this machine's release, for the PC and both ARM systems, from
# SOURCE into OUT, building in BUILD, and checks them: lintian, their version and that they
# depend on the target's Qt. With INSTALL=yes each is then installed with apt, started, and
# removed again (the ARM ones started by QEMU, as on a Raspberry Pi).
make_debian_packages() {
    local source=$1 build=$2 out=$3 install=$4
    local release
    release=$(. /etc/os-release && echo "Debian $VERSION_ID")
    mkdir -p "$build"
    local arch preset deb
    for arch in amd64 arm64 armhf; do
        if [ $arch = amd64 ]; then preset=release; else preset=$arch; fi
        step "$release $arch build and Debian package (log: $build/$arch.log)"
        (cd "$source" && logged "$build/$arch.log" cmake --preset $preset -B "$build/$arch" \
            "${release_options[@]}")
        # What the package holds, not the tools beside it.
        logged "$build/$arch-build.log" cmake --build "$build/$arch" --target k8055panel k8055_docs
        # CPack's dpkg-shlibdeps reads the target's libraries (CPACK_DEBIAN_PACKAGE_ARCHITECTURE),
        # so the packages depend on the target's Qt packages.
        rm -rf "$build/deb-$arch"
        logged "$build/cpack-$arch.log" cpack --config "$build/$arch/CPackConfig.cmake" -G DEB \
            -B "$build/deb-$arch"
        deb=$(cd "$build/deb-$arch" && ls k8055panel_*_$arch.deb)
        step "$release $arch: $deb, checked by lintian"
        logged "$build/lintian-$arch.log" "$source/tests/install/lint-package.sh" "$build/deb-$arch/$deb"
        # dpkg-shlibdeps found the target's Qt, not this machine's or none.
        dpkg-deb -f "$build/deb-$arch/$deb" Depends | grep -q 'libqt6widgets6 (' ||
            die "$deb does not depend on Qt's libraries: $(dpkg-deb -f "$build/deb-$arch/$deb" Depends)"
        cp "$build/deb-$arch/$deb" "$out/"
        [ "$install" = no ] || try_installed "$build/deb-$arch/$deb" $arch "$build"
    done
}

# Installs the package DEB for ARCH with apt, as an owner does, starts it, and removes it.
try_installed() {
    local deb=$1 arch=$2 build=$3
    local run=() log=$build/install-$arch.log
    step "installing $(basename "$deb") with apt and starting it"
    case $arch in
        arm64) run=(qemu-aarch64 -L /) ;;
        armhf) run=(qemu-arm -L /) ;;
    esac
    logged "$log" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"
    local got
    got=$(QT_QPA_PLATFORM=offscreen "${run[@]}" /usr/bin/k8055panel --version 2>&1) ||
        die "the installed $arch panel did not start: $got"
    [ "$got" = "k8055panel $version" ] || die "the installed $arch panel says '$got'"
    # The panel itself, on the virtual board, with no display: still running after 10 s.
    local status=0
    QT_QPA_PLATFORM=offscreen timeout 10 "${run[@]}" /usr/bin/k8055panel --virtual \
        >"$build/started-$arch.log" 2>&1 || status=$?
    [ $status -eq 124 ] || {
        cat "$build/started-$arch.log" >&2
        die "the installed $arch panel ended with status $status within 10 s"
    }
    logged "$build/purge-$arch.log" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q \
        "k8055panel:$arch"
}

# Every package installed on this machine with its version, as Debian's .buildinfo names
# them (its Installed-Build-Depends), for BUILD-INFO.txt.
installed_packages() {
    dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package} (= ${Version})\n' |
        sed -n 's/^ii  */  /p' | LC_ALL=C sort
}

# The Debian mirror this machine's apt uses and the dates of its package lists.
package_sources() {
    echo "  apt sources:"
    grep -h '^[^#]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed 's/^/    /' || true
    grep -h '^\(Types\|URIs\|Suites\|Components\):' /etc/apt/sources.list.d/*.sources 2>/dev/null |
        sed 's/^/    /' || true
    echo "  package lists (the date in each InRelease):"
    local list
    for list in /var/lib/apt/lists/*_InRelease; do
        [ -f "$list" ] || continue
        echo "    ${list##*/}: $(sed -n 's/^Date: //p' "$list" | head -n 1)"
    done
}

# What this machine builds the Debian packages with, for BUILD-INFO.txt.
debian_tools() {
    echo "Debian $(cat /etc/debian_version)"
    echo "  $(cmake --version | head -n 1)"
    local compiler arch
    for compiler in g++ aarch64-linux-gnu-g++ arm-linux-gnueabihf-g++; do
        echo "  $compiler: $("$compiler" --version | head -n 1)"
    done
    for arch in amd64 arm64 armhf; do
        echo "  qt6-base-dev:$arch $(dpkg-query -W -f='${Version}' "qt6-base-dev:$arch")"
    done
    # lrelease, which makes the translation built into every program, the Windows ones too.
    echo "  qt6-l10n-tools $(dpkg-query -W -f='${Version}' qt6-l10n-tools)"
}

# Makes the MSIs and zips of both Windows panels from SOURCE into OUT, building in BUILD
# against the Qt folders QT64 and QT32, and writes what made them into BUILD/build-info.txt.
make_windows_packages() {
    local source=$1 build=$2 out=$3 qt64=$4 qt32=$5
    local bits preset qt triplet
    mkdir -p "$build"
    for bits in 64 32; do
        if [ $bits = 64 ]; then preset=windows qt=$qt64; else preset=windows32 qt=$qt32; fi
        step "$bits-bit Windows build, MSI and zip (log: $build/win$bits.log)"
        (cd "$source" && logged "$build/win$bits.log" cmake --preset $preset -B "$build/win$bits" \
            "${release_options[@]}" -DCMAKE_PREFIX_PATH="$qt")
        logged "$build/win$bits-build.log" cmake --build "$build/win$bits" --target windows_packages
        cp "$build/win$bits/$name-win$bits.msi" "$build/win$bits/$name-win$bits.zip" "$out/"
    done
    {
        echo "Debian $(cat /etc/debian_version)"
        echo "  $(cmake --version | head -n 1)"
        echo "  Qt's host tools (moc, rcc, uic): qt6-base-dev-tools $(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"
        local package
        for package in g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 \
            binutils-mingw-w64-i686 mingw-w64-common; do
            echo "  $package $(dpkg-query -W -f='${Version}' $package)"
        done
        for triplet in x86_64-w64-mingw32 i686-w64-mingw32; do
            echo "  $triplet-g++-posix: $("$triplet-g++-posix" --version | head -n 1)"
            echo "  $triplet-ld: $("$triplet-ld" --version | head -n 1)"
        done
        echo "  the MinGW runtime DLLs the Windows files carry, from Debian's packages:"
        local dll path
        for triplet in x86_64-w64-mingw32 i686-w64-mingw32; do
            for dll in libstdc++-6.dll libgcc_s_seh-1.dll libgcc_s_dw2-1.dll libwinpthread-1.dll; do
                path=$("$triplet-g++-posix" -print-file-name=$dll)
                [ -f "$path" ] || continue
                path=$(realpath "$path")
                package=$(dpkg -S "$path" | cut -d: -f1)
                echo "    $triplet $dll: $package $(dpkg-query -W -f='${Version}' "$package")"
            done
        done
    } >"$build/build-info.txt"
}

if [ $internal = windows-packages ]; then
    [ $# -eq 5 ] || die "usage: $0 --windows-packages SOURCE BUILD OUT QT64 QT32"
    "$top/scripts/setup.sh" --windows-build
    version=$(project_version <"$1/CMakeLists.txt")
    [ -n "$version" ] || die "no version in the project() of $1/CMakeLists.txt"
    name=k8055panel-$version
    make_windows_packages "$@"
    exit 0
fi

if [ $internal = debian-packages ]; then
    [ $# -eq 3 ] || die "usage: $0 --debian-packages SOURCE BUILD OUT"
    "$top/scripts/setup.sh" --debian-packages
    version=$(project_version <"$1/CMakeLists.txt")
    [ -n "$version" ] || die "no version in the project() of $1/CMakeLists.txt"
    # The root as it made the files: taken before the packages are tried installed in it.
    mkdir -p "$2"
    {
        debian_tools
        package_sources
        echo "  installed packages (dpkg-query -W):"
        installed_packages | sed 's/^/  /'
    } >"$2/build-info.txt.new"
    make_debian_packages "$1" "$2" "$3" "${K8055_TRY_INSTALLED:-no}"
    mv "$2/build-info.txt.new" "$2/build-info.txt"
    exit 0
fi

[ "$(. /etc/os-release && echo "$ID $VERSION_ID")" = "debian 12" ] ||
    die "a release is made on Debian 12, which builds that release's packages and the Debian 13 ones in a root of its own"

cd "$top"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    die "$top is not a git checkout; a release is made from a commit"
# A release is of a commit: nothing may differ from it, and no new file may be left out.
changes=$(git status --porcelain)
if [ $snapshot = no ] && [ -n "$changes" ]; then
    {
        echo "release: the checkout has uncommitted changes; a release is made from a commit."
        printf '%s\n' "$changes" | sed 's/^/    /'
        echo "Commit them (or remove the new files), or make a marked snapshot of the tracked"
        echo "files as they are with: $0 --snapshot"
    } >&2
    exit 1
fi
commit=$(git rev-parse HEAD)
if [ $snapshot = yes ]; then
    # A commit of the working tree's tracked files that no branch points to.
    commit=$(git stash create "release snapshot")
    commit=${commit:-$(git rev-parse HEAD)}
    [ -z "$(git ls-files --others --exclude-standard)" ] ||
        echo "release: new files not yet added to git are not in the snapshot" >&2
fi

version=$(git show "$commit:CMakeLists.txt" | project_version)
[ -n "$version" ] || die "no version in the project() of CMakeLists.txt"
changelog=$(git show "$commit:CHANGELOG.md")
newest=$(sed -n 's/^## \([^ ]*\) .*/\1/p' <<<"$changelog" | head -n 1)
[ "$newest" = "$version" ] ||
    die "CHANGELOG.md's newest section is '$newest', the project's version is $version"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
name=k8055panel-$version
debs=()
for release in 12 13; do
    for arch in amd64 arm64 armhf; do
        debs+=("k8055panel_${version}+deb${release}u1_$arch.deb")
    done
done
files=("${debs[@]}" "$name-win64.msi" "$name-win64.zip" "$name-win32.msi" "$name-win32.zip"
    "$name.tar.gz" BUILD-INFO.txt)

work=$(mktemp -d "${TMPDIR:-/tmp}/k8055panel-release.XXXXXX")
# Kept when something failed, for its logs.
cleanup() {
    local status=$?
    if [ $status -eq 0 ]; then
        rm -rf "$work"
    else
        echo "release: the build folders are kept in $work" >&2
    fi
}
trap cleanup EXIT

step "setting up: Debian packages and Qt for MinGW"
"$top/scripts/setup.sh" --release
# The Debian 13 root with all it needs before the first build, so that each build finds the
# same packages there (BUILD-INFO.txt lists them).
"$top/scripts/debian13.sh" bash -c '"$1/scripts/setup.sh" --debian-packages &&
    "$1/scripts/setup.sh" --windows-build' setup "$top"
# Copies the two Qt archives that qt-mingw.sh provides into the folder DIR, checks the copies
# against scripts/qt-mingw.sha256 and sets qt_archives to them: the Qt the Windows files
# carry and the release publishes is the one on record, whatever a cache holds.
provide_qt() {
    local dir=$1 arch archive
    mkdir -p "$dir"
    qt_archives=()
    for arch in x86_64 i686; do
        archive=$("$top/scripts/qt-mingw.sh" --archive $arch)
        cp "$archive" "$dir/"
        archive=$dir/$(basename "$archive")
        grep -qx "$(sha256sum <"$archive" | cut -d' ' -f1)  $(basename "$archive")" \
            "$top/scripts/qt-mingw.sha256" ||
            die "$archive is not the Qt on record in scripts/qt-mingw.sha256"
        qt_archives+=("$archive")
    done
}
provide_qt "$work/qt"
files+=("$(basename "${qt_archives[0]}")" "$(basename "${qt_archives[1]}")")

# Lists the names of the files in an MSI's File table, without their short names.
msi_files() { msiinfo export "$1" File | tail -n +4 | cut -f3 | sed 's/.*|//' | sort; }

# Checks what a Windows package holds: the files of the build's manifest (windows-files.txt:
# the program, its Qt and runtime DLLs and plugins, the licences, TREIBER.txt and DRIVER.txt),
# the same in the MSI and the zip.
check_windows() {
    local msi=$1 zip=$2 bits=$3 manifest=$4 qt=$5
    local expected
    expected=$(sort "$manifest")
    [ -n "$expected" ] || die "$manifest lists no files"
    local in_zip
    in_zip=$(unzip -Z1 "$zip" | grep -v '/$' | sed "s|^$name-win$bits/||" | sort)
    [ "$in_zip" = "$expected" ] ||
        die "$(basename "$zip") holds other files than expected:"$'\n'"$(diff <(echo "$expected") <(echo "$in_zip"))"
    [ "$(msi_files "$msi")" = "$(sed 's|.*/||' <<<"$expected" | sort)" ] ||
        die "$(basename "$msi")'s File table lists other files than expected: $(msi_files "$msi" | paste -sd ' ')"
    local product_version
    product_version=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
    [ "$product_version" = "$version" ] ||
        die "$(basename "$msi") is of version '$product_version', not $version"
    # The Qt it carries is the archive's, byte for byte.
    local file
    for file in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll; do
        local from_qt=$qt/bin/$file
        [ "$file" = "${file#platforms/}" ] || from_qt=$qt/plugins/$file
        unzip -p "$zip" "$name-win$bits/$file" | cmp -s - "$from_qt" ||
            die "$(basename "$zip")'s $file is not the one of $qt"
    done
}

# Makes the release files into OUT, building in the folder BUILD.
make_release() {
    local out=$1 build=$2
    mkdir -p "$out" "$build"
    installed_packages >"$build/host-packages.txt"
    step "source archive $name.tar.gz of ${commit:0:12} (time $(date -d @"$SOURCE_DATE_EPOCH" '+%F %T') UTC)"
    # Owners, modes and times as git gives them; the user's tar.umask does not count.
    git -c tar.umask=0022 archive --format=tar --prefix="$name/" "$commit" |
        gzip -9n >"$out/$name.tar.gz"
    # Everything is built from the archive, which so is shown to build without git.
    tar -xzf "$out/$name.tar.gz" -C "$build"
    local source=$build/$name

    # The ARM packages are the same build with the target's cross compiler and Qt.
    make_debian_packages "$source" "$build/debian12" "$out" no
    # Debian 13's in its root, by the release's own script; the first build also installs
    # and starts them there.
    step "Debian 13: in the project's root (scripts/debian13.sh)"
    K8055_TRY_INSTALLED=$try_installed "$top/scripts/debian13.sh" --bind "$work" \
        "$source/scripts/release.sh" --debian-packages "$source" "$build/debian13" "$out"

    # Published beside the Windows files, which carry their DLLs: with them anyone can
    # rebuild those (docs/RELEASE.md).
    cp "${qt_archives[@]}" "$out/"
    # Unpacked afresh for this build from the checked copies, never taken unpacked from a cache.
    step "Qt for MinGW: unpacking $(basename "${qt_archives[0]}") and $(basename "${qt_archives[1]}")"
    rm -rf "$build/qt"
    mkdir -p "$build/qt"
    local archive
    for archive in "${qt_archives[@]}"; do
        tar --zstd -xf "$archive" -C "$build/qt"
    done
    local qt64 qt32
    qt64=$build/qt/$(basename "${qt_archives[0]}" .tar.zst)
    qt32=$build/qt/$(basename "${qt_archives[1]}" .tar.zst)
    # The Windows files too, with Debian 13's MinGW-w64 and host tools, which Qt for MinGW
    # was built with.
    step "Windows: in the project's root (scripts/debian13.sh)"
    "$top/scripts/debian13.sh" --bind "$work" "$source/scripts/release.sh" \
        --windows-packages "$source" "$build/windows" "$out" "$qt64" "$qt32"

    step "checking the packages: their names, the MSIs' tables, the zips' contents"
    local deb
    for deb in "${debs[@]}"; do
        [ -f "$out/$deb" ] || die "no $deb was made: $(cd "$out" && ls -- *.deb | paste -sd ' ')"
        [ "$(dpkg-deb -f "$out/$deb" Version)_$(dpkg-deb -f "$out/$deb" Architecture).deb" = \
            "${deb#k8055panel_}" ] || die "$deb is of another version or architecture"
    done
    check_windows "$out/$name-win64.msi" "$out/$name-win64.zip" 64 \
        "$build/windows/win64/windows-files.txt" "$qt64"
    check_windows "$out/$name-win32.msi" "$out/$name-win32.zip" 32 \
        "$build/windows/win32/windows-files.txt" "$qt32"

    # What the files were made from, for whoever rebuilds or audits them.
    {
        echo "k8055panel $version: the release files and what they were made from"
        echo
        echo "source: commit $commit of $(date -u -d @"$SOURCE_DATE_EPOCH" '+%F %T') UTC, $name.tar.gz"
        echo
        echo "the +deb12u1 packages:"
        debian_tools
        echo
        echo "the +deb13u1 packages, in the project's Debian 13 root:"
        cat "$build/debian13/build-info.txt"
        echo
        echo "the Windows files, in the project's Debian 13 root:"
        cat "$build/windows/build-info.txt"
        echo
        echo "Qt for MinGW, carried by the Windows files (SHA-256):"
        (cd "$out" && sha256sum "${qt_archives[@]##*/}" | sed 's/^/  /')
        echo
        echo "installed on this machine as it made the files (dpkg-query -W):"
        cat "$build/host-packages.txt"
    } >"$out/BUILD-INFO.txt"

    (cd "$out" && sha256sum "${files[@]}" >SHA256SUMS)
    # The release notes: the newest section of CHANGELOG.md.
    {
        awk '/^## /{n++; sub(/^## /, "# k8055panel ")} n==1' <<<"$changelog"
        if [ $snapshot = yes ]; then
            printf '\nA snapshot, not a release: %s, the tracked files as they were on top of %s.\n' \
                "$commit" "$(git rev-parse HEAD)"
        fi
    } >"$out/RELEASE-NOTES.md"
}

if [ $check = yes ]; then
    # Two builds in folders of different paths, at different times.
    try_installed=yes
    make_release "$work/first/out" "$work/first/build"
    try_installed=no
    # The second as someone who has only the release files: Qt for MinGW unpacked from the
    # first's archives into an empty cache at another path.
    step "Qt for MinGW from the first build's archives, into an empty cache"
    K8055_QT_MINGW_ARCHIVES=$work/first/out K8055_QT_MINGW_CACHE=$work/second-build/qt-cache \
        provide_qt "$work/second-build/qt"
    make_release "$work/second-build/out" "$work/second-build/build/here"
    step "comparing the two builds"
    differ=()
    for file in "${files[@]}" SHA256SUMS RELEASE-NOTES.md; do
        cmp -s "$work/first/out/$file" "$work/second-build/out/$file" || differ+=("$file")
    done
    if [ ${#differ[@]} -gt 0 ]; then
        for file in "${differ[@]}"; do
            echo "DIFFERS: $file" >&2
            if command -v diffoscope >/dev/null 2>&1; then
                diffoscope --text - "$work/first/out/$file" "$work/second-build/out/$file" |
                    head -n 60 >&2 || true
            fi
        done
        die "${#differ[@]} file(s) differ between two builds of the same commit"
    fi
    step "reproducible: the two builds gave the same bytes"
    cat "$work/first/out/SHA256SUMS"
    exit 0
fi

try_installed=yes
make_release "$work/out" "$work/build"
# dist/ is replaced only when everything is made and checked.
dist=$top/dist
if [ $snapshot = yes ]; then
    dist=$top/dist-snapshot
fi
rm -rf "$dist.new"
cp -r "$work/out" "$dist.new"
rm -rf "$dist"
mv "$dist.new" "$dist"
step "done: $(realpath --relative-to="$top" "$dist")/"
(cd "$dist" && ls -l "${files[@]}" SHA256SUMS RELEASE-NOTES.md && sha256sum -c SHA256SUMS)
