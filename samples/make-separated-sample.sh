#!/usr/bin/env bash
# Writes samples/separated-sample.pdf, a separated two-page file that the
# separation regrouper (Platemend) lists by plate set: the sample page
# (samples/trap-sample.pdf) twice, each page separated by `vxtrap --run
# SeparatePage` into its plates (Cyan, Magenta, Yellow, Black and the spot
# colour PANTONE 185 C), ten plate pages, each plate's separation info naming
# the plates of its page.
# Usage: samples/make-separated-sample.sh [VXTRAP [OUTPUT]]
#   (default: build/release/apps/vxtrap/vxtrap, scripts/build-release.sh
#   builds it; the file next to this script)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vxtrap=${1:-$here/../build/release/apps/vxtrap/vxtrap}
out=${2:-$here/separated-sample.pdf}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
qpdf --empty --pages "$here/trap-sample.pdf" "$here/trap-sample.pdf" -- "$work/two.pdf"
SOURCE_DATE_EPOCH=0 "$vxtrap" --quiet --run SeparatePage "$work/two.pdf" "$work/separated.pdf" >/dev/null
qpdf --check "$work/separated-plates.pdf" >/dev/null
cp "$work/separated-plates.pdf" "$out"
chmod 644 "$out"
