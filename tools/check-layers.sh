#!/usr/bin/env bash
# Holds the source tree to its layers: a file under src/<layer>/ may include only
# its own layer and the layers before it in LAYERS; layers on the same rank (meta
# and services) do not include each other; SDL is included only by the engine's
# backend. Prints every include that breaks the order as file:line and exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."

# Rank of each top-level folder of src/; equal ranks are peers.
declare -A RANK=([engine]=0 [common]=1 [data]=2 [world]=3 [puzzle]=4 [level]=5
                 [meta]=6 [services]=6 [dev]=7 [app]=8)

faults=0
while IFS= read -r -d '' file; do
    rel=${file#src/}
    layer=${rel%%/*}
    [[ -n ${RANK[$layer]+x} ]] || { echo "$file: not in a known layer (add it to tools/check-layers.sh)"; faults=$((faults + 1)); continue; }
    own=${RANK[$layer]}
    while IFS=: read -r line text; do
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z]+)/ ]]; then
            used=${BASH_REMATCH[1]}
            [[ -n ${RANK[$used]+x} ]] || continue
            rank=${RANK[$used]}
            if (( rank > own )) || { (( rank == own )) && [[ $used != "$layer" ]]; }; then
                echo "$file:$line: $layer includes upwards into $used: ${text#"${text%%[![:space:]]*}"}"
                faults=$((faults + 1))
            fi
        elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<SDL ]] && [[ $rel != engine/backend/* ]]; then
            echo "$file:$line: SDL is included outside the engine's backend: ${text#"${text%%[![:space:]]*}"}"
            faults=$((faults + 1))
        fi
    done < <(grep -n '#[[:space:]]*include' "$file" || true)
done < <(find src -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if (( faults > 0 )); then
    echo "check-layers: $faults include(s) against the layer order" >&2
    exit 1
fi
echo "check-layers: every include follows the layer order"
