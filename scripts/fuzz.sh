#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan/UBSan) and fuzzes each reader of outside input
# for SECONDS seconds (default 10; the data fuzzer twice that: a minute for the five).
# Every run starts by replaying the committed corpus in fuzz/corpus/<Fuzzer>/, which
# holds each crash ever
# found as a regression case, so a returning fault fails at once.
#
#   scripts/fuzz.sh            # the test command's bounded run
#   scripts/fuzz.sh 3600       # an hour each
#   scripts/fuzz.sh 600 FuzzData   # one fuzzer
#
# New inputs that reach new code go to a temporary folder, not the repository; a crash
# leaves its input as build/fuzz/crashes/<Fuzzer>/crash-* and the script fails. To keep
# a crash as a regression case once fixed, copy that file into fuzz/corpus/<Fuzzer>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
shift || true
cd "$root"
"$root/scripts/install-deps.sh" game fuzz
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The preference and data fuzzers write files for every input; in memory they run 30
# times faster than on a disk that honours fsync. Everything they make goes in one folder
# of this run, removed at its end, however a fuzzer ended.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tmp"
export TMPDIR="$scratch/tmp"
jobs="${QUENBY_JOBS:-$(nproc)}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

fuzzers=("$@")
if [ ${#fuzzers[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do fuzzers+=("$(basename "$src" .cpp)"); done
fi
passed=0
failed=0
for name in "${fuzzers[@]}"; do
  crashes="build/fuzz/crashes/$name"
  mkdir -p "$crashes" "$scratch/$name"
  # The data check reaches the most code, through every reader of the data: it gets twice
  # the time of the others.
  budget="$seconds"
  if [ "$name" = FuzzData ]; then budget=$((seconds * 2)); fi
  echo "== $name: ${budget}s =="
  # -timeout: an input that takes a second is a frame that runs away; -rss_limit_mb: one
  # that needs gigabytes is an allocation that does.
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/$name" -max_total_time="$budget" -timeout=2 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$scratch/$name" "fuzz/corpus/$name" >"$scratch/$name.log" 2>&1; then
    passed=$((passed + 1))
    runs="$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$scratch/$name.log" | grep -Eo '[0-9]+$' || echo '?')"
    echo "$name: $runs executions, no crash"
  else
    failed=$((failed + 1))
    tail -n 60 "$scratch/$name.log"
    echo "$name: FAILED; the input is in $crashes/"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
