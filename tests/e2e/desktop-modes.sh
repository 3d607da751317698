#!/usr/bin/env bash
# The real window's layouts under Xvfb: the full view is 276 x 278 and its graph shows the series
# and grid colours after some seconds of traffic, the general view is 276 x 213, and the example
# skin gives its own outer size. Exits 77 (skipped) when a tool is missing.
# Usage: tests/e2e/desktop-modes.sh PROGRAM SKIN [OUTPUT_DIR]
set -uo pipefail
program="${1:?usage: desktop-modes.sh PROGRAM SKIN [OUTPUT_DIR]}"
skin="${2:?usage: desktop-modes.sh PROGRAM SKIN [OUTPUT_DIR]}"
out="${3:-$(mktemp -d)}"
mkdir -p "$out"

. "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool xwininfo import convert
start_xvfb "$out"

private_home "$out"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Starts the program with the given arguments and waits for its window; sets window, X, Y, WIDTH, HEIGHT.
start() {
  local name=$1
  shift
  "$program" "$@" >"$out/$name.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Tarvelo 1\.5$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "$name: the main window did not appear"
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$window")"; }
stop() {
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
}
# How many pixels of the W x H area at (X, Y) of a screenshot are of colour RRGGBB.
count() { convert "$1" -crop "$4x$5+$2+$3" -depth 8 txt:- | grep -c "#$6"; }

# The full view, connected after a second; the graph steps with the traffic.
start full --seconds 30 --connect-after 1
sleep 8
geometry
[ "$WIDTH" = 276 ] && [ "$HEIGHT" = 278 ] || fail "full view is ${WIDTH}x${HEIGHT}, not 276x278"
import -window root "$out/full.png" || fail "no screenshot"
# The graph's inside: 169 x 88 pixels one pixel in from the control at (9, 154).
gx=$((X + 10)) gy=$((Y + 155))
receive=$(count "$out/full.png" "$gx" "$gy" 169 88 ADC9FF)
send=$(count "$out/full.png" "$gx" "$gy" 169 88 FFADAD)
grid=$(count "$out/full.png" "$gx" "$gy" 169 88 E0E0E0)
echo "full view ${WIDTH}x${HEIGHT}: graph receive $receive, send $send, grid $grid pixels"
[ "$receive" -ge 10 ] && [ "$send" -ge 10 ] && [ "$grid" -ge 100 ] ||
  fail "the graph does not show the series and the grid"
# Outside the graph's area none of the series colours appear.
stray=$(count "$out/full.png" "$X" "$Y" 276 150 ADC9FF)
[ "$stray" -eq 0 ] || fail "$stray receive-coloured pixels above the graph"
stop

# The general view, stored as window_mode 1: no graph, a shorter window.
start general --seconds 30 --connect-after 1 --set window_mode=1
sleep 2
geometry
[ "$WIDTH" = 276 ] && [ "$HEIGHT" = 213 ] || fail "general view is ${WIDTH}x${HEIGHT}, not 276x213"
echo "general view ${WIDTH}x${HEIGHT}"
stop

# The example skin: its window record 396 x 84 dialog units is 594 x 136 pixels.
start skin --seconds 30 --connect-after 1 --set window_mode=2 --set "skin_file=$skin"
sleep 6
geometry
[ "$WIDTH" = 594 ] && [ "$HEIGHT" = 136 ] || fail "skin layout is ${WIDTH}x${HEIGHT}, not 594x136"
import -window root "$out/skin.png" || fail "no screenshot"
# The skin's graph record 316,15,76,49 puts the control at (474, 24), 114 x 79 pixels.
receive=$(count "$out/skin.png" $((X + 475)) $((Y + 25)) 112 77 ADC9FF)
grid=$(count "$out/skin.png" $((X + 475)) $((Y + 25)) 112 77 E0E0E0)
echo "skin layout ${WIDTH}x${HEIGHT}: graph receive $receive, grid $grid pixels"
[ "$receive" -ge 5 ] && [ "$grid" -ge 30 ] || fail "the skin's graph does not show the chart"
stop

# Under a window manager the outer size takes in its frame, and a drag by the caption that ends
# within 9 pixels of the screen's left edge snaps the window to it and is remembered.
if command -v openbox >/dev/null && command -v xprop >/dev/null; then
  openbox >"$out/openbox.log" 2>&1 &
  pids+=($!)
  sleep 1
  start framed --seconds 30 --connect-after 60 --trace
  client() { xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
             /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'; }
  extents() { xprop -id "$window" _NET_FRAME_EXTENTS | grep -o '[0-9][0-9, ]*$' | tr -d ','; }
  outer=""
  for _ in $(seq 30); do
    read -r cx cy cw ch < <(client)
    read -r fl fr ft fb < <(extents)
    outer="$((cw + fl + fr))x$((ch + ft + fb))"
    [ -n "$ft" ] && [ "$outer" = 276x278 ] && break
    sleep 0.1
  done
  [ "$outer" = 276x278 ] || fail "framed full view is $outer (client ${cw}x$ch, frame $fl $fr $ft $fb), not 276x278"
  echo "framed full view $outer: client ${cw}x$ch, frame $fl $fr $ft $fb"
  xdotool mousemove $((cx + 40)) $((cy - ft / 2))
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  for step in 350 250 150 90 60 47; do xdotool mousemove "$step" $((cy + 40)); sleep 0.15; done
  sleep 0.3
  xdotool mouseup 1
  sleep 1
  read -r cx cy cw ch < <(client)
  [ "$((cx - fl))" = 0 ] || fail "the dropped window's frame is at x $((cx - fl)), not snapped to 0"
  grep -q 'reg set window_x_pos dword 0' "$out/framed.log" || fail "the snapped position was not saved"
  echo "drag to 7 pixels from the left edge snaps to 0 and is saved"
  stop
else
  echo "no openbox: the framed checks are left out"
fi
echo "PASS"
