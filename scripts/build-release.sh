#!/usr/bin/env bash
# Installs what is missing and builds what a user runs, unsanitized, in
# build/release (the tree of scripts/run-sample.sh): the batch trapper
# build/release/apps/vxtrap/vxtrap, the stand-in viewer
# build/release/platform/host/cli/vxhost and the six plug-ins
# build/release/acrobatplugins/*/*.api (the target "programs"); prints their
# paths. VX_JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target programs -j"${VX_JOBS:-$(nproc)}"
cd "$root"
ls -1 build/release/apps/vxtrap/vxtrap build/release/platform/host/cli/vxhost build/release/acrobatplugins/*/*.api
