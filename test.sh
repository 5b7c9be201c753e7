#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/ensure-packages.sh

# Line tables are all a sanitizer report or a backtrace needs; full debug
# information makes every compile and link slower. A unity build compiles
# each library's and test program's files in batches of eight, so that Qt's
# and GoogleTest's headers are parsed once per batch, not once per file.
# Every setting this script relies on is given here, not taken from the
# build folder's cache, which keeps whatever an earlier configure set: the
# tests built at all, and the grouping of suites into ctest entries
# (CORVANTH_TESTS_PER_ENTRY), which the entry names of tests/entry-costs.txt
# were recorded with.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCORVANTH_SANITIZE=ON \
  -DCORVANTH_TESTS=ON -DCORVANTH_TESTS_PER_ENTRY=200 -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null
cmake --build build-test
# The build leaves hundreds of megabytes to be written out; written now,
# not by the system while the tests run and flush files of their own.
sync

export QT_QPA_PLATFORM=offscreen
# AddressSanitizer keeps freed memory aside (its quarantine) to catch a use
# after the free; by default 256 MB of it in every test process, so that
# each new allocation comes from fresh pages and every program the tests
# start is forked from a large process. 32 MB still catches a use soon after
# the free and halves the time of the heaviest tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32"
# The tests make and delete many thousands of small files and folders in
# their temporary folders; in memory that costs a fraction of what it costs
# on disk. So the temporary folder is on /dev/shm when that is a memory file
# system with room to spare (the suite needs well under 1 GB at once) on
# which programs may run (the tests start stand-ins they copied there).
# Otherwise the default temporary folder is used.
shm_free_kb=$(df --output=avail -k /dev/shm 2>/dev/null | tail -1 || echo 0)
if [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] && [ "${shm_free_kb:-0}" -gt 4000000 ] \
   && tmp=$(mktemp -d /dev/shm/corvanth-tests.XXXXXX 2>/dev/null); then
  trap 'rm -rf "$tmp"' EXIT
  printf '#!/bin/sh\nexit 0\n' > "$tmp/exec-check" && chmod +x "$tmp/exec-check"
  if "$tmp/exec-check" 2>/dev/null; then
    export TMPDIR="$tmp"
  fi
  rm -f "$tmp/exec-check"
fi
cd build-test
# ctest starts the entries that took longest last time first, from its own
# record of their times; a new build folder has none, and would start them
# in the order they are listed, the longest among the last. It starts from
# the times of a full run instead (tests/entry-costs.txt; an entry renamed
# since then counts as short).
if [ ! -s Testing/Temporary/CTestCostData.txt ]; then
  mkdir -p Testing/Temporary
  cp ../tests/entry-costs.txt Testing/Temporary/CTestCostData.txt
fi
# The tests spend their time on what a virtual machine's host does for all
# processors at once (page faults, process starts, address-space switches):
# on the 8-processor machines the suite runs on, six entries at a time end
# sooner than eight. CORVANTH_TEST_JOBS sets another number.
jobs=${CORVANTH_TEST_JOBS:-$(( ($(nproc) * 3 + 3) / 4 ))}
if ctest --output-on-failure -j"$jobs" 2>&1 | tee ctest.log; then
  exit 0
fi
# Now and then LeakSanitizer's own tracer crashes at a test program's exit
# under load ("Tracer caught signal"): a fault of the sanitizer runtime, not
# a leak and not a failed test. When every failure is of that kind, the
# failed tests run once more; any other failure stands.
failed=$(wc -l < Testing/Temporary/LastTestsFailed.log)
tracer=$(grep -c "LeakSanitizer has encountered a fatal error" ctest.log || true)
if [ "$failed" -gt 0 ] && [ "$tracer" -ge "$failed" ]; then
  echo "Only LeakSanitizer tracer crashes: running the $failed failed test(s) once more."
  ctest --output-on-failure --rerun-failed
else
  exit 1
fi
