#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo installation with its simulated camcorder,
# and starts the workstation on it. Without a display, the workstation runs on a virtual display
# that only this machine can reach through VNC. Options go on to the workstation: for example
# `scripts/run.sh --panel` opens the simulated camcorder's control panel at start (F12 opens it later).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build_dir=${BUILD_DIR:-build}
root=${TOVMEW_ROOT:-$PWD/demo-installation}
"$build_dir/bin/tovmew-demo" "$root"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build_dir/bin/tovmew" --root "$root" "$@"
fi

display=:${TOVMEW_DISPLAY:-77}
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; kill ${vnc_pid:-} 2>/dev/null' EXIT
sleep 1
x11vnc -display "$display" -localhost -forever -shared -nopw -quiet -rfbport "${TOVMEW_VNC_PORT:-5900}" &
vnc_pid=$!
echo "No display here: the workstation runs on the virtual display $display."
echo "Connect a VNC viewer on this machine to localhost:${TOVMEW_VNC_PORT:-5900}"
echo "(from elsewhere: ssh -L ${TOVMEW_VNC_PORT:-5900}:localhost:${TOVMEW_VNC_PORT:-5900} this-machine)."
DISPLAY=$display "$build_dir/bin/tovmew" --root "$root" "$@"
