#!/usr/bin/env bash
# Holds the CTest names of a build to what a reader can use: every parameterised
# case named by its suite (tests/support/CaseNames.h), never by its parameter's
# bytes (which hold addresses and change from build to build) and never by a bare
# index. Prints every name that breaks this and exits 1.
# Usage: tools/check-test-names.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

names=$(ctest --test-dir "$build" -N | sed -nE 's/^ *Test +#[0-9]+: //p')
if [[ -z $names ]]; then
    echo "check-test-names: no tests listed in $build" >&2
    exit 1
fi
# A byte dump, a printed pointer, a printed parameter, or a suite's default index.
bad=$(grep -E 'object <|pointing to|GetParam\(\)|#|/[0-9]+$' <<<"$names" || true)
if [[ -n $bad ]]; then
    echo "$bad"
    echo "check-test-names: $(wc -l <<<"$bad") test name(s) without a readable case name (see tests/support/CaseNames.h)" >&2
    exit 1
fi
echo "check-test-names: $(wc -l <<<"$names") test names, every case named"
