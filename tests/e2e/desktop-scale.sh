#!/usr/bin/env bash
# The desktop program at a scale factor of 2 under openbox with trayer: the window's client area is
# twice the one at scale 1 (no empty band from a frame counted at the wrong scale; Qt gives the
# frame's 1-pixel borders in half-pixels rounded, so 2 device pixels each way are allowed), and the
# tray icon shows no colour it does not have at scale 1 (grown by whole pixels, never blended).
# Exits 77 (skipped) when a tool is missing.
# Usage: tests/e2e/desktop-scale.sh PROGRAM [OUTPUT_DIR]
set -uo pipefail
program="${1:?usage: desktop-scale.sh PROGRAM [OUTPUT_DIR]}"
out="${2:-$(mktemp -d)}"
rm -rf "$out" && mkdir -p "$out"

. "$(dirname "$0")/xsession.sh"
require_tools Xvfb trayer openbox xdotool xwininfo import convert
start_xvfb "$out"
private_home "$out"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
openbox >"$out/openbox.log" 2>&1 &
pids+=($!)
trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 \
  --transparent false --tint 0xdddddd >"$out/trayer.log" 2>&1 &
pids+=($!)
sleep 1

# Runs the program at scale $1: its client size in OUT/scale$1.size, the tray's picture in
# OUT/tray$1.png.
run() {
  local scale="$1" window="" pid
  QT_SCALE_FACTOR="$scale" "$program" --seconds 15 --connect-after 1 >"$out/program$scale.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Tarvelo 1\.5$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "scale $scale: the main window did not appear"
  sleep 3  # the frame is known and the outer size kept
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$WIDTH $HEIGHT" >"$out/scale$scale.size"
  import -window root -crop 120x24+904+0 +repage "$out/tray$scale.png" || fail "no screenshot"
  kill "$pid"
  wait "$pid" 2>/dev/null
}

run 1
run 2
read -r w1 h1 <"$out/scale1.size"
read -r w2 h2 <"$out/scale2.size"
echo "client at scale 1: ${w1}x${h1}, at scale 2: ${w2}x${h2}"
off() { local d=$(($1 - 2 * $2)); echo "${d#-}"; }
[ "$(off "$w2" "$w1")" -le 4 ] && [ "$(off "$h2" "$h1")" -le 4 ] ||
  fail "at scale 2 the client is ${w2}x${h2}, not twice ${w1}x${h1}"

colours() { convert "$1" -unique-colors txt:- | awk 'NR > 1 { print $3 }' | sort -u; }
colours "$out/tray1.png" >"$out/tray1.colours"
colours "$out/tray2.png" >"$out/tray2.colours"
[ "$(wc -l <"$out/tray1.colours")" -gt 2 ] || fail "no tray icon at scale 1 ($out/tray1.png)"
blended=$(comm -13 "$out/tray1.colours" "$out/tray2.colours" | wc -l)
[ "$blended" = 0 ] || fail "the tray icon at scale 2 has $blended colours of its own: blurred ($out/tray2.png)"
echo "PASS"
