# Shared by the desktop end-to-end scripts: sourced, not run. Gives require_tools, fail, the
# pids list that the exit trap ends, start_xvfb and private_home.

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Exits 77 (skipped) unless every named tool is installed.
require_tools() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (tools/deps installs it)"
      exit 77
    fi
  done
}

# Starts Xvfb on a free display, logging to OUT/xvfb.log, and exports DISPLAY.
start_xvfb() {
  local out="$1" display="" n
  for n in $(seq 71 99); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "SKIP: no free X display number"; exit 77; }
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY="$display"
  for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
  xwininfo -root >/dev/null 2>&1 || fail "Xvfb did not start"
}

# A home, config and runtime folder of the run's own under OUT, in the C locale.
private_home() {
  local out="$1"
  export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/run" LANG=C LC_ALL=C
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}
