#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz/ when needed and runs each for SECONDS on a scratch copy of its seed corpus:
#
#   fuzz/run.sh [target...] SECONDS        targets: fuzz/*_fuzz.cpp without _fuzz (all by default)
#
# Prints per target the CPU time, executions, coverage (cov/ft), corpus size and findings; exits
# non-zero when a target crashed, leaked or timed out. Environment: FUZZ_BUILD (build folder),
# FUZZ_WORK (keeps grown corpora and findings there; default: a new temporary folder),
# FUZZ_TIMEOUT (seconds per input, default 10), FUZZ_FLAGS (more libFuzzer flags), FUZZ_CPU=1
# (SECONDS counts the target's CPU time, not the time on the clock: on a busy machine a niced
# target gets only part of a core).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${FUZZ_BUILD:-$root/build-fuzz}

if [ $# -lt 1 ] || ! [[ ${!#} =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [target...] SECONDS" >&2
  exit 2
fi
seconds=${!#}
targets=("${@:1:$#-1}")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$here"/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
  done
fi
for target in "${targets[@]}"; do
  [ -f "$here/${target}_fuzz.cpp" ] || { echo "no fuzz target '$target'" >&2; exit 2; }
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTOVME_FUZZ=ON -DTOVME_BUILD_GUI=OFF -DTOVME_BUILD_TESTS=OFF >/dev/null
fi
# One build at a time: runs started side by side share the build folder.
flock "$build/.fuzz-build.lock" nice -n 19 cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}" \
  >"$build/fuzz-build-$$.log" 2>&1 || { cat "$build/fuzz-build-$$.log"; exit 1; }
rm -f "$build/fuzz-build-$$.log"

work=${FUZZ_WORK:-$(mktemp -d /tmp/tovme-fuzz.XXXXXX)}
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
printf '%-12s %9s %11s %7s %7s %7s  %s\n' target cpu-s execs cov ft corpus findings
for target in "${targets[@]}"; do
  corpus=$work/corpus/$target
  findings=$work/findings/$target
  mkdir -p "$corpus" "$findings"
  touch "$work/.start-$target"  # findings of earlier runs in FUZZ_WORK are not counted again
  cp -n "$here/corpus/$target"/* "$corpus"/ 2>/dev/null || true
  flags=(-max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048
         -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "$here/corpus/$target.dict" ] && flags+=(-dict="$here/corpus/$target.dict")
  log=$work/$target.log
  # shellcheck disable=SC2086
  set +e
  if [ -n "${FUZZ_CPU:-}" ]; then
    flags[0]=-max_total_time=0
  fi
  /usr/bin/time -o "$work/$target.time" -f "%U %S" \
    nice -n 19 "$build/bin/fuzz_$target" "${flags[@]}" ${FUZZ_FLAGS:-} "$corpus" >"$log" 2>&1 &
  timer=$!
  interrupted=
  if [ -n "${FUZZ_CPU:-}" ]; then
    # Interrupted (libFuzzer then prints its statistics) once its CPU time, and that of the
    # children it waited for, reaches SECONDS.
    sleep 1
    fuzzer=$(pgrep -P "$timer" || true)
    ticks=$(getconf CLK_TCK)
    while [ -n "$fuzzer" ] && kill -0 "$fuzzer" 2>/dev/null; do
      used=$(awk -v t="$ticks" '{ sub(/^.*\) /, ""); print int(($12 + $13 + $14 + $15) / t) }' \
        "/proc/$fuzzer/stat" 2>/dev/null || echo 0)
      if [ "$used" -ge "$seconds" ]; then kill -INT "$fuzzer"; interrupted=1; break; fi
      sleep 5
    done
  fi
  wait "$timer"
  code=$?
  # libFuzzer's exit code after an interrupt.
  if [ -n "$interrupted" ] && [ "$code" -eq 72 ]; then code=0; fi
  set -e
  cpu=$(awk 'END { printf "%.0f", $1 + $2 }' "$work/$target.time")
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  size=$(find "$corpus" -type f | wc -l)
  found=$(find "$findings" -type f -newer "$work/.start-$target" | wc -l)
  result="none"
  if [ "$code" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    result="exit $code, $found in $findings (log $log)"
  fi
  printf '%-12s %9s %11s %7s %7s %7s  %s\n' "$target" "$cpu" "${execs:-?}" "${cov:-?}" "${ft:-?}" \
    "$size" "$result"
done
echo "work folder: $work"
exit $status
