#!/usr/bin/env bash
# Builds the test programs of the code that runs threads with ThreadSanitizer into
# build-tsan/ and runs them: the event files' writer thread and the analytics
# controllers, the render worker pool, the background jobs and the remote
# configuration client, the key-value store and the data layer over it. Any
# report fails the run (halt_on_error), so a clean exit means no report.
#
#   bash scripts/build-tsan.sh           build and run
#   JOBS=2 bash scripts/build-tsan.sh    fewer compile jobs (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${JOBS:-3}
# RelWithDebInfo: optimised enough to run the tests in reasonable time, with the
# line numbers a report needs.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANKWALK_TSAN=ON \
    -DPLANKWALK_BUILD_BENCH=OFF >/dev/null

# program  gtest filter
runs=(
    "tests/services/pw_tests_services *"
    "tests/engine/render/pw_tests_render WorkerPoolTest.*:FrameFillTest.*"
    "tests/engine/platform/pw_tests_platform *"
    "tests/data/pw_tests_data *"
)
targets=()
for run in "${runs[@]}"; do
    program=${run%% *}
    targets+=("$(basename "$program")")
done
cmake --build build-tsan -j"$jobs" --target "${targets[@]}"

# The environment the tests get under CTest (cmake/Strict.cmake), so they find
# the content and never touch real saves.
export PLANKWALK_ASSETS="$PWD/assets"
export PLANKWALK_GENERATED_ASSETS="$PWD/build-tsan/generated-assets"
export XDG_DATA_HOME="$PWD/build-tsan/test-data-home"
mkdir -p "$XDG_DATA_HOME"
# The store's crash test forks and kills a writer; a hundred rounds are enough here.
export PLANKWALK_CRASH_ROUNDS=100
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
status=0
for run in "${runs[@]}"; do
    program=${run%% *}
    filter=${run#* }
    echo "== $program ($filter)"
    if ! "build-tsan/$program" --gtest_filter="$filter" --gtest_brief=1; then
        echo "== $program: FAILED"
        status=1
    fi
done
exit $status
