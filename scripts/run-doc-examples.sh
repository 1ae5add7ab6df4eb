#!/usr/bin/env bash
# Runs the examples of the documentation as a reader would: every fenced
# block that opens with "```sh example" in the given Markdown files, taken
# from the file's own text, each block as one bash script (errexit, pipefail)
# in a scratch folder of its own that holds links to the checkout's samples/
# and scripts/ folders, with build/release/ read as BUILD_DIR/ (the tree under
# test) and the plug-ins' preference and state folders inside the scratch
# folder. A block fails on a non-zero exit; its output is then printed.
# VX_DOC_EXAMPLES_KEEP=DIR keeps each block's folder, with what it wrote and
# its output (output.txt), as DIR/<doc>-<line>.
# Usage: scripts/run-doc-examples.sh BUILD_DIR FILE.md...
# Exit status: 0 when every block ran (a file without examples is one line),
# 1 when one failed, 2 for a wrong command line or a file that is missing.
set -uo pipefail
if [ $# -lt 2 ]; then
    echo "usage: scripts/run-doc-examples.sh BUILD_DIR FILE.md..." >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd) || exit 2
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vx-doc-examples.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=0
for doc in "$@"; do
    [ -f "$doc" ] || { echo "$doc: no such file" >&2; exit 2; }
    name=$(basename "$doc" .md)
    # One script per block: example-<doc>-<line>.sh, <line> the opening fence's.
    awk -v dir="$scratch" -v name="$name" '
        /^```sh example[ \t]*$/ { inside = 1; file = sprintf("%s/example-%s-%d.sh", dir, name, NR); printf "" > file; next }
        inside && /^```[ \t]*$/ { inside = 0; close(file); next }
        inside { print > file }
    ' "$doc"
    blocks=("$scratch"/example-"$name"-*.sh)
    if [ ! -e "${blocks[0]}" ]; then
        echo "$doc: no examples"
        continue
    fi
    for block in $(ls "$scratch"/example-"$name"-*.sh | sed 's/.*-\([0-9]*\)\.sh$/\1 &/' | sort -n | cut -d' ' -f2); do
        line=${block##*-}
        line=${line%.sh}
        work="$scratch/run-$name-$line"
        mkdir -p "$work/config" "$work/state"
        ln -s "$root/samples" "$work/samples"
        ln -s "$root/scripts" "$work/scripts"
        sed "s#build/release/#$build/#g" "$block" > "$work/example.sh"
        if (cd "$work" && XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
                bash -e -o pipefail example.sh > output.txt 2>&1); then
            echo "ok: $doc:$line"
        else
            status=$?
            echo "FAILED: $doc:$line (exit status $status)"
            sed 's/^/    /' "$work/example.sh"
            echo "  output:"
            sed 's/^/    /' "$work/output.txt"
            failed=1
        fi
        if [ -n "${VX_DOC_EXAMPLES_KEEP:-}" ]; then
            mkdir -p "$VX_DOC_EXAMPLES_KEEP"
            rm -rf "${VX_DOC_EXAMPLES_KEEP:?}/$name-$line"
            mv "$work" "$VX_DOC_EXAMPLES_KEEP/$name-$line"
        fi
        rm -rf "$work" "$block"
    done
done
exit $failed
