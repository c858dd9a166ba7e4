#!/usr/bin/env bash
# Installs the Debian packages the panel needs to build, run and be tested, where missing.
# Works as root, or as a normal user with sudo.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    fonts-liberation
    libbenchmark-dev
    # The window icon's SVG plugin; validators, packaging tools, Debian's package checker
    # and the manual page reader of the install test.
    libqt6svg6 desktop-file-utils appstream dpkg-dev file lintian man-db
    # A display and a window manager that decorates windows, and X tools to look at them.
    xvfb openbox xdotool x11-utils
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "setup: missing packages (${missing[*]}); run as root or install sudo" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
