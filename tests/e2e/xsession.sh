# Shared by the desktop end-to-end scripts: sourced, not run. Gives require_tools, fail, the
# pids list that the exit trap ends, wait_until, end_within, stop_pids, watchdog, start_xvfb,
# private_bus and private_home. Every wait here has a limit: on a loaded machine a check waits
# for its condition, never for a fixed time, and a stuck step fails with what it saw instead of
# holding the test until ctest's timeout.

pids=()
watchdog_pid=""
e2e_out=""

# Whether any of the given processes still runs.
alive() {
  local p
  for p in "$@"; do kill -0 "$p" 2>/dev/null && return 0; done
  return 1
}

# Ends the given processes: TERM, up to 3 s of grace, then KILL; reaps them so none is left.
stop_pids() {
  local p deadline
  [ "$#" -gt 0 ] || return 0
  for p in "$@"; do kill -TERM "$p" 2>/dev/null; done
  deadline=$((${EPOCHREALTIME/./} + 3000000))
  while alive "$@" && [ "${EPOCHREALTIME/./}" -lt "$deadline" ]; do sleep 0.05; done
  for p in "$@"; do
    if kill -0 "$p" 2>/dev/null; then
      echo "note: pid $p ($(ps -o args= -p "$p" 2>/dev/null)) ignored SIGTERM for 3 s: killed"
      kill -KILL "$p" 2>/dev/null
    fi
  done
  for p in "$@"; do wait "$p" 2>/dev/null; done
  return 0
}

# What the run saw, for a failure: the tail of every log in the output folder.
show_logs() {
  local f
  [ -n "$e2e_out" ] || return 0
  for f in "$e2e_out"/*.log; do
    [ -s "$f" ] || continue
    echo "--- $f (last lines)"
    tail -n 8 "$f"
  done
}

cleanup() {
  [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null
  stop_pids "${pids[@]}"
}
trap cleanup EXIT
# A TERM from the watchdog or from ctest still runs the cleanup through the exit trap.
trap 'echo "FAIL: terminated"; show_logs; exit 1' TERM INT
fail() {
  echo "FAIL: $*"
  show_logs
  exit 1
}

# Runs COMMAND until it succeeds or SECONDS (whole seconds) pass; 1 when the time ran out.
wait_until() {
  local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
  shift
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Waits up to SECONDS for PID, a child of this shell, to end by itself and returns its status;
# ends it and returns 124 when it does not. It looks every 10 ms, so that the time a caller
# measures around it is the program's own to within that.
end_within() {
  local limit="$1" pid="$2" deadline
  deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "${EPOCHREALTIME/./}" -ge "$deadline" ]; then
      echo "note: pid $pid did not end within $limit s"
      stop_pids "$pid"
      return 124
    fi
    sleep 0.01
  done
  wait "$pid"
}

# Fails the run after SECONDS, below ctest's TIMEOUT (whose SIGKILL skips the cleanup), so that
# a stuck step prints what it saw. A shell runs its TERM trap only once the foreground command
# returns: the processes it still runs are ended too, TERM first, KILL after 2 s.
watchdog() {
  local limit="$1" main=$$
  (
    trap - EXIT TERM INT
    exec </dev/null
    self=$BASHPID
    end=$((${EPOCHREALTIME/./} + limit * 1000000))
    # Short sleeps: the watchdog ends within a second of the run and holds no output pipe open.
    while kill -0 "$main" 2>/dev/null; do
      if [ "${EPOCHREALTIME/./}" -ge "$end" ]; then
        echo "FAIL: the run took longer than $limit s; still running:"
        children=$(ps -o pid= --ppid "$main" | awk -v self="$self" '$1 != self')
        ps -o pid=,etime=,args= -p "$(echo $children | tr ' ' ,)" 2>/dev/null
        kill -TERM "$main"
        for p in $children; do kill -TERM "$p" 2>/dev/null; done
        sleep 2
        for p in $children; do kill -KILL "$p" 2>/dev/null; done
        exit 0
      fi
      sleep 1 >/dev/null 2>&1
    done
  ) &
  watchdog_pid=$!
}

# Exits 77 (skipped) unless every named tool is installed.
require_tools() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (tools/deps installs it)"
      exit 77
    fi
  done
}

# Whether the X server on DISPLAY answers.
x_answers() { timeout 5 xwininfo -root >/dev/null 2>&1; }

# Starts Xvfb on a free display from :71 up, logging to OUT/xvfb.log, and exports DISPLAY. Runs
# of other scripts start at the same time: a number counts as ours only once the server that
# answers on it is the Xvfb started here (its lock file holds our pid); a taken number makes that
# Xvfb exit, and a stale lock is cleared by Xvfb itself.
start_xvfb() {
  local out="$1" n pid
  e2e_out="$out"
  for n in $(seq 71 99); do
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >>"$out/xvfb.log" 2>&1 </dev/null &
    pid=$!
    export DISPLAY=":$n"
    owned() { [ "$(cat "/tmp/.X$n-lock" 2>/dev/null | tr -d ' \n')" = "$pid" ] && x_answers; }
    if wait_until 20 eval 'owned || ! kill -0 '"$pid"' 2>/dev/null' && owned; then
      pids+=("$pid")
      return 0
    fi
    stop_pids "$pid"
  done
  fail "Xvfb did not start on any display from :71 to :99"
}

# A session bus of the run's own, ended with the run: the programs' tray and Qt's D-Bus use find
# it instead of launching a bus of their own that would outlive the test.
private_bus() {
  local out="$1"
  require_tools dbus-daemon
  rm -f "$out/bus.address"
  # A socket file, not an abstract one: programs inside a network namespace reach it too.
  dbus-daemon --session --address=unix:dir=/tmp --nofork --nopidfile --print-address=3 3>"$out/bus.address" >"$out/dbus.log" 2>&1 </dev/null &
  pids+=($!)
  wait_until 20 test -s "$out/bus.address" || fail "the session bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$out/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
}

# A home, config and runtime folder of the run's own under OUT, in the C locale, on a session bus
# of its own.
private_home() {
  local out="$1"
  export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/run" LANG=C LC_ALL=C
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  private_bus "$out"
}

# A failed check that does not stop the run, so that one fault does not hide the others.
failures=0
check_failed() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The client area's X Y WIDTH HEIGHT, and the frame's left right top bottom widths.
client() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
           /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'; }
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9][0-9, ]*$' | tr -d ','; }

# A click at (DX, DY) in a window's client area, as the user makes it.
click_in() {
  local x y w h
  read -r x y w h < <(client "$1")
  xdotool mousemove $((x + $2)) $((y + $3))
  sleep 0.1
  xdotool click 1
}
