# The virtual display and VNC server of a run on a machine without a display, locked to the user
# who starts them. Sourced by scripts/run.sh and by its test, so both start them the same way:
#
#   headless_start [display-number] [vnc-port]   # then: DISPLAY=$headless_display XAUTHORITY=$headless_xauthority ...
#   headless_stop_on_exit                        # Ctrl-C, TERM, HUP and the script's end stop it all
#   headless_describe                            # prints what a technician needs to connect
#   headless_run command [argument...]           # runs the workstation on it, returns its status
#
# Xvfb admits only clients that present the cookie of an X authority file, and x11vnc only viewers
# that know a one-time password; both secrets live in a private folder (mode 0700) that is removed
# when the run ends. x11vnc listens on 127.0.0.1 only, on the port it finds free.
#
# After headless_start:
#   headless_dir          the private folder
#   headless_display      ":N", the display Xvfb serves (the number given, or the first free one)
#   headless_xauthority   the X authority file holding the display's cookie
#   headless_vnc_port     the port x11vnc reported listening on
#   headless_vnc_password the one-time VNC password (at most 8 characters: all VNC looks at)
#   headless_vnc_passwd   the same password, stored by x11vnc -storepasswd for -rfbauth and viewers
#   headless_vnc_pid      x11vnc
#   headless_pids         Xvfb, Openbox and x11vnc (and the workstation, once headless_run runs it)
# On failure it prints why on stderr, stops what it started and returns non-zero.

headless_pids=()
headless_dir=

# How long the display and VNC server get to come up (tenths of a second).
headless_wait_tenths=100

# Prints why (when the step that failed has not said so itself) and stops what was started.
headless_fail() {
  if [ -n "${1:-}" ]; then echo "$1" >&2; fi
  headless_stop
  return 1
}

# Stops the processes, waits for their end (Xvfb removes its lock files then), and removes the
# private folder with the cookie and password in it.
headless_stop() {
  local pid
  for pid in "${headless_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${headless_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  headless_pids=()
  if [ -n "$headless_dir" ]; then rm -rf -- "$headless_dir"; fi
  headless_dir=
}

headless_stop_on_exit() {
  trap headless_stop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
}

# A private folder under the user's runtime folder (or the temporary folder without one).
headless_make_dir() {
  local parent=${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}}
  headless_dir=$(mktemp -d "$parent/tovmew-headless.XXXXXXXX") || return 1
  chmod 0700 "$headless_dir"
}

# A cookie for whichever display number Xvfb ends up with: the entry's family is "any address"
# (ffff) and its display number is empty. Given on standard input, never on a command line that
# every user can read through ps.
headless_make_cookie() {
  headless_xauthority=$headless_dir/Xauthority
  local cookie
  cookie=$(mcookie) || return 1
  (
    umask 077
    : >"$headless_xauthority"
    # 0012 bytes "MIT-MAGIC-COOKIE-1", then the 0010 bytes of the cookie.
    printf 'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$cookie" |
      xauth -q -f "$headless_xauthority" nmerge -
  )
}

