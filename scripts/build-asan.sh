#!/usr/bin/env bash
# Builds everything (game, tests) with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/, runs the whole test suite there, then plays every level's
# reference solutions in the sanitized game. The first report of either sanitizer
# stops the program that made it, so a clean exit means no report at all.
#
#   bash scripts/build-asan.sh           build and run
#   JOBS=2 bash scripts/build-asan.sh    fewer compile jobs (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${JOBS:-3}
start=$(date +%s)
# RelWithDebInfo: optimised enough for the suite and the all-levels run to finish
# in reasonable time, with the line numbers a report needs.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANKWALK_SANITIZE=ON \
    -DPLANKWALK_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
built=$(date +%s)

# Undefined behaviour is reported with its stack and ends the program, like an
# address error does; leaks are reported at exit.
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 ${UBSAN_OPTIONS:-}"
export ASAN_OPTIONS="detect_leaks=1 abort_on_error=0 strict_string_checks=1 \
detect_stack_use_after_return=1 ${ASAN_OPTIONS:-}"
status=0
echo "== the test suite"
if ! (cd build-asan && ctest -j"$jobs" --output-on-failure); then
    echo "== the test suite: FAILED"
    status=1
fi
echo "== every level's reference solutions"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if ! build-asan/src/plankwalk --headless --data-dir "$data" --all-levels --play-solution \
        >build-asan/all-levels.txt 2>&1; then
    tail -n 40 build-asan/all-levels.txt
    echo "== every level's reference solutions: FAILED (whole report in build-asan/all-levels.txt)"
    status=1
else
    tail -n 3 build-asan/all-levels.txt
fi
end=$(date +%s)
echo "== build $((built - start)) s, runs $((end - built)) s"
exit $status
