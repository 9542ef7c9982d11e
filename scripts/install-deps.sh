#!/usr/bin/env bash
# Installs the Debian packages Plankwalk builds and tests with.
# Idempotent: when everything is present it only asks dpkg and returns at once;
# `apt-get update` runs only when something is actually missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  # Clang's sanitizer and libFuzzer runtimes are only a recommendation of the
  # clang package, and recommendations are not installed here.
  clang libclang-rt-14-dev jq
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth
  python3
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "plankwalk: missing packages; run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "plankwalk: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
