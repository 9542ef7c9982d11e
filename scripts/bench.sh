#!/usr/bin/env bash
# Builds and runs every benchmark program (or the ones named: bash scripts/bench.sh bench_core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  mapfile -t programs < <(find build/bench -maxdepth 2 -type f -executable -name 'bench_*' -printf '%f\n' | sort)
fi
for p in "${programs[@]}"; do
  exe=$(find build/bench -maxdepth 2 -type f -executable -name "$p" | head -n 1)
  [ -n "$exe" ] || { echo "no benchmark called $p" >&2; exit 2; }
  echo "== $p"
  "$exe"
done
