#!/usr/bin/env bash
# The real nubo on a GNOME-like desktop with Qt's GTK 3 theme plugin installed: the plugin, GTK and
# the sound library stay unmapped, the memory stays that of the plain program, and the window looks
# the same as on a desktop with no theme. Exits 77 (skipped) when a tool or the plugin is missing.
# Usage: tests/e2e/nubo_theme.sh NUBO [OUTPUT_DIR]
set -uo pipefail
program="${1:?usage: nubo_theme.sh NUBO [OUTPUT_DIR]}"
out="${2:-$(mktemp -d)}"
rm -rf "$out" && mkdir -p "$out"

. "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool xwininfo import compare
plugin=$(ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so 2>/dev/null | head -n 1)
[ -n "$plugin" ] || { echo "SKIP: Qt's GTK 3 theme plugin is not installed (tools/deps installs it)"; exit 77; }
start_xvfb "$out"
private_home "$out"
# Under the sanitizer build, leaks kept by system libraries are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME DESKTOP_SESSION

# Runs the program in the environment given, leaves its window's picture in OUT/NAME.png and its
# mappings and status in OUT/NAME.maps and OUT/NAME.status.
run() {
  local name="$1" window="" pid
  shift
  env "$@" "$program" >"$out/$name.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Tarvelo 1\.5$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "$name: the main window did not appear"
  sleep 2  # the first paints and the trim after start-up
  cp "/proc/$pid/maps" "$out/$name.maps" && cp "/proc/$pid/status" "$out/$name.status" || fail "$name: nubo ended"
  import -window "$window" "$out/$name.png" || fail "$name: no picture of the window"
  kill "$pid"
  wait "$pid" 2>/dev/null
}

run plain
run gnome XDG_CURRENT_DESKTOP=GNOME DESKTOP_SESSION=gnome QT_QPA_PLATFORMTHEME=gtk3

for library in libqgtk3 platformthemes/ libgtk-3 libgdk-3 libcanberra; do
  if grep -q "$library" "$out/gnome.maps"; then fail "on GNOME nubo mapped $library"; fi
done
rss() { awk '/^VmRSS:/ { print $2 }' "$out/$1.status"; }
echo "RSS: plain $(rss plain) kB, GNOME $(rss gnome) kB"
# GTK and its theme alone add some 70 MB; the two runs stay within a few of each other.
[ $(( $(rss gnome) - $(rss plain) )) -lt 8192 ] || fail "on GNOME the RSS is $(rss gnome) kB against $(rss plain) kB"
differ=$(compare -metric AE "$out/plain.png" "$out/gnome.png" "$out/difference.png" 2>&1)
[ "$differ" = 0 ] || fail "the window looks different on GNOME: $differ pixels differ ($out/difference.png)"
echo "PASS"
