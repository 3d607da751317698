#!/usr/bin/env bash
# End-to-end run of the real nubo on a real point-to-point link: a TUN device carrying UDP traffic
# in a private network namespace, nubo inside that namespace, its window on an Xvfb outside it
# (reached through the display's socket file in /tmp/.X11-unix) with trayer as the tray host.
# Checks: the tray icon embeds and shows on-line, the window shows the connection and traffic, the
# graph moves, ALT+Z hides and shows the window, the link's removal writes the log record, and
# SIGTERM ends the program cleanly. Exits 77 (skipped) when not root or a tool is missing.
# Usage: tests/e2e/nubo_desktop.sh NUBO NUBO_TRAFFIC [OUTPUT_DIR]
set -uo pipefail
program="${1:?usage: nubo_desktop.sh NUBO NUBO_TRAFFIC [OUTPUT_DIR]}"
traffic="${2:?usage: nubo_desktop.sh NUBO NUBO_TRAFFIC [OUTPUT_DIR]}"
out="${3:-$(mktemp -d)}"
rm -rf "$out" && mkdir -p "$out"

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root: it makes a network namespace and a TUN device"
[ -r /dev/net/tun ] && [ -w /dev/net/tun ] || skip "no /dev/net/tun on this machine"
for tool in ip Xvfb trayer xdotool xwininfo import convert compare; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (tools/deps installs it)"
done

. "$(dirname "$0")/xsession.sh"
e2e_out="$out"
watchdog 100
link=nubo0
ns="nubo-desk-$$"
cleanup() {
  [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null
  # Whatever still runs inside the private namespace was started here.
  stop_pids "${pids[@]}" $(ip netns pids "$ns" 2>/dev/null)
  ip netns del "$ns" 2>/dev/null
}
ip netns add "$ns" || skip "cannot make a network namespace (ip netns add failed)"
in_ns() { ip netns exec "$ns" "$@"; }

# Xvfb takes a free display number itself (atomically, through its lock file) and reports it.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$out/display" >"$out/xvfb.log" 2>&1 &
pids+=($!)
wait_until 20 test -s "$out/display" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
display=":$(head -1 "$out/display")"
export DISPLAY="$display"
wait_until 20 x_answers || fail "Xvfb did not start"
# The abstract socket belongs to this namespace; the socket file serves the private one.
in_ns timeout 5 xwininfo -root >/dev/null 2>&1 || fail "the display is not reachable from inside the namespace"

trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 \
  --transparent false --tint 0xdddddd >"$out/trayer.log" 2>&1 &
pids+=($!)

# The link: up, point-to-point, about 20 kB/s each way until the helper is stopped.
mkfifo "$out/traffic.out"
ip netns exec "$ns" "$traffic" "$link" 10.77.0.1 10.77.0.2 20000 600 >"$out/traffic.out" 2>"$out/traffic.err" &
traffic_pid=$!
pids+=("$traffic_pid")
exec 3<"$out/traffic.out"
read -r -t 30 ready <&3 || ready=""
[ "$ready" = ready ] || fail "the traffic helper did not bring the link up: $(cat "$out/traffic.err")"
in_ns ip -o link show "$link" | grep -q POINTOPOINT || fail "$link is not a point-to-point link"

log="$out/nubo.log"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/run" LANG=C LC_ALL=C
mkdir -p "$XDG_CONFIG_HOME/nubo" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/nubo"
private_bus "$out"
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\r\n"advanced_log"=dword:00000001\r\n"log_file"="%s"\r\n' \
  "$log" >"$XDG_CONFIG_HOME/nubo/registry.reg"
# The given speed keeps the program from asking telephony (and saying it cannot).
export NUBO_LINKS="$link=115200"
# Under the sanitizer build, leaks kept by system libraries are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# ip netns exec replaces itself with the program: the pid is nubo's own.
ip netns exec "$ns" "$program" >"$out/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

window=""
found() { window=$(xdotool search --onlyvisible --name '^Tarvelo 1\.5$' 2>/dev/null | head -1); [ -n "$window" ]; }
wait_until 30 found || fail "the main window did not appear ($(cat "$out/program.log"))"
echo "window $window, program pid $program_pid"
sleep 3  # connected, with a few samples of traffic

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 276 ] && [ "$HEIGHT" = 278 ] || check_failed "window is ${WIDTH}x${HEIGHT}, not 276x278"
import -window root "$out/screen1.png" || fail "no screenshot"
echo "screenshot $out/screen1.png"

# The colour of the pixel at (X, Y) of screenshot FILE, as RRGGBB.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1 | tr -d '#'; }
# How many pixels of the W x H area at (X, Y) of FILE are of colour RRGGBB.
count() { convert "$1" -crop "$4x$5+$2+$3" -depth 8 txt:- | grep -c "#$6"; }
# How many pixels of the area are dark (text).
dark() { convert "$1" -crop "$4x$5+$2+$3" -depth 8 txt:- | grep -o '^[0-9]*,[0-9]*: *([0-9]*' |
         awk -F'(' '$2 < 80 { n++ } END { print n + 0 }'; }

