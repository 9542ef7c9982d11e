#!/usr/bin/env bash
# Builds the fuzzers of tests/fuzz with Clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, seeds each one's corpus from the
# shipped content, and runs them, three at a time, one core each.
#
#   bash scripts/fuzz.sh                  every fuzzer for 60 s
#   bash scripts/fuzz.sh 600              every fuzzer for ten minutes
#   bash scripts/fuzz.sh 600 fuzz_level   only the named fuzzers
#   FUZZ_BRIEF=1 bash scripts/fuzz.sh     each one a few seconds over its corpus (CI)
#   JOBS=2 ...                            fewer compile jobs and fuzzers at once (default 3)
#
# The corpus grows in build-fuzz/corpus/<fuzzer>/; what a fuzzer finds lands in
# build-fuzz/findings/<fuzzer>/ (crash-*, timeout-*, oom-*) with its log beside
# it, and the run then exits non-zero. Replay one: build-fuzz/tests/fuzz/<fuzzer> FILE
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
jobs=${JOBS:-3}
seconds=${1:-60}
[ $# -gt 0 ] && shift
if [ -n "${FUZZ_BRIEF:-}" ]; then seconds=${FUZZ_SECONDS:-4}; fi
all=(fuzz_user_data fuzz_setting_data fuzz_save_game_data fuzz_level_statistic
     fuzz_settings_file fuzz_skeleton fuzz_remote_config fuzz_level fuzz_board)
if [ $# -gt 0 ]; then fuzzers=("$@"); else fuzzers=("${all[@]}"); fi

start=$(date +%s)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLANKWALK_FUZZ=ON -DPLANKWALK_SANITIZE=ON \
    -DPLANKWALK_BUILD_TESTS=OFF -DPLANKWALK_BUILD_BENCH=OFF >/dev/null
# FUZZ_TARGETS: more of the build's targets to build alongside (CI adds the game).
# shellcheck disable=SC2086
cmake --build build-fuzz -j"$jobs" --target "${fuzzers[@]}" ${FUZZ_TARGETS:-}
built=$(date +%s)

# Seeds: the shipped files each reader reads, and the files of
# tests/fuzz/seeds/<fuzzer without fuzz_>/: records (which ship none) and the
# inputs that broke a reader once.
seed() {
    local fuzzer=$1 corpus=build-fuzz/corpus/$1
    mkdir -p "$corpus"
    if [ -d "tests/fuzz/seeds/${fuzzer#fuzz_}" ]; then cp tests/fuzz/seeds/"${fuzzer#fuzz_}"/* "$corpus"/; fi
    case $fuzzer in
        fuzz_user_data | fuzz_setting_data | fuzz_save_game_data | fuzz_level_statistic) ;;
        fuzz_settings_file) cp assets/config/ISSettings.json "$corpus"/ ;;
        fuzz_remote_config) cp assets/config/remote_config.json "$corpus"/ ;;
        fuzz_skeleton) find assets/skeletons -name '*.json' -exec cp {} "$corpus"/ \; ;;
        fuzz_level) cp assets/levels/*.json "$corpus"/ ;;
        fuzz_board)
            # Every board of every level, one file each.
            for level in assets/levels/*.json; do
                local name count i
                name=$(basename "$level" .json)
                count=$(jq '.boards | length' "$level")
                for ((i = 0; i < count; i++)); do
                    jq -c ".boards[$i]" "$level" >"$corpus/$name-board$i.json"
                done
            done ;;
        *) echo "fuzz: no fuzzer called $fuzzer" >&2; return 1 ;;
    esac
}

export PLANKWALK_ASSETS="$root/assets"
export PLANKWALK_GENERATED_ASSETS="$root/build-fuzz/generated-assets"
export XDG_DATA_HOME="$root/build-fuzz/fuzz-data-home"
mkdir -p "$XDG_DATA_HOME"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 ${UBSAN_OPTIONS:-}"
export ASAN_OPTIONS="detect_leaks=1 ${ASAN_OPTIONS:-}"

run() {
    local fuzzer=$1 findings=build-fuzz/findings/$1
    mkdir -p "$findings"
    local max_len=65536
    case $fuzzer in fuzz_level | fuzz_board) max_len=4194304 ;; esac
    # -timeout: an input that takes this long is a finding (a fetch that never
    # ends, a level that takes minutes to build); -rss_limit_mb: so is one that
    # needs gigabytes.
    if "build-fuzz/tests/fuzz/$fuzzer" "build-fuzz/corpus/$fuzzer" \
            -max_total_time="$seconds" -max_len="$max_len" -timeout=25 -rss_limit_mb=2560 \
            -print_final_stats=1 -artifact_prefix="$findings/" \
            >"$findings/log.txt" 2>&1; then
        local runs
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$findings/log.txt" | grep -o '[0-9]*$' || echo '?')
        echo "$fuzzer: $runs executions in ${seconds} s, no finding"
    else
        echo "$fuzzer: FINDING (see $findings/log.txt)"
        grep -m3 -E 'ERROR|fuzz:|SUMMARY|runtime error' "$findings/log.txt" || tail -n 5 "$findings/log.txt"
        return 1
    fi
}

for fuzzer in "${fuzzers[@]}"; do seed "$fuzzer"; done
export -f run
export seconds
status=0
printf '%s\n' "${fuzzers[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}' || status=1
end=$(date +%s)
echo "fuzz: build $((built - start)) s, runs $((end - built)) s"
exit $status
