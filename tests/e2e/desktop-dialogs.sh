#!/usr/bin/env bash
# The real nubo under openbox on Xvfb with trayer, as a new user meets it, in the language given:
# the preferences dialog, the about box and a message box open above the main window (openbox's
# stacking order); a click on "General view" and OK switch the layout at once; Help opens the guide
# of the user's language; the window stays where the user dropped it through three starts with
# Preferences OK; SIGTERM ends the program while the preferences dialog is open. Screenshots of
# every dialog are left in the output folder. Exits 77 (skipped) when a tool is missing.
# Usage: tests/e2e/desktop-dialogs.sh NUBO en|ru [OUTPUT_DIR]
set -uo pipefail
program="${1:?usage: desktop-dialogs.sh NUBO en|ru [OUTPUT_DIR]}"
language="${2:?usage: desktop-dialogs.sh NUBO en|ru [OUTPUT_DIR]}"
out="${3:-$(mktemp -d)}"
rm -rf "$out" && mkdir -p "$out"

. "$(dirname "$0")/xsession.sh"
require_tools Xvfb openbox trayer xdotool xwininfo xprop import
watchdog 100
start_xvfb "$out"
private_home "$out"
# The program reads its language from the locale variables; the X tools match titles in UTF-8.
export LC_ALL=C.UTF-8
program_locale=(LC_ALL= LANG=C.UTF-8)
main_title='^Tarvelo 1\.5$' prefs_title=Preferences
# Where the sheet's tabs are, 17 pixels down the dialog: their widths follow their captions.
tab_appearance=101 tab_timings=165 tab_logging=230
if [ "$language" = ru ]; then
  program_locale=(LC_ALL= LANG=ru_RU.UTF-8)
  prefs_title=Настройки
  tab_appearance=101 tab_timings=179 tab_logging=246
fi
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

openbox >"$out/openbox.log" 2>&1 &
pids+=($!)
trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 >"$out/trayer.log" 2>&1 &
pids+=($!)
# Help's viewer: a stand-in that notes the page it is asked to open.
mkdir -p "$out/bin"
printf '#!/bin/sh\necho "$1" >>"%s/help.log"\n' "$out" >"$out/bin/xdg-open"
chmod +x "$out/bin/xdg-open"
export PATH="$out/bin:$PATH"
sleep 1

# The first shown window of the program whose title matches; waits for it.
find_window() {
  local w=""
  for _ in $(seq 50); do
    w=$(xdotool search --all --onlyvisible --pid "$program_pid" --name "$1" 2>/dev/null | head -1)
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}
# A shown window of the program other than the main window, the one given and the tray icon.
other_window() {
  local w x y cw ch
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
      [ "$w" = "$main" ] || [ "$w" = "$1" ] && continue
      read -r x y cw ch < <(client "$w")
      [ "$cw" -gt 32 ] && { echo "$w"; return; }
    done
    sleep 0.1
  done
}
# Whether window A lies above window B in openbox's stacking order (bottom to top).
above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r id; do printf '%d\n' "$id"; done)
  local a b
  a=$(echo "$order" | grep -nx "$1" | cut -d: -f1)
  b=$(echo "$order" | grep -nx "$2" | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}
