#!/usr/bin/env bash
# Draws the pictures of the panel for the documentation into FOLDER (docs/ of the checkout
# when none is given): panel.png, light-run.png, game.png and winner.png, each window in the
# frame a desktop draws round it with its title, and rally.gif of the game field where
# ImageMagick is installed. Builds with scripts/build.sh (into build/, or $BUILD_DIR) and
# runs the picture program without a display. A rerun draws the same pictures.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/docs}
build=${BUILD_DIR:-$top/build}

"$top/scripts/build.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    # Qt wants one, and warns without it.
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
# Only Liberation Sans and its kin, the stand-ins the panel names for its classic fonts, so
# that other fonts installed here (a real Tahoma, say) do not change the pictures. The
# system's rendering rules still apply; Qt's own font folder serves a Qt without fontconfig.
fonts=/usr/share/fonts/truetype/liberation
if [ -d "$fonts" ]; then
    cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <reset-dirs/>
  <dir>$fonts</dir>
  <cachedir>$work/font-cache</cachedir>
</fontconfig>
CONF
    export FONTCONFIG_FILE=$work/fonts.conf QT_QPA_FONTDIR=$fonts
else
    echo "note: $fonts missing (./scripts/setup.sh installs it); captions use other fonts" >&2
fi

# ImageMagick 7 is "magick"; of a "convert", only ImageMagick's own answers with its version.
magick=
if command -v magick >/dev/null; then
    magick=magick
elif convert -version 2>/dev/null | head -n 1 | grep -q '^Version: ImageMagick'; then
    magick=convert
fi

if [ -n "$magick" ]; then
    "$build/tools/k8055_screenshots" "$out" --rally-frames "$work/frames"
    # A frame every third tick of 10 ms: 3 hundredths of a second each, the game's own pace.
    "$magick" -delay 3 -loop 0 "$work"/frames/frame-*.png -layers Optimize "$out/rally.gif"
    echo "$out/rally.gif: $(wc -c <"$out/rally.gif") bytes"
else
    "$build/tools/k8055_screenshots" "$out"
    echo "note: no ImageMagick (apt-get install imagemagick), so no rally.gif" >&2
fi
