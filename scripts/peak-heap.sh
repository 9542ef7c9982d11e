#!/usr/bin/env bash
# The peak heap of a level played by its reference solutions, headless, as
# heaptrack counts it (every live allocation at the worst moment, in MB of
# 1,000,000 bytes), with the process's maximum resident set from /usr/bin/time -v
# beside it (heap, code, stacks and what the allocator keeps).
#
#   bash scripts/peak-heap.sh                       # the busiest level
#   bash scripts/peak-heap.sh Level59               # another one
#   bash scripts/peak-heap.sh --all                 # every shipped level, highest peak last
#   bash scripts/peak-heap.sh --screenshot [LEVEL]  # the same run, then its last frame drawn
#   bash scripts/peak-heap.sh --window [LEVEL]      # the level drawn in a window instead
#
# A headless run draws no frame; --screenshot adds the only drawing such a run
# does, the last frame rasterised offscreen at 1080 x 1920 with every cache of
# the shape art it fills. --window opens the level (its first board, not played)
# in a window under Xvfb for 300 frames, drawn by the SDL renderer: its figures
# include what the GL driver (Mesa) allocates.
#
# The busiest level is Level49: its run peaks highest of the shipped levels (see
# --all), just above Level39, whose boards' solutions lay the most bars (88), and
# Level59, with the biggest single board's solution (35 pieces). The game is taken
# from build/src/plankwalk unless PLANKWALK names another binary; heaptrack and
# xvfb-run come from Debian's packages heaptrack and xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=solution
case "${1:-}" in
  --screenshot) mode=screenshot; shift ;;
  --window) mode=window; shift ;;
esac

exe=${PLANKWALK:-build/src/plankwalk}
[ -x "$exe" ] || { echo "no game binary at $exe (build first: bash scripts/build.sh)" >&2; exit 2; }
command -v heaptrack >/dev/null && command -v heaptrack_print >/dev/null ||
  { echo "heaptrack is missing (apt-get install heaptrack)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (apt-get install time)" >&2; exit 2; }
if [ "$mode" = window ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The game's command line for `level` in this mode, with a fresh data folder.
game() {
  local level=$1 data
  data=$(mktemp -d -p "$work")
  case "$mode" in
    solution) echo "$exe" --headless --data-dir "$data" --level "$level" --play-solution ;;
    screenshot) echo "$exe" --headless --data-dir "$data" --level "$level" --play-solution \
                  --screenshot "$data/last-frame.png" ;;
    window) echo "$exe" --data-dir "$data" --level "$level" --frames 300 ;;
  esac
}

# Runs a command, under Xvfb in the window mode.
run() {
  if [ "$mode" = window ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    "$@"
  fi
}

# heaptrack_print's "5.01M" (1000-based units: B, K, M, G) in MB.
to_mb() {
  awk -v v="$1" 'BEGIN {
    n = v + 0; u = substr(v, length(v));
    f = (u == "G") ? 1000 : (u == "M") ? 1 : (u == "K") ? 0.001 : (u == "B") ? 0.000001 : 1;
    printf "%.2f", n * f }'
}

# Prints "LEVEL  peak heap X MB  max RSS Y MB"; fails when the run fails.
measure() {
  local level=$1 cmd peak rss
  read -r -a cmd <<<"$(game "$level")"
  if ! run heaptrack -o "$work/$level" "${cmd[@]}" >"$work/$level.out" 2>&1; then
    echo "$level: the run failed under heaptrack:" >&2
    # The game's own lines, without heaptrack's.
    sed -n '/^starting application/,/^heaptrack stats:/p' "$work/$level.out" | sed '1d;$d' | tail -n 5 >&2
    return 1
  fi
  peak=$(heaptrack_print -f "$work/$level.zst" -p 0 -a 0 -T 0 -l 0 2>/dev/null |
    sed -n 's/^peak heap memory consumption: *//p')
  read -r -a cmd <<<"$(game "$level")"
  rss=$(run /usr/bin/time -v "${cmd[@]}" 2>&1 >/dev/null |
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): *//p')
  printf '%-10s peak heap %7s MB   max RSS %6.1f MB\n' "$level" "$(to_mb "$peak")" \
    "$(awk -v k="$rss" 'BEGIN { print k * 1024 / 1e6 }')"
}

if [ "${1:-}" = "--all" ]; then
  mapfile -t levels < <(find assets/levels -name 'Level[0-9]*.json' -printf '%f\n' | sed 's/\.json$//' | sort -V)
  for level in "${levels[@]}"; do measure "$level"; done | sort -k4 -n
else
  measure "${1:-Level49}"
fi
