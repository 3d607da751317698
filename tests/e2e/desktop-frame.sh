#!/usr/bin/env bash
# Under openbox, none of the program's fixed-size windows can be maximised: the main window in the
# full, general and skin layouts, the preferences dialog, a message box and the about box. With
# the title layout NLIMC openbox keeps a maximise button between the label and the iconify button
# of every window it may iconify, drawn in the theme's "disabled" look when the window cannot be
# maximised; the theme here gives that look a colour of its own (magenta), so a screenshot shows
# which state openbox gave the button. For each window: openbox allows no maximise action, draws
# the button disabled, and a click on it leaves the frame as it was. Openbox also gives every
# window an iconify button and iconifies a dialog together with the windows it belongs to: a dialog
# (which has no minimise box) or a message box iconified so comes back at once, with its owners.
# Exits 77 (skipped) when a tool is missing.
# Usage: tests/e2e/desktop-frame.sh PROGRAM SKIN [OUTPUT_DIR]
set -uo pipefail
program="${1:?usage: desktop-frame.sh PROGRAM SKIN [OUTPUT_DIR]}"
skin="${2:?usage: desktop-frame.sh PROGRAM SKIN [OUTPUT_DIR]}"
out="${3:-$(mktemp -d)}"
rm -rf "$out" && mkdir -p "$out"

. "$(dirname "$0")/xsession.sh"
require_tools Xvfb openbox xdotool xwininfo xprop import convert
theme_base=/usr/share/themes/Clearlooks-3.4/openbox-3/themerc
[ -f "$theme_base" ] && [ -f /etc/xdg/openbox/rc.xml ] || { echo "SKIP: openbox's Clearlooks-3.4 theme is missing"; exit 77; }
watchdog 100
start_xvfb "$out"
private_home "$out"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

mkdir -p "$out/share/themes/NuboCheck/openbox-3"
sed 's/^\(window\..*\.button\.disabled\.image\.color:\).*/\1 #ff00ff/' "$theme_base" \
  >"$out/share/themes/NuboCheck/openbox-3/themerc"
sed 's#<name>Clearlooks</name>#<name>NuboCheck</name>#; s#<titleLayout>[A-Z]*</titleLayout>#<titleLayout>NLIMC</titleLayout>#' \
  /etc/xdg/openbox/rc.xml >"$out/rc.xml"
XDG_DATA_HOME="$out/share" openbox --config-file "$out/rc.xml" >"$out/openbox.log" 2>&1 &
pids+=($!)
wait_until 20 eval '[ "$(xprop -root _OB_THEME 2>/dev/null)" = "_OB_THEME(UTF8_STRING) = \"NuboCheck\"" ]' ||
  fail "openbox did not start with the test's theme"

