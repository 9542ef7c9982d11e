#!/usr/bin/env bash
# Configures and builds everything into build/: release with debug info, or the
# build type in PLANKWALK_BUILD_TYPE (CI builds Release).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE="${PLANKWALK_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build -j"$jobs" "$@"
