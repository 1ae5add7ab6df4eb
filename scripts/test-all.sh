#!/usr/bin/env bash
# Installs what is missing, builds the suite under AddressSanitizer with
# UndefinedBehaviorSanitizer and runs every test there. Ends with the time each phase
# took, so that the cost of a change shows in every run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Parallel jobs for the builds and the test runs: VX_JOBS, or every core.
jobs=${VX_JOBS:-$(nproc)}
export VX_JOBS=$jobs
# ccache: results are shared between checkouts of the same machine (paths inside
# the tree are hashed relative to it); precompiled headers need the sloppiness.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"

# Processor time of the finished child processes so far, in whole seconds (user +
# system), into cpu_now. `times` must run in this shell, not in a subshell.
times_file=$(mktemp)
cpu_now=0
read_cpu() {
  times > "$times_file"
  cpu_now=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%d", t }' "$times_file")
}
phases=()
phase() {
  local name=$1; shift
  local start=$SECONDS cpu
  read_cpu; cpu=$cpu_now
  "$@"
  read_cpu
  phases+=("$(printf '%-22s %5d s wall %6d s cpu' "$name" $((SECONDS - start)) $((cpu_now - cpu)))")
}
report() {
  read_cpu
  echo "== Phase timings ($jobs cores) =="
  printf '%s\n' "${phases[@]}"
  printf '%-22s %5d s wall %6d s cpu\n' "total" "$SECONDS" "$cpu_now"
  rm -f "$times_file"
}
trap report EXIT

phase "install" bash "$root/scripts/setup-deps.sh"

# One build, sanitized: every test runs where AddressSanitizer and
# UndefinedBehaviorSanitizer watch it, and a second, unsanitized build of the same
# sources would double the cost of the command for no test the sanitized one misses.
# The benchmark programs are compiled and linked too, so that they keep building, and
# removed at once: they are not run. Every sanitized program carries the whole suite
# (about 120 MB), so the fuzz targets' corpus replays share one program. Line tables
# (-g1) are all the sanitizer reports need. The build compiles in unity batches, which
# parse the shared headers once per batch. Test cases run in shards of about twenty per
# process: each sanitized process pays a second at start and at its leak check.
phase "configure+build" bash "$root/scripts/build.sh" "$root/build/asan" -DVX_UNITY=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_C_FLAGS_DEBUG="-g1" \
  -DVX_SANITIZE=ON -DVX_TEST_SHARD_SIZE=20 -DVX_FUZZ_ONE_PROGRAM=ON -DVX_BENCH_DISCARD=ON
phase "test" bash -c "cd '$root/build/asan' && ASAN_OPTIONS=detect_leaks=1 \
   UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j$jobs --timeout 900"
