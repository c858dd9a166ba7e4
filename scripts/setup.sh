#!/usr/bin/env bash
# Installs the Debian packages the panel needs, where missing. Works as root, or as a normal
# user with sudo. It changes nothing else on the machine, and says before it does: besides
# installing packages (apt-get update and install), --windows32 adds Debian's i386
# architecture to dpkg for 32-bit Wine, and emulator.sh registers an emulator for 32-bit
# programs only where the kernel cannot run them itself.
#
#   ./scripts/setup.sh             to build and run the panel on Linux (run.sh), and to make
#                                  its Debian package with CPack
#   ./scripts/setup.sh --test      also the tools of the test suite (test.sh): Google
#                                  Benchmark, the install test's validators and packaging
#                                  tools, a display with a window manager, a Wayland
#                                  compositor, graphviz
#   ./scripts/setup.sh --windows   also for the Windows tests: Wine, msitools (and all of
#                                  --test); the build itself is made on Debian 13
#                                  (--windows-build, which build-windows.sh runs there)
#   ./scripts/setup.sh --windows32 also for the 32-bit Windows tests: 32-bit Wine
#                                  (wine32:i386) and the emulator that runs 32-bit programs on
#                                  this 64-bit-only machine (see emulator.sh)
#   ./scripts/setup.sh --windows-build  for cross-building both Windows panels and their
#                                  packages, on Debian 13 (in the project's root where this
#                                  machine is older): MinGW-w64 GCC 14, Qt 6.8's host tools
#                                  (moc, rcc, uic), wixl
#   ./scripts/setup.sh --arm64     also for the 64-bit ARM build (Raspberry Pi OS 64-bit) and
#                                  its tests (all of --test): the cross compiler, Debian's
#                                  arm64 Qt beside the amd64 one (this adds the dpkg
#                                  architecture arm64) and the emulator that runs arm64
#                                  programs here (see emulator.sh)
#   ./scripts/setup.sh --armhf     the same for 32-bit ARM (armhf: ARMv7 with hardware floats)
#   ./scripts/setup.sh --fuzz      also clang and its libFuzzer, for the fuzz targets
#                                  (test.sh --fuzz)
#   ./scripts/setup.sh --release   for release.sh: the tools that check the Windows packages
#                                  (msitools, unzip; they are built on Debian 13), both ARM builds (as --arm64 and --armhf,
#                                  without the tests' tools), lintian, git, zip and
#                                  diffoscope-minimal, and debootstrap for the Debian 13 root
#                                  (debian13.sh) in which it makes that release's packages
#   ./scripts/setup.sh --qt-mingw  to build Qt for MinGW from Debian's source on Debian 13
#                                  (qt-mingw.sh runs it in the Debian 13 root): both
#                                  MinGW-w64 compilers, Qt's host tools, dpkg-dev, zstd
#   ./scripts/setup.sh --debian-packages  the Debian packages of one release alone: the PC
#                                  and both ARM builds, lintian and appstream, and QEMU to
#                                  start the ARM packages once installed (release.sh runs it
#                                  in the Debian 13 root)
set -euo pipefail

mode=${1:-}
case "$mode" in
    "" | --test | --windows | --windows32 | --windows-build | --arm64 | --armhf | --fuzz | --release | --qt-mingw | --debian-packages) ;;
    *)
        echo "usage: $0 [--test | --windows | --windows32 | --windows-build | --arm64 | --armhf | --fuzz | --release | --qt-mingw | --debian-packages]" >&2
        exit 2
        ;;
esac

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    # The English translation: CMake's qt_add_translations, and lupdate and lrelease, which
    # every build runs on the build machine, the Windows ones included.
    qt6-tools-dev qt6-l10n-tools
    # The fonts that stand in for the panel's classic ones; the renderer of the icon's PNGs.
    fonts-liberation librsvg2-bin
    # dpkg-shlibdeps, which gives the Debian package (cpack -G DEB) its library dependencies.
    dpkg-dev
)

# The test suite's tools: test.sh asks for them, the Windows passes include them.
if [ "$mode" = --test ] || [ "$mode" = --windows ] || [ "$mode" = --windows32 ] ||
    [ "$mode" = --arm64 ] || [ "$mode" = --armhf ]; then
    packages+=(
        libbenchmark-dev
        # The start-up benchmark watches the X display for the first window (bench_startup).
        libxcb1-dev
        # Validators, packaging tools, Debian's package checker and the manual page reader
        # of the install test.
        desktop-file-utils appstream file lintian man-db
        # A display and a window manager that decorates windows, and X tools to look at them.
        xvfb openbox xdotool x11-utils
        # A Wayland compositor with no X server, and Qt's Wayland plugin.
        weston qt6-wayland
        # The renderer of the architecture picture (scripts/architecture.sh).
        graphviz
    )
