#!/usr/bin/env bash
# Builds the game with Clang into build-clang/: every library of src/ and the
# plankwalk executable, Release, warnings as errors as in the GCC build. The tests
# and benchmarks are left out: the GCC build compiles and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release \
    -DPLANKWALK_BUILD_TESTS=OFF -DPLANKWALK_BUILD_BENCH=OFF >/dev/null
cmake --build build-clang -j"$jobs" --target plankwalk "$@"
