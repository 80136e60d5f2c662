#!/usr/bin/env bash
# Builds and runs every test: the debug build with warnings as errors, then the
# AddressSanitizer/UndefinedBehaviorSanitizer build of the same tests, then the
# other checks. Every step runs even when an earlier one failed, and the run ends
# with one table of what each step gave, so a failure is found without scrolling.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The web and fuzz steps install their own toolchains (scripts/web.sh, scripts/fuzz.sh).
"$root/scripts/install-deps.sh" game test
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
# The game reads the system's language; the checks expect its English texts.
export LANG=C.UTF-8 LANGUAGE= QUENBY_LANG=
export XDG_DATA_HOME="$(mktemp -d)"
step_logs="$(mktemp -d)"
trap 'rm -rf "$XDG_DATA_HOME" "$step_logs"' EXIT
cd "$root"
jobs="${QUENBY_JOBS:-$(nproc)}"

# A command exiting with this code was skipped; its last output line says why.
readonly SKIPPED=77
step_names=()
step_results=()
step_details=()

# step NAME COMMAND...: runs COMMAND with errexit on, records passed, failed or
# skipped for the summary, and never stops the script. Its test count is read from
# its last ctest closing line or "N passed, N failed" line, where it prints one.
step() {
  local name="$1" log="$step_logs/${#step_names[@]}.log" rc detail
  shift
  echo "== $name =="
  set +e
  (set -e; "$@") 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  set -e
  detail="$(step_count "$log")"
  step_names+=("$name")
  if [ "$rc" -eq 0 ]; then
    step_results+=(passed)
  elif [ "$rc" -eq "$SKIPPED" ]; then
    step_results+=(skipped)
    detail="$(grep -v '^[[:space:]]*$' "$log" | tail -n 1 || true)"
  else
    step_results+=(failed)
    detail="${detail:+$detail; }exit $rc"
  fi
  step_details+=("$detail")
}

# Prints "P passed, F failed" from the last closing line of a log, or nothing.
step_count() {
  local line
  line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1 || true)"
  if [ -n "$line" ]; then
    local failed total
    failed="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")"
    total="$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")"
    echo "$((total - failed)) passed, $failed failed"
    return
  fi
  grep -Eo '^([A-Za-z-]+: )?[0-9]+ passed, [0-9]+ failed(, [0-9]+ skipped)?$' "$1" | tail -n 1 | sed -E 's/^[A-Za-z-]+: //' || true
}

summary() {
  local i passed=0 failed=0 skipped=0 p f
  echo "== summary =="
  for i in "${!step_names[@]}"; do
    printf '  %-12s %-8s %s\n' "${step_names[$i]}" "${step_results[$i]}" "${step_details[$i]}"
    case "${step_results[$i]}" in
      skipped) skipped=$((skipped + 1)) ;;
      *)
        if [[ "${step_details[$i]}" =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
          p="${BASH_REMATCH[1]}" f="${BASH_REMATCH[2]}"
          # A step whose tests all passed can still fail (a build after them, a report at exit).
          if [ "${step_results[$i]}" = failed ] && [ "$f" -eq 0 ]; then f=1; fi
        elif [ "${step_results[$i]}" = passed ]; then
          p=1 f=0
        else
          p=0 f=1
        fi
        passed=$((passed + p)) failed=$((failed + f))
        ;;
    esac
  done
  echo "total: $passed passed, $failed failed, $skipped skipped"
  [ "$failed" -eq 0 ]
}

build_and_test() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

step debug build_and_test debug
step asan build_and_test asan
step scripts bash tests/scripts/run.sh
step web env QUENBY_DESKTOP="$root/build/debug/quenby" bash scripts/web.sh test
step web-webkit env QUENBY_DESKTOP="$root/build/debug/quenby" bash scripts/web.sh test webkit
step web-firefox env QUENBY_DESKTOP="$root/build/debug/quenby" bash scripts/web.sh test firefox
step format bash scripts/check-format.sh
step fuzz bash scripts/fuzz.sh
# The autoplayer plays the first, the middle and the last level (debug build): each must
# be cleared without a continue, beaten nowhere by standing still, and replay in the game.
step autoplay build/debug/quenby-autoplay --level first,middle,last --check --verify --quiet --jobs "$jobs"
# Further checks go here, one line each: step NAME COMMAND...

summary
