#!/usr/bin/env bash
# The headless run's virtual display and VNC server, started by the same code as scripts/run.sh,
# admit the user who started them and nobody else: another local user can neither open the
# display nor view it through VNC without the one-time password, while the owner can. The private
# folder with the secrets goes away when the run ends, however it ends.
#
# Acting as a second local user needs root (the test runs as the account "nobody", or a
# throwaway one where that is missing); without root the test is skipped (exit 77) and says why.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
library=$source_dir/scripts/lib/headless-session.sh
. "$library"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: acting as a second local user needs root; this test runs as uid $(id -u)."
  exit 77
fi
for tool in Xvfb x11vnc xauth mcookie xdpyinfo openbox vncsnapshot setpriv ss; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (scripts/setup.sh installs it)."; exit 1; }
done

work=$(mktemp -d -t headless-session-test.XXXXXX)
chmod 0755 "$work"
throwaway=
cleanup() {
  headless_stop
  rm -rf -- "$work"
  if [ -n "$throwaway" ]; then userdel "$throwaway" 2>/dev/null || true; fi
}
trap cleanup EXIT

if getent passwd nobody >/dev/null; then
  other=nobody
else
  throwaway=tovmew-test-$$
  if ! useradd --system --no-create-home --shell /usr/sbin/nologin "$throwaway" 2>/dev/null; then
    throwaway=
    echo "SKIPPED: there is no account \"nobody\" and useradd cannot make a throwaway one."
    exit 77
  fi
  other=$throwaway
fi
other_uid=$(id -u "$other")
other_gid=$(id -g "$other")

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAILED: $1"; }
# expect_ok|expect_refused "what is checked" command...
expect_ok() { local what=$1; shift; if "$@" >"$work/last.out" 2>&1; then pass; else fail "$what"; cat "$work/last.out"; fi; }
expect_refused() { local what=$1; shift; if "$@" >"$work/last.out" 2>&1; then fail "$what"; else pass; fi; }
expect_equal() { if [ "$2" == "$3" ]; then pass; else fail "$1: expected [$3], got [$2]"; fi; }

as_other() {
  (cd / && setpriv --reuid="$other_uid" --regid="$other_gid" --clear-groups \
    env -i PATH=/usr/bin:/bin HOME=/nonexistent "$@")
}
open_display() { # display [xauthority]
  env DISPLAY="$1" XAUTHORITY="${2:-/nonexistent}" xdpyinfo
}
view() { # port [password-file]
  if [ -n "${2:-}" ]; then
    vncsnapshot -quiet -passwd "$2" "127.0.0.1::$1" "$work/view/$RANDOM.jpg" </dev/null
  else
    vncsnapshot -quiet "127.0.0.1::$1" "$work/view/$RANDOM.jpg" </dev/null
  fi
}
mode_of() { stat -c '%a %U' "$1"; }

# A place the other user may write its snapshots to and read copies of the secrets from.
mkdir -m 1777 "$work/view"
mkdir -m 0755 "$work/given"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"

if ! headless_start; then
  echo "FAILED: the display and VNC server did not start."
  exit 1
fi
display=$headless_display
port=$headless_vnc_port

# The secrets are the owner's alone.
expect_equal "the private folder's rights" "$(mode_of "$headless_dir")" "700 root"
expect_equal "the X authority file's rights" "$(mode_of "$headless_xauthority")" "600 root"
expect_equal "the VNC password file's rights" "$(mode_of "$headless_vnc_passwd")" "600 root"
expect_equal "the private folder's place" "$(dirname "$headless_dir")" "$XDG_RUNTIME_DIR"
expect_equal "the password's length" "${#headless_vnc_password}" "8"
expect_refused "the other user reads the X authority file" as_other cat "$headless_xauthority"
expect_refused "the other user reads the VNC password file" as_other cat "$headless_vnc_passwd"

# x11vnc listens on 127.0.0.1 at the port it reported, and nowhere else.
expect_equal "the listening addresses" \
  "$(ss -Hltnp | grep "pid=$headless_vnc_pid," | awk '{print $4}' | sort | tr '\n' ' ')" "127.0.0.1:$port "

# The display: the cookie opens it, nothing else does; for the owner as for the other user.
expect_ok "the owner opens the display with the cookie" open_display "$display" "$headless_xauthority"
expect_refused "the owner opens the display without the cookie" open_display "$display"
expect_refused "the other user opens the display" as_other xdpyinfo -display "$display"
expect_refused "the other user opens the display naming the owner's file" \
  as_other env XAUTHORITY="$headless_xauthority" xdpyinfo -display "$display"
# ... and it is the cookie that keeps the other user out: given a copy, the other user gets in.
install -m 0644 "$headless_xauthority" "$work/given/Xauthority"
expect_ok "the other user opens the display with a copy of the cookie" \
  as_other env XAUTHORITY="$work/given/Xauthority" xdpyinfo -display "$display"

# VNC: the password opens it, nothing else does.
printf 'wrongpw1\nwrongpw1\ny\n' | x11vnc -storepasswd "$work/given/wrong" >/dev/null 2>&1
chmod 0644 "$work/given/wrong"
install -m 0644 "$headless_vnc_passwd" "$work/given/vncpasswd"
expect_ok "the owner views with the password" view "$port" "$headless_vnc_passwd"
expect_ok "the other user views with a copy of the password" as_other bash -c "$(declare -f view); work=$work; view $port $work/given/vncpasswd"
expect_refused "the owner views without the password" view "$port"
expect_refused "the other user views without the password" as_other bash -c "$(declare -f view); work=$work; view $port"
expect_refused "the other user views with a wrong password" as_other bash -c "$(declare -f view); work=$work; view $port $work/given/wrong"

