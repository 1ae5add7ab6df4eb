#!/usr/bin/env bash
# Installs what is missing, builds the suite twice (normal, and under AddressSanitizer
# with UndefinedBehaviorSanitizer) and runs every test in both builds. Ends with the
# time each phase took, so that the cost of a change shows in every run.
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

# The normal build carries no debug information (it costs a tenth of each compile
# and more of each link); the sanitizer build keeps line tables (-g1), all its
# reports need. Both compile in unity batches, which parse the shared headers once
# per batch. The sanitizer build runs its test cases in shards of about twenty per
# process: each sanitized process pays a second at start and at its leak check.
phase "configure+build" bash "$root/scripts/build.sh" "$root/build/release" -DVX_UNITY=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g0 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g0 -DNDEBUG"
phase "test" bash -c "cd '$root/build/release' && ctest --output-on-failure -j$jobs --timeout 600"

phase "configure+build asan" bash "$root/scripts/build.sh" "$root/build/asan" -DVX_UNITY=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_C_FLAGS_DEBUG="-g1" \
  -DVX_SANITIZE=ON -DVX_BUILD_BENCH=OFF -DVX_TEST_SHARD_SIZE=20
phase "test asan" bash -c "cd '$root/build/asan' && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j$jobs --timeout 900"