# Tray icon: the on-line picture (blue screens, yellow cable, no red cross) in trayer's strip.
shot="$out/screen1.png"
screens=$(count "$shot" 904 0 120 24 0000FF)
cable=$(count "$shot" 904 0 120 24 FFFF00)
cross=$(count "$shot" 904 0 120 24 FF0000)
[ "$screens" -gt 20 ] && [ "$cable" -ge 10 ] && [ "$cross" -eq 0 ] ||
  check_failed "no on-line tray icon in the tray strip (screens $screens, cable $cable, red $cross pixels)"
# Texts: the status line and both total lines carry glyphs.
status=$(dark "$shot" $((X + 7)) $((Y + 8)) 255 13)
received=$(dark "$shot" $((X + 7)) $((Y + 24)) 255 13)
sent=$(dark "$shot" $((X + 7)) $((Y + 81)) 255 13)
[ "$status" -gt 40 ] && [ "$received" -gt 40 ] && [ "$sent" -gt 40 ] ||
  check_failed "texts missing (status $status, received $received, sent $sent dark pixels)"
# Traffic both ways: the start of each current-rate bar is in its bar colour, not the background.
rx_bar=$(pixel "$shot" $((X + 12)) $((Y + 44)))
tx_bar=$(pixel "$shot" $((X + 12)) $((Y + 101)))
[ "$rx_bar" = 404080 ] && [ "$tx_bar" = 804040 ] ||
  check_failed "current-rate bars show no traffic (received $rx_bar, sent $tx_bar)"
echo "tray screens $screens px, texts $status/$received/$sent px, bars $rx_bar/$tx_bar"

# The graph (control 1002, client rectangle 9,154 171x90) moves: it shows the series and changes.
sleep 3
import -window root "$out/screen2.png" || fail "no second screenshot"
graph="171x90+$((X + 9))+$((Y + 154))"
convert "$out/screen1.png" -crop "$graph" +repage "$out/graph1.png"
convert "$out/screen2.png" -crop "$graph" +repage "$out/graph2.png"
changed=$(compare -metric AE "$out/graph1.png" "$out/graph2.png" null: 2>&1 | cut -d' ' -f1)
series=0
for colour in ADC9FF FFADAD 0000FF FF0000; do
  series=$((series + $(count "$out/screen2.png" $((X + 9)) $((Y + 154)) 171 90 "$colour")))
done
[ "${changed:-0}" -gt 0 ] 2>/dev/null || check_failed "the graph did not move in 3 s (${changed:-?} pixels changed)"
[ "$series" -gt 0 ] || check_failed "the graph shows no pixel of the series colours"
echo "graph: $changed pixels changed, $series series pixels"

# ALT+Z hides the window into the tray and brings it back.
mapped() { xwininfo -id "$window" 2>/dev/null | grep -q 'IsViewable'; }
hidden() { ! mapped; }
xdotool key alt+z
if ! wait_until 10 hidden; then
  check_failed "ALT+Z did not hide the window"
else
  xdotool key alt+z
  wait_until 10 mapped && echo "ALT+Z hides and shows" || check_failed "ALT+Z did not show the window again"
fi

# The link goes with its helper: the log gets the connection's record, CR LF lines.
stop_pids "$traffic_pid"
exec 3<&-
wait_until 20 eval 'grep -q "END LOGGING" "$log" 2>/dev/null'
if [ ! -f "$log" ]; then
  check_failed "no log file after the link went"
else
  begin=$(printf 'BEGIN LOGGING...\r\nISP name:\r\n%s\r\nx' "$link")
  begin=${begin%x}
  head -c ${#begin} "$log" | cmp -s - <(printf %s "$begin") ||
    check_failed "the log record does not begin with BEGIN LOGGING and the entry name: $(head -3 "$log" | cat -A)"
  tail -c 16 "$log" | cmp -s - <(printf 'END LOGGING...\r\n') ||
    check_failed "the log record does not end with END LOGGING...: $(tail -2 "$log" | cat -A)"
  lines=$(grep -c '' "$log")
  crlf=$(grep -c $'\r$' "$log")
  [ "$lines" = "$crlf" ] || check_failed "$((lines - crlf)) of $lines log lines do not end in CR LF"
  echo "log record of $lines lines"
fi
import -window root "$out/screen3.png" && {
  cross=$(count "$out/screen3.png" 904 0 120 24 FF0000)
  [ "$cross" -gt 0 ] || check_failed "the tray icon does not show off-line (no red cross) after the link went"
}

# SIGTERM ends the program through its Exit command, with status 0 and its window gone.
kill -TERM "$program_pid"
end_within 20 "$program_pid"
code=$?
if [ "$code" = 124 ]; then
  check_failed "the program did not end within 20 s of SIGTERM"
else
  [ "$code" = 0 ] || check_failed "the program ended with status $code on SIGTERM ($(tail -5 "$out/program.log"))"
  xwininfo -id "$window" >/dev/null 2>&1 && check_failed "the window stayed after the program ended"
  echo "SIGTERM: ended with $code"
fi

[ "$failures" -eq 0 ] || fail "$failures checks failed (output in $out)"
echo "PASS"