# What the script prints to connect.
expect_equal "the connect text" "$(headless_describe)" \
"No display here: the workstation runs on the virtual display $display, which only you can open.
Connect a VNC viewer on this machine to localhost, port $port (localhost::$port),
with the one-time password $headless_vnc_password; viewers that read a password file take
$headless_vnc_passwd (e.g. vncviewer -passwd $headless_vnc_passwd localhost::$port).
From elsewhere: ssh -L $port:localhost:$port this-machine, then the same.
The password and the display's key are removed when the workstation closes."

# A display number or port in use (here: this run's own) is refused with a clear message, and the
# failed start leaves neither processes nor a private folder behind.
second_start() { # display port: starts in a subshell; prints the error text
  mkdir -m 0700 "$work/second"
  (XDG_RUNTIME_DIR=$work/second headless_start "$1" "$2" && headless_describe) 2>&1
  echo "status $? leftovers $(ls -A "$work/second" | wc -l)"
  rm -rf -- "$work/second"
}
expect_equal "a port in use" "$(second_start "" "$port")" \
"The VNC server cannot listen on localhost:$port (is it in use? choose another port with TOVMEW_VNC_PORT, or leave it unset to take a free one).
status 1 leftovers 0"
expect_equal "a display in use" "$(second_start "${display#:}" "")" \
"The virtual display $display did not start (it may be in use: choose another number with TOVMEW_DISPLAY).
status 1 leftovers 0"

# The window manager's start returns once it manages windows: a window mapped at that moment is
# framed. (Openbox, still starting, misses a window mapped then for good: the workstation's splash
# and main menu never showed.) And an Openbox that does not come up is said so, nothing left over.
framed_at_once() { # prints the parent of a window mapped right after the window manager started
  mkdir -m 0700 "$work/wm"
  (
    XDG_RUNTIME_DIR=$work/wm
    headless_pids=()
    { headless_make_dir && headless_make_cookie && headless_start_display "" && headless_start_window_manager; } ||
      { headless_stop; exit 1; }
    export DISPLAY=$headless_display XAUTHORITY=$headless_xauthority
    xmessage -name tovmew-probe probe >/dev/null 2>&1 &
    headless_pids+=($!)
    root=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
    # Openbox frames it some moments later; waited for, not timed.
    for ((tenth = 0; tenth < 100; tenth++)); do
      parent=$(xwininfo -name tovmew-probe -children 2>/dev/null | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
      if [ -n "$parent" ] && [ "$parent" != "$root" ]; then break; fi
      sleep 0.1
    done
    if [ "$parent" == "$root" ]; then echo root; else echo "${parent:+frame}"; fi
    headless_stop
  ) 2>&1
  echo "leftovers $(ls -A "$work/wm" | wc -l)"
  rm -rf -- "$work/wm"
}
expect_equal "a window mapped as the window manager's start returns" "$(framed_at_once)" "frame
leftovers 0"
mkdir -m 0755 "$work/fake"
printf '#!/bin/sh\nexit 1\n' >"$work/fake/openbox"
chmod 0755 "$work/fake/openbox"
expect_equal "an Openbox that ends at once" "$(PATH=$work/fake:$PATH framed_at_once | sed 's/display :[0-9]*/display :N/')" \
"The window manager (Openbox) did not start on the virtual display :N.
leftovers 0"

headless_stop
expect_refused "the display after the end" open_display "$display" "$work/given/Xauthority"

# The end of a run, as scripts/run.sh has it: Ctrl-C, TERM, or the workstation closing. The
# stand-in workstation opens the display and then waits for a line on a pipe ("close").
run_session() { # ending: int|term|close
  local ending=$1 report=$work/report close=$work/close
  rm -f "$report" "$close"
  mkfifo "$report" "$close"
  # The run gets its own process group, and Ctrl-C as from a terminal even where this test was
  # started with it ignored (a background job of a shell).
  set -m
  env --default-signal=INT bash -c '
    set -euo pipefail
    . "$1"
    headless_stop_on_exit
    headless_start
    echo "dir $headless_dir"
    echo "pids ${headless_pids[*]}"
    status=0
    headless_run sh -c "xdpyinfo >/dev/null && echo opened; read line <\"\$0\"" "$2" || status=$?
    exit "$status"
  ' session "$library" "$close" >"$report" &
  local session=$!
  set +m
  local dir= pids= opened=
  {
    read -r -t 30 _ dir
    read -r -t 30 _ pids
    read -r -t 30 opened
  } <"$report"
  expect_equal "$ending: the workstation opens the display" "$opened" "opened"
  expect_ok "$ending: the private folder during the run" test -d "$dir"
  case $ending in
  int) kill -INT "$session" ;;
  term) kill -TERM "$session" ;;
  close) echo close >"$close" ;;
  esac
  local status=0
  wait "$session" || status=$?
  case $ending in
  int) expect_equal "int: the run's status" "$status" 130 ;;
  term) expect_equal "term: the run's status" "$status" 143 ;;
  close) expect_equal "close: the run's status" "$status" 0 ;;
  esac
  expect_refused "$ending: the private folder after the run" test -e "$dir"
  local pid
  for pid in $pids; do expect_refused "$ending: process $pid after the run" kill -0 "$pid"; done
  # Whatever a faulty run left behind is in its process group.
  kill -TERM -- -"$session" 2>/dev/null
  rm -rf -- "$dir"
}
run_session int
run_session term
run_session close

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