# The frame's centre: X Y.
frame_centre() {
  local x y w h l r t b
  read -r x y w h < <(client "$1")
  read -r l r t b < <(extents "$1")
  echo $((x - l + (w + l + r) / 2)) $((y - t + (h + t + b) / 2))
}
# A dialog's frame centre lies within 2 pixels of its owner's.
centred_on() {
  local ax ay bx by
  read -r ax ay < <(frame_centre "$1")
  read -r bx by < <(frame_centre "$2")
  local dx=$((ax - bx)) dy=$((ay - by))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || { echo "centres $ax,$ay and $bx,$by"; return 1; }
}
stored() { grep -o "\"$1\"=dword:[0-9a-f]*" "$XDG_CONFIG_HOME/nubo/registry.reg" | sed 's/.*://' | { read -r v && echo $((16#$v)); }; }

start() {
  env "${program_locale[@]}" "$program" >>"$out/nubo.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  main=$(find_window "$main_title")
  [ -n "$main" ] || fail "the main window did not appear"
  # Taking the "always on top" band makes Qt map the window anew, under another id; then openbox's
  # frame arrives.
  sleep 1.5
  main=$(find_window "$main_title")
  for _ in $(seq 30); do [ -n "$(extents "$main")" ] && break; sleep 0.1; done
  sleep 0.3
}
# Where the frame's top-left is now: X Y.
frame_at() {
  local x y w h l r t b
  read -r x y w h < <(client "$main")
  read -r l r t b < <(extents "$main")
  echo $((x - l)) $((y - t))
}
# The Preferences button, control 1010: at (187, 220), 75 x 24 in the full view, at (187, 154) in the general.
prefs_y=232
open_prefs() {
  click_in "$main" 224 "$prefs_y"
  prefs=$(other_window "")
  # xdotool's title patterns are not UTF-8: the title is compared here.
  [ -z "$prefs" ] || [ "$(xdotool getwindowname "$prefs")" = "$prefs_title" ] ||
    check_failed "the window that opened is '$(xdotool getwindowname "$prefs")', not '$prefs_title'"
}

# --- 1. The preferences dialog, a message box above it, the about box: each above its owner ---
start
import -window root "$out/main.png"
open_prefs
[ -n "$prefs" ] || fail "Preferences did not open"
sleep 0.5
above "$prefs" "$main" || check_failed "the preferences dialog is below the main window"
centred_on "$prefs" "$main" || check_failed "the preferences dialog is not centred on the main window"
import -window root "$out/prefs-general.png"
# The Logging tab, its "Log all your connections" box, then "Clear log" asks.
click_in "$prefs" "$tab_logging" 17
sleep 0.3
import -window root "$out/prefs-logging.png"
click_in "$prefs" 44 57
sleep 0.3
click_in "$prefs" 291 158
box=$(other_window "$prefs")
if [ -z "$box" ]; then
  check_failed "Clear log asked nothing"
else
  sleep 0.3
  import -window root "$out/messagebox.png"
  above "$box" "$prefs" || check_failed "the message box is below the preferences dialog"
  above "$box" "$main" || check_failed "the message box is below the main window"
  centred_on "$box" "$prefs" || check_failed "the message box is not centred on the preferences dialog"
  xdotool windowactivate --sync "$box" key Escape
  sleep 0.3
fi
# The Timings tab, for the screenshot.
click_in "$prefs" "$tab_timings" 17
sleep 0.3
import -window root "$out/prefs-timings.png"
# Help of the preferences dialog: button 1000 at (208, 214) dialog units.
: >"$out/help.log"
click_in "$prefs" 349 359
for _ in $(seq 30); do [ -s "$out/help.log" ] && break; sleep 0.1; done
grep -q "guide/$language/index.html$" "$out/help.log" || check_failed "Help of the preferences opened '$(cat "$out/help.log")'"
[ -f "$(head -1 "$out/help.log")" ] || check_failed "Help's page does not exist"
# F1 in the dialog is the application's Help too.
: >"$out/help.log"
xdotool windowactivate --sync "$prefs" key F1
for _ in $(seq 30); do [ -s "$out/help.log" ] && break; sleep 0.1; done
grep -q "guide/$language/index.html$" "$out/help.log" || check_failed "F1 in the preferences opened '$(cat "$out/help.log")'"

# --- 2. A click on "General view" and OK switch the layout at once ---
click_in "$prefs" "$tab_appearance" 17
sleep 0.3
click_in "$prefs" 45 106
sleep 0.2
import -window root "$out/prefs-appearance.png"
click_in "$prefs" 169 359
sleep 1
read -r x y w h < <(client "$main")
read -r l r t b < <(extents "$main")
[ "$((w + l + r))x$((h + t + b))" = 276x213 ] ||
  check_failed "after General view and OK the window is $((w + l + r))x$((h + t + b)), not 276x213"
[ "$(stored window_mode)" = 1 ] || check_failed "window_mode is '$(stored window_mode)', not 1"
import -window root "$out/general-view.png"
prefs_y=166

# The about box, from the menu: right click, then its About item (Quick dial, Disconnect,
# Preferences, Help, About: five steps down over the separator and the grey Suspend).
read -r x y w h < <(client "$main")
xdotool mousemove $((x + 100)) $((y + 5)) click 3
sleep 1
xdotool key Down Down Down Down Down Return
about=$(other_window "")
if [ -z "$about" ]; then
  check_failed "the about box did not open"
else
  sleep 0.5
  import -window root "$out/about.png"
  above "$about" "$main" || check_failed "the about box is below the main window"
  centred_on "$about" "$main" || check_failed "the about box is not centred on the main window"
  : >"$out/help.log"
  xdotool windowactivate --sync "$about" key F1
  for _ in $(seq 30); do [ -s "$out/help.log" ] && break; sleep 0.1; done
  grep -q "guide/$language/index.html$" "$out/help.log" || check_failed "F1 in the about box opened '$(cat "$out/help.log")'"
  xdotool windowactivate --sync "$about" key Escape
  sleep 0.3
fi
: >"$out/help.log"
xdotool windowactivate --sync "$main" key F1
for _ in $(seq 30); do [ -s "$out/help.log" ] && break; sleep 0.1; done
grep -q "guide/$language/index.html$" "$out/help.log" || check_failed "F1 in the main window opened '$(cat "$out/help.log")'"

# --- 13. SIGTERM while the preferences dialog is open ends the program, as Exit does ---
open_prefs
[ -n "$prefs" ] || fail "Preferences did not open again"
sleep 0.3
begin=$(date +%s%N)
kill -TERM "$program_pid"
end_within 20 "$program_pid"
status=$?
echo "SIGTERM with the preferences open: ended with status $status after $((($(date +%s%N) - begin) / 1000000)) ms"
[ "$status" = 0 ] || check_failed "the program ended with status $status"

# --- 5. The window stays where the user dropped it: three starts, each with Preferences OK ---
start
read -r x y w h < <(client "$main")
read -r l r t b < <(extents "$main")
xdotool mousemove $((x + 40)) $((y - t / 2))
sleep 0.2
xdotool mousedown 1
for step in 200 250 300 320; do xdotool mousemove "$step" $((step - 100)); sleep 0.15; done
sleep 0.3
xdotool mouseup 1
sleep 0.5
read -r want_x want_y < <(frame_at)
echo "dropped at $want_x $want_y"
for round in 1 2 3; do
  read -r fx fy < <(frame_at)
  [ "$fx $fy" = "$want_x $want_y" ] || check_failed "start $round: the window is at $fx $fy, not $want_x $want_y"
  open_prefs
  [ -n "$prefs" ] || { check_failed "start $round: Preferences did not open"; break; }
  sleep 0.3
  click_in "$prefs" 169 359
  sleep 0.5
  read -r fx fy < <(frame_at)
  [ "$fx $fy" = "$want_x $want_y" ] || check_failed "start $round: after OK the window is at $fx $fy"
  [ "$(stored window_x_pos) $(stored window_y_pos)" = "$want_x $want_y" ] ||
    check_failed "start $round: stored $(stored window_x_pos) $(stored window_y_pos), not $want_x $want_y"
  begin=$(date +%s%N)
  kill -TERM "$program_pid"
  end_within 20 "$program_pid" || check_failed "start $round: SIGTERM did not end the program cleanly"
  echo "start $round: at $fx $fy; SIGTERM ended it after $((($(date +%s%N) - begin) / 1000000)) ms"
  start
done

# --- How long the end takes, measured (printed, not judged): Esc, then the menu's Exit ---
xdotool windowactivate --sync "$main"
begin=$(date +%s%N)
xdotool key Escape
end_within 20 "$program_pid" || check_failed "Esc did not end the program cleanly"
echo "Esc ended it after $((($(date +%s%N) - begin) / 1000000)) ms"
start
read -r x y w h < <(client "$main")
xdotool mousemove $((x + 100)) $((y + 5)) click 3
sleep 1
xdotool key Down Down Down Down Down Down
begin=$(date +%s%N)
xdotool key Return
end_within 20 "$program_pid" || check_failed "the menu's Exit did not end the program cleanly"
echo "the menu's Exit ended it after $((($(date +%s%N) - begin) / 1000000)) ms"
stop_pids "$program_pid"

[ "$failures" -eq 0 ] || fail "$failures checks failed"
echo "PASS"
