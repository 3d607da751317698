#!/usr/bin/env bash
# End-to-end run of the desktop program under Xvfb with trayer as the tray host: the window appears,
# the tray icon embeds, a screenshot is checked on a few robust points, ALT+Z hides and shows the
# window, and the program ends by itself. Exits 77 (skipped) when a tool is missing.
# Usage: tests/e2e/desktop.sh PROGRAM [OUTPUT_DIR]
set -uo pipefail
program="${1:?usage: desktop.sh PROGRAM [OUTPUT_DIR]}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"

. "$(dirname "$0")/xsession.sh"
require_tools Xvfb trayer xdotool xwininfo import convert
watchdog 130
start_xvfb "$out"

trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 \
  --transparent false --tint 0xdddddd >"$out/trayer.log" 2>&1 &
pids+=($!)
wait_until 20 eval 'xdotool search --classname trayer >/dev/null 2>&1' || fail "trayer did not show its strip"

private_home "$out"
# Under the sanitizer build, leaks kept by system libraries are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Long enough for every check below on a loaded machine; the run waits for the end, it does not sleep.
"$program" --seconds 30 --connect-after 1 >"$out/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

window=""
found() { window=$(xdotool search --onlyvisible --name '^Tarvelo 1\.5$' 2>/dev/null | head -1); [ -n "$window" ]; }
wait_until 30 found || fail "the main window did not appear"
echo "window $window"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 276 ] && [ "$HEIGHT" = 278 ] || fail "window is ${WIDTH}x${HEIGHT}, not 276x278"

# The colour of the pixel at (X, Y) of the screenshot, as RRGGBB.
pixel() { convert "$out/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1 | tr -d '#'; }
# How many pixels of the W x H area at (X, Y) are of colour RRGGBB.
count() { convert "$out/screen.png" -crop "$3x$4+$1+$2" -depth 8 txt:- | grep -c "#$5"; }
# How many pixels of the area are dark (text).
dark() { convert "$out/screen.png" -crop "$3x$4+$1+$2" -depth 8 txt:- | grep -o '^[0-9]*,[0-9]*: *([0-9]*' |
         awk -F'(' '$2 < 80 { n++ } END { print n + 0 }'; }

# The checks on a screenshot, taken until they hold (connected, the texts drawn, the icon embedded)
# or 20 s pass; seen says what the last one showed.
screen_ok() {
  import -window root "$out/screen.png" || { seen="no screenshot"; return 1; }
  # Tray icon: the on-line picture (two blue screens joined by a yellow cable, no red cross) sits in
  # trayer's strip at the top right.
  screens=$(count 904 0 120 24 0000FF)
  cable=$(count 904 0 120 24 FFFF00)
  cross=$(count 904 0 120 24 FF0000)
  [ "$screens" -gt 20 ] && [ "$cable" -ge 10 ] && [ "$cross" -eq 0 ] ||
    { seen="no on-line tray icon in the tray strip (screens $screens, cable $cable, red $cross pixels)"; return 1; }
  # Texts: the status line and the received-total line carry dark glyph pixels.
  status=$(dark $((X + 7)) $((Y + 8)) 255 13)
  received=$(dark $((X + 7)) $((Y + 24)) 255 13)
  [ "$status" -gt 40 ] && [ "$received" -gt 40 ] || { seen="texts missing (status $status, received $received dark pixels)"; return 1; }
  # Gauges: the far end of each bar shows its background colour.
  for bar_y in 40 57 97 114; do
    colour=$(pixel $((X + 95)) $((Y + bar_y + 4)))
    [ "$colour" = A0A0A0 ] || { seen="bar at y $bar_y shows $colour at its end, not A0A0A0"; return 1; }
  done
  # Graph: its area differs from the dialog's background.
  background=$(pixel $((X + 270)) $((Y + 270)))
  inside=$(pixel $((X + 90)) $((Y + 200)))
  [ "$inside" != "$background" ] || { seen="graph area looks like the background ($inside)"; return 1; }
}
seen=""
wait_until 20 screen_ok || fail "$seen (screenshot $out/screen.png)"
echo "screenshot $out/screen.png"
echo "tray screens $screens px, status $status px, received $received px, graph $inside, background $background"

# ALT+Z hides the window into the tray and brings it back.
mapped() { xwininfo -id "$window" 2>/dev/null | grep -q 'IsViewable'; }
hidden() { ! mapped; }
xdotool key alt+z
wait_until 10 hidden || fail "ALT+Z did not hide the window"
xdotool key alt+z
wait_until 10 mapped || fail "ALT+Z did not show the window again"
echo "ALT+Z hides and shows"

# The tray icon's left button hides the window and shows it again.
spot=$(convert "$out/screen.png" -crop 120x24+904+0 -depth 8 txt:- | grep '#0000FF' | sed -n 10p | cut -d: -f1)
[ -n "$spot" ] || fail "cannot find the tray icon to click"
tray_x=$((904 + ${spot%,*})) tray_y=${spot#*,}
xdotool mousemove "$tray_x" "$tray_y" click 1
wait_until 10 hidden || fail "a left click on the tray icon did not hide the window"
sleep 1  # a second press within the double-click time is a double click, which the icon ignores
xdotool mousemove "$tray_x" "$tray_y" click 1
wait_until 10 mapped || fail "a second left click on the tray icon did not show the window"
echo "tray icon click at $tray_x,$tray_y hides and shows"

# A second instance cannot have ALT+Z: it says so in a message box captioned with its name.
"$program" --seconds 15 --connect-after 60 >"$out/second.log" 2>&1 &
second_pid=$!
pids+=("$second_pid")
box=""
boxed() { box=$(xdotool search --onlyvisible --name "^$(basename "$program")\$" 2>/dev/null | head -1); [ -n "$box" ]; }
wait_until 20 boxed || fail "a second instance showed no message about the taken hot key"
end_within 40 "$second_pid" || fail "the second instance did not end cleanly"
echo "second instance: hot key message shown"

# The program ends by itself at --seconds.
end_within 60 "$program_pid"
status=$?
[ "$status" != 124 ] || fail "the program did not end by itself"
[ "$status" = 0 ] || fail "the program ended with $status"
echo "PASS"
