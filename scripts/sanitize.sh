#!/usr/bin/env bash
# Builds the core, the command line and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang 14) into ${SANITIZE_BUILD_DIR:-build-asan} and runs the tests.
# Any finding fails: a test whose program reported one, or a report left by a program a test
# started (the command line's tests run tovmew-cli as a process and may not look at how it died).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${SANITIZE_BUILD_DIR:-build-asan}

# -O1 with line tables only: a quarter of the compile time of -O2 -g, and stack traces still
# name file and line. Assertions stay on.
cmake -S . -B "$build_dir" \
  -DCMAKE_CXX_COMPILER="${SANITIZE_CXX:-clang++-14}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DTOVME_SANITIZE=ON -DTOVME_BUILD_GUI=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

logs=$(realpath "$build_dir")/sanitizer-reports
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:log_path=$logs/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan"
export LSAN_OPTIONS="print_suppressions=0"
# Stack traces with names and lines: clang-14 brings llvm-14's symbolizer.
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-14/bin/llvm-symbolizer}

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
