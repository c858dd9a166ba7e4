#!/usr/bin/env bash
# Runs Debian's checker, lintian, on a package: every tag of an error or a warning fails.
# One tag is let pass where it stands for the one known gap alone: lintian's AppStream check
# (appstream-metadata-validation-failed), when the package's AppStream file has no issue
# but the missing homepage address, which Debian 13's appstreamcli warns of and which the
# project does not have yet. Any other AppStream issue still fails.
# Usage: lint-package.sh DEB
set -euo pipefail
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
suppress=()
dpkg-deb -x "$deb" "$work/root"
for metainfo in "$work"/root/usr/share/metainfo/*.xml; do
    [ -e "$metainfo" ] || continue
    command -v appstreamcli >/dev/null 2>&1 || break
    issues=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1 | grep -E '^[EWIP]: ' || true)
    if [ -n "$issues" ] && ! grep -v ': url-homepage-missing$' <<<"$issues" | grep -q .; then
        suppress=(--suppress-tags appstream-metadata-validation-failed)
    fi
done
exec lintian --fail-on error,warning "${suppress[@]}" "$deb"
