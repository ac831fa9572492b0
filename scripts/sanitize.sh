#!/usr/bin/env bash
# Builds the core, the command line and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang 14) into ${SANITIZE_BUILD_DIR:-build-asan} and runs the tests.
# Any finding fails: a test whose program reported one, or a report left by a program a test
# started (the command line's tests run tovmew-cli as a process and may not look at how it died).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${SANITIZE_BUILD_DIR:-build-asan}

# -O1 with line tables only: objects half the size of -O2 -g, quicker to link and cache, and
# stack traces still name file and line. Assertions stay on (no NDEBUG). No GUI.
cmake -S . -B "$build_dir" \
  -DCMAKE_CXX_COMPILER="${SANITIZE_CXX:-clang++-14}" -DCMAKE_C_COMPILER="${SANITIZE_CC:-clang-14}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DTOVME_SANITIZE=ON -DTOVME_BUILD_GUI=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

logs=$(realpath "$build_dir")/sanitizer-reports
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:log_path=$logs/report"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/report"
export LSAN_OPTIONS="print_suppressions=0"
# Stack traces with names and lines: clang-14 brings llvm-14's symbolizer.
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-14/bin/llvm-symbolizer}

# Temporary files in memory when the machine has room there: many tests make a demo installation,
# whose databases and saves wait for the disk (fsync) far longer than they compute, and that wait
# finds nothing a sanitizer looks for.
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(df --output=avail -k /dev/shm | tail -1)" -gt 2000000 ]; then
  TMPDIR=$(mktemp -d /dev/shm/tovme-sanitize.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

status=0
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" || status=$?

if compgen -G "$logs/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  for report in "$logs"/*; do
    echo "== $report" >&2
    cat "$report" >&2
  done
  exit 1
fi
exit "$status"
