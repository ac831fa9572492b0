#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo installation with its simulated camcorder,
# and starts the workstation on it. Without a display, the workstation runs on a virtual display
# with a small window manager (title bars: windows can be moved and closed) that only the user
# who started it can open, and reach through VNC on this machine with a one-time password
# (scripts/lib/headless-session.sh). TOVMEW_DISPLAY and TOVMEW_VNC_PORT choose the display number
# and the port; unset, free ones are taken.
#
#   scripts/run.sh [--mode Normal|Create|EditorFull] [--language ja|en] [--panel] [--records]
#
# Every argument is handed to tovmew (tovmew --help lists them); --panel opens the simulated
# camcorder's control panel at start (F12 opens it later).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${BUILD_DIR:-build}
log=$(mktemp -t tovmew-build.XXXXXX)
echo "Building into $build_dir (the compiler's output goes to $log) ..."
if ! scripts/build.sh >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "The build failed; its whole output is in $log." >&2
  exit 1
fi
rm -f "$log"
root=${TOVMEW_ROOT:-$PWD/demo-installation}
"$build_dir/bin/tovmew-demo" "$root" >/dev/null

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build_dir/bin/tovmew" --root "$root" "$@"
fi

. scripts/lib/headless-session.sh
headless_stop_on_exit
headless_start "${TOVMEW_DISPLAY:-}" "${TOVMEW_VNC_PORT:-}"
echo
headless_describe
status=0
headless_run "$build_dir/bin/tovmew" --root "$root" "$@" || status=$?
exit "$status"
