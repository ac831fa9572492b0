#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo installation with its simulated camcorder,
# and starts the workstation on it. Without a display, the workstation runs on a virtual display
# with a small window manager (title bars: windows can be moved and closed) that only this
# machine can reach through VNC.
#
#   scripts/run.sh [--mode Normal|Create|EditorFull] [--language ja|en] [--panel]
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

display=:${TOVMEW_DISPLAY:-77}
# Without a desktop session there is no runtime folder; Qt wants one (and says so otherwise).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d -t tovmew-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
fi
port=${TOVMEW_VNC_PORT:-5900}
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT
trap 'exit 130' INT TERM HUP
if xdpyinfo -display "$display" >/dev/null 2>&1; then
  echo "The display $display is in use already; choose another number with TOVMEW_DISPLAY." >&2
  exit 1
fi
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
# Wait until the display answers (at most ten seconds) instead of guessing how long it takes.
for _ in $(seq 100); do
  if xdpyinfo -display "$display" >/dev/null 2>&1; then break; fi
  if ! kill -0 "${pids[0]}" 2>/dev/null; then
    echo "The virtual display $display did not start (try another number with TOVMEW_DISPLAY)." >&2
    exit 1
  fi
  sleep 0.1
done
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
  echo "The virtual display $display does not answer." >&2
  exit 1
fi
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
x11vnc -display "$display" -localhost -forever -shared -nopw -quiet -rfbport "$port" >/dev/null 2>&1 &
pids+=($!)
echo
echo "No display here: the workstation runs on the virtual display $display."
echo "Connect a VNC viewer on this machine to localhost:$port"
echo "(from elsewhere: ssh -L $port:localhost:$port this-machine)."
# In the background and waited for, so that an interrupt ends the display and VNC at once.
DISPLAY=$display "$build_dir/bin/tovmew" --root "$root" "$@" &
pids+=($!)
status=0
wait "${pids[-1]}" || status=$?
exit "$status"
