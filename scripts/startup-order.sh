#!/usr/bin/env bash
# Writes src/app/startup-order.txt: the workstation's own functions that a start runs up to the
# painted main menu, first met first, which the linker lays side by side at the front of the
# program's code (cmake/StartupOrder.cmake). Run it after a change to what the start does; the
# test startup.order says when the list has gone stale.
# It runs the start-up benchmark's workstation (tovmew's own start, ending once the main menu has
# painted) and `tovmew --version` (the command line) under valgrind's callgrind, on a fresh demo
# installation with Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
command -v valgrind >/dev/null || { echo "startup-order.sh needs valgrind (apt-get install valgrind)" >&2; exit 1; }
cmake --build "$build_dir" --target tovmew tovme-bench-startup tovmew-demo >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build_dir/bin/tovmew-demo" "$work/TovmeW" >/dev/null
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
calls() {
  valgrind --tool=callgrind --callgrind-out-file="$1" --dump-instr=no --compress-strings=no \
    --compress-pos=no --demangle=no "${@:2}" >/dev/null 2>&1
}
calls "$work/version" "$build_dir/bin/tovmew" --version
calls "$work/start" "$build_dir/bin/tovme-bench-startup" --child-workstation "$work/TovmeW"
# The program's own functions (callgrind's "'2" marks a recursion), kept where tovmew defines them.
nm --defined-only "$build_dir/bin/tovmew" | awk '$2 ~ /^[tTwW]$/ {print $3}' | sort -u >"$work/defined"
awk '/^ob=/ {own = ($0 ~ /\/(tovmew|tovme-bench-startup)$/)}
     own && /^fn=/ {name = substr($0, 4); sub(/\047[0-9]+$/, "", name); if (!seen[name]++) print name}' \
  "$work/version" "$work/start" |
  awk 'NR == FNR {defined[$0] = 1; next} defined[$0]' "$work/defined" - >src/app/startup-order.txt
echo "src/app/startup-order.txt: $(wc -l <src/app/startup-order.txt) functions"