fi
if [ "$mode" = --windows ] || [ "$mode" = --windows32 ]; then
    packages+=(
        wine wine64
        # The installer's test: it remakes the MSI as a newer version and installs both.
        wixl msitools zip
        # Unpacking the ready Qt for MinGW, whose DLLs the tests load.
        zstd
        # Wine's own Windows fonts (Tahoma, MS Sans Serif, Microsoft Sans Serif), as Windows has.
        fonts-wine
        # The installer's test: the installed panel in a real window, keys sent to it.
        xvfb xauth xdotool
    )
fi
if [ "$mode" = --windows32 ]; then
    packages+=(wine32:i386)
fi
if [ "$mode" = --windows-build ]; then
    # Qt 6.8.2 for MinGW is built with Debian 13's MinGW-w64 GCC 14 against Debian 13's host
    # tools; the panel must be too, and it ships that GCC's runtime DLLs.
    packages+=(
        qt6-base-dev-tools g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
        # The .exe's icon; the installer and the zip.
        icoutils wixl msitools zip
        # Unpacking the ready Qt for MinGW, or building it from Debian's source (which
        # also needs dpkg-dev, above).
        zstd xz-utils
        # The tests' font folder: Wine's Windows fonts, and Liberation Sans for Arial.
        fonts-wine
    )
fi
# The ARM builds: Debian's cross compiler and the target's Qt, whose libraries and headers
# are Multi-Arch: same and sit beside the amd64 ones (the amd64 moc, rcc and uic serve both),
# and QEMU's user-mode emulators to run the programs and tests.
arm_architectures=()
case "$mode" in
    --arm64) arm_architectures=(arm64) ;;
    --armhf) arm_architectures=(armhf) ;;
    --release | --debian-packages) arm_architectures=(arm64 armhf) ;;
esac
for arch in "${arm_architectures[@]}"; do
    if [ "$arch" = arm64 ]; then triplet=aarch64-linux-gnu; else triplet=arm-linux-gnueabihf; fi
    packages+=("g++-$triplet" "qt6-base-dev:$arch" "qt6-qpa-plugins:$arch" "libgl-dev:$arch")
    case "$mode" in
        # The Wayland test runs the ARM panel on Weston.
        --arm64 | --armhf) packages+=("qt6-wayland:$arch" qemu-user-static) ;;
        # The installed packages are started by the emulator named, with no kernel entry.
        --debian-packages) packages+=(qemu-user) ;;
    esac
done

if [ "$mode" = --fuzz ]; then
    # clang; libFuzzer and the sanitizers' run-time libraries follow below, for its version.
    packages+=(clang)
fi
if [ "$mode" = --release ]; then
    packages+=(
        msitools unzip zstd file lintian git
        # Explains a file that differs between two builds (release.sh --check).
        diffoscope-minimal
        # Makes the Debian 13 root.
        debootstrap
    )
fi
if [ "$mode" = --debian-packages ]; then
    packages+=(lintian appstream file)
fi
if [ "$mode" = --qt-mingw ]; then
    # These alone, as in the root that made the archives on record.
    packages=(cmake ninja-build dpkg-dev qt6-base-dev qt6-base-dev-tools
        g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix zstd xz-utils)
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    as_root=(false)
fi

if [ "$mode" = --windows32 ]; then
    # 32-bit Wine comes from Debian's i386 architecture.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        echo "setup: adding the architecture i386 to dpkg (undo: dpkg --remove-architecture i386," \
            "once no i386 package is left)"
        "${as_root[@]}" dpkg --add-architecture i386
    fi
fi

for arch in "${arm_architectures[@]}"; do
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        echo "setup: adding the dpkg architecture $arch, so that Debian's $arch Qt can be" \
            "installed beside this machine's (dpkg --add-architecture $arch); to undo it," \
            "remove the :$arch packages, then run: dpkg --remove-architecture $arch"
        "${as_root[@]}" dpkg --add-architecture "$arch"
    fi
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "${as_root[*]}" = false ]; then
        echo "setup: missing packages (${missing[*]}); run as root or install sudo" >&2
        exit 1
    fi
    echo "setup: installing with apt-get: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    updated=yes
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
fi

# libFuzzer and the sanitizers' run-time libraries come in a package of clang's own major
# version (libclang-rt-14-dev for Debian 12's clang 14, libclang-rt-19-dev for Debian 13's
# clang 19), so it is named after the clang that is installed now.
if [ "$mode" = --fuzz ]; then
    clang_major=$(clang -dumpversion | cut -d. -f1)
    runtime=libclang-rt-$clang_major-dev
    if ! dpkg-query -W -f='${Status}' "$runtime" 2>/dev/null | grep -q 'install ok installed'; then
        if [ "${as_root[*]}" = false ]; then
            echo "setup: missing package $runtime; run as root or install sudo" >&2
            exit 1
        fi
        echo "setup: installing with apt-get: $runtime (for clang $clang_major)"
        [ "${updated:-no}" = yes ] ||
            "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends "$runtime"
    fi
fi

if [ "$mode" = --windows32 ]; then
    "$(dirname "$0")/emulator.sh" >/dev/null
fi
