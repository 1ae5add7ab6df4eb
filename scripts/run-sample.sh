#!/usr/bin/env bash
# Installs what is missing, builds vxhost (the stand-in host's command-line
# front end) and runs it on the bundled sample: opens the PDF through the host's
# document tables, lists its pages with their boxes, saves an encrypted copy and
# reopens that copy with its user password.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target vxhost -j"$(nproc)"

# Relative paths, so that the output reads the same in every checkout.
cd "$root"
vxhost=build/release/platform/host/cli/vxhost
sample=samples/trap-sample.pdf
out=build/release/trap-sample-encrypted.pdf

echo "== $vxhost $sample"
"$vxhost" "$sample"
echo "== $vxhost $sample --save $out --user-password user --owner-password owner --no-print"
"$vxhost" "$sample" --save "$out" --user-password user --owner-password owner --no-print
echo "== $vxhost --password user $out"
"$vxhost" --password user "$out"
