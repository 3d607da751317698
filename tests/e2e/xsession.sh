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

# Starts Xvfb on a free display, logging to OUT/xvfb.log, and exports DISPLAY. Xvfb takes the number
# itself (atomically, through its lock file), so runs started at the same moment never share one.
start_xvfb() {
  local out="$1"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$out/display" >"$out/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  [ -s "$out/display" ] || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
  export DISPLAY=":$(head -1 "$out/display")"
  for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
  xwininfo -root >/dev/null 2>&1 || fail "Xvfb did not start"
}

# A home, config and runtime folder of the run's own under OUT, in the C locale.
private_home() {
  local out="$1"
  export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/run" LANG=C LC_ALL=C
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}
