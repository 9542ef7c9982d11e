#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to plankwalk.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target plankwalk
exec ./build/src/plankwalk "$@"
