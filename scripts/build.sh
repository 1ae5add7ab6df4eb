#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <build-dir> [extra cmake arguments...]
# VX_JOBS sets the number of parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$root" -B "$dir" -G Ninja -DVX_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j"${VX_JOBS:-$(nproc)}"