# Eight random letters and digits (no look-alikes), stored the way x11vnc -rfbauth reads them;
# x11vnc reads the password from standard input, so it never shows in a process list.
headless_make_password() {
  headless_vnc_passwd=$headless_dir/vncpasswd
  headless_vnc_password=$(LC_ALL=C tr -dc 'A-HJ-NP-Za-km-z2-9' </dev/urandom | head -c 8) || true
  [ ${#headless_vnc_password} -eq 8 ] || return 1
  (
    umask 077
    printf '%s\n%s\ny\n' "$headless_vnc_password" "$headless_vnc_password" |
      x11vnc -storepasswd "$headless_vnc_passwd" >/dev/null 2>&1
  ) && [ -s "$headless_vnc_passwd" ]
}

# Starts Xvfb and waits until it says (through -displayfd) which display it serves: it writes the
# number once it accepts clients, and the pipe ends at once if it gives up.
headless_start_display() {
  local wanted=$1 fifo=$headless_dir/display-number number=
  mkfifo -m 0600 "$fifo" || return 1
  local where=()
  if [ -n "$wanted" ]; then where=(":$wanted"); fi
  Xvfb "${where[@]}" -displayfd 3 -auth "$headless_xauthority" -screen 0 1280x900x24 -nolisten tcp \
    3>"$fifo" >/dev/null 2>&1 &
  headless_pids+=($!)
  read -r -t $((headless_wait_tenths / 10)) number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    if [ -n "$wanted" ]; then
      echo "The virtual display :$wanted did not start (it may be in use: choose another number with TOVMEW_DISPLAY)." >&2
    else
      echo "The virtual display did not start." >&2
    fi
    return 1
  fi
  headless_display=:$number
}

# Starts Openbox and waits until it manages windows. A window mapped while it is still starting can
# be missed for good (the workstation's splash, or its main menu, would never show); Openbox runs
# its --startup command once it has taken the windows already on the display, so that command's
# line on a pipe is the moment. Openbox holds the pipe open too: if it ends first, the read ends.
headless_start_window_manager() {
  local fifo=$headless_dir/window-manager ready=
  mkfifo -m 0600 "$fifo" || return 1
  DISPLAY=$headless_display XAUTHORITY=$headless_xauthority TOVMEW_WM_READY=$fifo \
    openbox --startup "sh -c 'echo ready >\"\$TOVMEW_WM_READY\"'" 3>"$fifo" >/dev/null 2>&1 &
  headless_pids+=($!)
  read -r -t $((headless_wait_tenths / 10)) ready <"$fifo" || true
  rm -f "$fifo"
  if [ "$ready" != ready ]; then
    echo "The window manager (Openbox) did not start on the virtual display $headless_display." >&2
    return 1
  fi
}

# Starts x11vnc and waits until it reports the port it listens on. Without a wanted port it probes
# for a free one from 5900 on; IPv6 is off, so it never settles for [::1] while another user holds
# 127.0.0.1 on the same port.
headless_start_vnc() {
  local wanted=$1 out=$headless_dir/vnc.out log=$headless_dir/vnc.log
  local where=(-autoport 5900)
  if [ -n "$wanted" ]; then where=(-rfbport "$wanted"); fi
  (umask 077 && : >"$out" && : >"$log") || return 1
  XAUTHORITY=$headless_xauthority x11vnc -display "$headless_display" -localhost -noipv6 \
    -rfbauth "$headless_vnc_passwd" -forever -shared "${where[@]}" >"$out" 2>"$log" &
  local pid=$!
  headless_pids+=("$pid")
  headless_vnc_pid=$pid
  local tenth port=
  for ((tenth = 0; tenth < headless_wait_tenths; tenth++)); do
    port=$(sed -n 's/^PORT=\([0-9][0-9]*\)$/\1/p' "$out")
    if [ -n "$port" ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ -z "$port" ]; then
    port=$(sed -n 's/^PORT=\([0-9][0-9]*\)$/\1/p' "$out")
  fi
  if [ -z "$port" ]; then
    if [ -n "$wanted" ]; then
      echo "The VNC server cannot listen on localhost:$wanted (is it in use? choose another port with TOVMEW_VNC_PORT, or leave it unset to take a free one)." >&2
    else
      echo "The VNC server cannot listen on any port of localhost." >&2
    fi
    return 1
  fi
  headless_vnc_port=$port
}

# headless_start [display-number] [vnc-port]: either left empty is chosen free.
headless_start() {
  local wanted_display=${1:-} wanted_port=${2:-}
  headless_pids=()
  headless_dir=
  headless_make_dir || { headless_fail "Cannot make a private folder for the virtual display."; return 1; }
  headless_make_cookie || { headless_fail "Cannot make the virtual display's X authority cookie."; return 1; }
  headless_make_password || { headless_fail "Cannot make the one-time VNC password."; return 1; }
  headless_start_display "$wanted_display" || { headless_fail; return 1; }
  headless_start_window_manager || { headless_fail; return 1; }
  headless_start_vnc "$wanted_port" || { headless_fail; return 1; }
}

# Runs the command on the display (in the background and waited for, so that an interrupt reaches
# the script at once) and returns its exit status. Without a desktop session there is no runtime
# folder; Qt wants one (and says so otherwise), so the private folder serves.
headless_run() {
  DISPLAY=$headless_display XAUTHORITY=$headless_xauthority XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$headless_dir} \
    "$@" &
  headless_pids+=($!)
  local status=0
  wait "$!" || status=$?
  return "$status"
}

headless_describe() {
  local port=$headless_vnc_port passwd=$headless_vnc_passwd
  echo "No display here: the workstation runs on the virtual display $headless_display, which only you can open."
  echo "Connect a VNC viewer on this machine to localhost, port $port (localhost::$port),"
  echo "with the one-time password $headless_vnc_password; viewers that read a password file take"
  echo "$passwd (e.g. vncviewer -passwd $passwd localhost::$port)."
  echo "From elsewhere: ssh -L $port:localhost:$port this-machine, then the same."
  echo "The password and the display's key are removed when the workstation closes."
}
