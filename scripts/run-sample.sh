#!/usr/bin/env bash
# Installs what is missing, builds the stand-in host's command-line front end and
# runs it on the bundled sample: opens the PDF through the host's document
# tables, lists its pages with their boxes, saves an encrypted copy and reopens
# that copy with its password.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target vxhost -j"$(nproc)"
vxhost="$build/platform/host/cli/vxhost"
sample="$root/samples/trap-sample.pdf"
out="$build/trap-sample-encrypted.pdf"

"$vxhost" "$sample"
"$vxhost" "$sample" --save "$out" --user-password user --owner-password owner --no-print
echo "Saved an encrypted copy: $out"
"$vxhost" --password user "$out"