# The frame's X Y WIDTH HEIGHT.
frame() {
  local x y w h l r t b
  read -r x y w h < <(client "$1")
  read -r l r t b < <(extents "$1")
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
# The program's shown window whose title matches, once openbox has framed it.
find_window() {
  local w=""
  for _ in $(seq 50); do
    w=$(xdotool search --all --onlyvisible --pid "$program_pid" --name "$1" 2>/dev/null | head -1)
    [ -n "$w" ] && [ -n "$(extents "$w")" ] && break
    w=""
    sleep 0.1
  done
  echo "$w"
}
# A shown, framed window of the program other than the main window and the one given.
other_window() {
  local w
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
      [ "$w" = "$main" ] || [ "$w" = "$1" ] && continue
      [ -n "$(extents "$w")" ] && { echo "$w"; return; }
    done
    sleep 0.1
  done
}

# Openbox allows no maximise action on window $1 (named $2), draws its maximise button disabled,
# and a click on that button changes nothing.
not_maximisable() {
  local w="$1" name="$2" fx fy fw fh l r t b before after
  xprop -id "$w" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE &&
    check_failed "$name: openbox allows maximising it ($(xprop -id "$w" _NET_WM_ALLOWED_ACTIONS))"
  read -r fx fy fw fh < <(frame "$w")
  read -r l r t b < <(extents "$w")
  import -window root "$out/$name.png"
  # The disabled button's picture: its pixels and their centre.
  read -r n mx my < <(convert "$out/$name.png" -crop "${fw}x${t}+${fx}+${fy}" +repage txt:- |
    awk -F'[,:]' 'tolower($0) ~ /#ff00ff/ { n++; x += $1; y += $2 } END { if (n) print n, int(x / n), int(y / n); else print 0 }')
  if [ "$n" -eq 0 ]; then
    check_failed "$name: openbox draws its maximise button enabled, or none ($out/$name.png)"
    return
  fi
  before=$(frame "$w")
  xdotool mousemove $((fx + mx)) $((fy + my))
  sleep 0.1
  xdotool click 1
  sleep 0.5
  after=$(frame "$w")
  [ "$after" = "$before" ] || check_failed "$name: a click on the maximise button moved the frame from $before to $after"
  xprop -id "$w" _NET_WM_STATE | grep -q MAXIMIZED && check_failed "$name: a click on the maximise button maximised it"
  echo "$name: frame $before, maximise button disabled ($n pixels), a click on it changes nothing"
}

# Openbox's iconify (the WM_CHANGE_STATE request its button's action carries out) of window $1
# (named $2) leaves it and every other window named after it in the normal state, shown.
comes_back() {
  local w="$1" name="$2" other
  shift 2
  xdotool windowminimize "$w"
  shown() {
    local v
    for v in "$@"; do
      xprop -id "$v" WM_STATE 2>/dev/null | grep -q 'window state: Normal' || return 1
      xwininfo -id "$v" | grep -q IsViewable || return 1
    done
  }
  sleep 0.3
  if wait_until 5 shown "$w" "$@"; then
    echo "$name: iconified by openbox, it comes back with its owners"
  else
    for other in "$w" "$@"; do
      echo "  $(xdotool getwindowname "$other"): $(xprop -id "$other" WM_STATE 2>/dev/null | grep -o 'window state: .*')"
    done
    check_failed "$name: iconified by openbox, it and its owners stay away"
  fi
}

start() {
  "$program" --seconds 60 --connect-after 600 "$@" >>"$out/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  main=$(find_window '^Tarvelo 1\.5$')
  [ -n "$main" ] || fail "the main window did not appear"
  # Taking the "always on top" band maps the window anew, under another id.
  sleep 1.5
  main=$(find_window '^Tarvelo 1\.5$')
  [ -n "$main" ] || fail "the main window did not come back"
}

# The full view and its dialogs.
start
not_maximisable "$main" full-view
click_in "$main" 224 232
prefs=$(other_window "")
if [ -z "$prefs" ]; then
  check_failed "Preferences did not open"
else
  sleep 0.3
  not_maximisable "$prefs" preferences
  comes_back "$prefs" preferences "$main"
  # The Logging tab, then its Clear log button asks.
  click_in "$prefs" 230 17
  sleep 0.3
  click_in "$prefs" 44 57
  sleep 0.3
  click_in "$prefs" 291 158
  box=$(other_window "$prefs")
  if [ -z "$box" ]; then
    check_failed "Clear log asked nothing"
  else
    sleep 0.3
    not_maximisable "$box" message-box
    comes_back "$box" message-box "$prefs" "$main"
    xdotool windowactivate --sync "$box" key Escape
    sleep 0.3
  fi
  xdotool windowactivate --sync "$prefs" key Escape
  sleep 0.3
fi
# The about box, from the menu's About item.
read -r x y w h < <(client "$main")
xdotool mousemove $((x + 100)) $((y + 5)) click 3
sleep 1
xdotool key Down Down Down Down Down Return
about=$(other_window "")
if [ -z "$about" ]; then
  check_failed "the about box did not open"
else
  sleep 0.3
  not_maximisable "$about" about-box
  comes_back "$about" about-box "$main"
  xdotool windowactivate --sync "$about" key Escape
fi
stop_pids "$program_pid"

start --set window_mode=1
not_maximisable "$main" general-view
stop_pids "$program_pid"

start --set window_mode=2 --set "skin_file=$skin"
not_maximisable "$main" skin
stop_pids "$program_pid"

[ "$failures" -eq 0 ] || fail "$failures checks failed"
echo "PASS"
