#!/usr/bin/env bash
# Measures what CI costs: clones the committed tree into a fresh folder and runs the
# README's test command there, pinned to the given cores (default: two, as on the
# smallest machine) and without ccache, so every phase starts from nothing.
#   scripts/ci-budget.sh [cores, e.g. 0,1] [commit, default HEAD]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=${1:-0,1}
rev=${2:-HEAD}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/tree"
git -C "$work/tree" checkout -q "$rev"
cd "$work/tree"
CCACHE_DISABLE=1 CI=true taskset -c "$cores" bash scripts/test-all.sh > "$root/build/ci-budget.log" 2>&1 || { tail -n 40 "$root/build/ci-budget.log"; exit 1; }
tail -n 8 "$root/build/ci-budget.log"
