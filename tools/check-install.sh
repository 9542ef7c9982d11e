#!/usr/bin/env bash
# Installs a built tree into a fresh prefix and runs the installed game there,
# headless, for a few frames: it must find its content and sounds in the prefix
# (not in the checkout), and the desktop entry and icon must be where desktops look.
# Usage: tools/check-install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
prefix=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "check-install: $*" >&2; exit 1; }
for f in bin/plankwalk share/applications/plankwalk.desktop share/icons/hicolor/scalable/apps/plankwalk.svg \
         share/plankwalk/assets/levels/Level1.json; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
desktop=$prefix/share/applications/plankwalk.desktop
for key in Type=Application Name=Plankwalk Exec=plankwalk Icon=plankwalk Categories=; do
  grep -q "^$key" "$desktop" || fail "the desktop entry has no $key"
done
# From another folder, so nothing relative to the checkout can help it.
(cd / && env -u PLANKWALK_ASSETS -u PLANKWALK_GENERATED_ASSETS "$prefix/bin/plankwalk" --headless \
    --data-dir "$data" --frames 30) || fail "the installed game did not run"
grep -q "Assets from $prefix/share/plankwalk/assets, generated sounds from $prefix/share/plankwalk/generated-assets" \
    "$data/plankwalk.log" || fail "the installed game did not take its content from $prefix/share/plankwalk"
echo "check-install: the installed game runs from $prefix"
