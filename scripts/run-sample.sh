#!/usr/bin/env bash
# Installs what is missing, builds vxtrap (the batch trapping front end) and
# traps the bundled sample: writes the trapped PDF, each process plate of the
# page before and after trapping and an overlay of where the traps went, as
# PNG pictures (Ghostscript's tiffsep separates the pages), and prints
# vxtrap's progress and summary and the files written. VX_JOBS sets the
# build's parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target vxtrap -j"${VX_JOBS:-$(nproc)}"

# Relative paths, so that the output reads the same in every checkout.
cd "$root"
vxtrap=build/release/apps/vxtrap/vxtrap
sample=samples/trap-sample.pdf
out=build/release/sample
trapped=$out/trap-sample-trapped.pdf
rm -rf "$out"
mkdir -p "$out"

echo "== $vxtrap $sample $trapped"
"$vxtrap" "$sample" "$trapped"
qpdf --check "$trapped" > /dev/null

# One plate per ink, 100 dpi, without anti-aliasing, so that the overlay
# shows only what the traps changed.
plates() {
    gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r100 -dTextAlphaBits=1 -dGraphicsAlphaBits=1 \
        -sCompression=none -sOutputFile="$out/$2.tif" "$1"
}
plates "$sample" before
plates "$trapped" after
echo "== pictures of the plates before and after trapping, and of the traps (red)"
python3 scripts/trap-pictures.py "$out" before after
rm -f "$out"/*.tif
echo "$trapped"
