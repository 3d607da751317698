#!/usr/bin/env bash
# Memory and CPU of the running desktop program at its default timings, side by side with conky
# (own window, 0.3 s update, two graphs) under the same Xvfb: RSS, private dirty memory and CPU
# seconds over the measured span, and the ratios program / conky.
# Usage: bench/desktop_footprint.sh [PROGRAM] [SECONDS]   (default build/programs/nubo-demo, 60)
set -euo pipefail
program="${1:-build/programs/nubo-demo}"
span="${2:-60}"
for tool in Xvfb trayer conky xwininfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/deps bench installs it)"; exit 2; }
done
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

display=""
for n in $(seq 71 99); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 1

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" LANG=C LC_ALL=C
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cat >"$work/conky.conf" <<'CONF'
conky.config = {
    out_to_x = true, own_window = true, own_window_type = 'normal', update_interval = 0.3,
    double_buffer = true, alignment = 'top_left', gap_x = 10, gap_y = 10,
    minimum_width = 270, minimum_height = 200, use_xft = false,
};
conky.text = [[
Received ${totaldown lo}  Sent ${totalup lo}
${downspeedgraph lo 40,260}
${upspeedgraph lo 40,260}
]];
CONF

extra=()
case "$(basename "$program")" in nubo-demo) extra=(--connect-after 1) ;; esac
"$program" "${extra[@]}" >/dev/null 2>&1 &
nubo_pid=$!
pids+=("$nubo_pid")
conky -q -c "$work/conky.conf" >/dev/null 2>&1 &
conky_pid=$!
pids+=("$conky_pid")
sleep 5  # start-up and the connection

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
dirty_kb() { awk '/^Private_Dirty:/ { s += $2 } END { print s }' "/proc/$1/smaps_rollup"; }
hz=$(getconf CLK_TCK)

n0=$(ticks "$nubo_pid"); c0=$(ticks "$conky_pid")
sleep "$span"
n1=$(ticks "$nubo_pid"); c1=$(ticks "$conky_pid")
nr=$(rss_kb "$nubo_pid"); cr=$(rss_kb "$conky_pid")
nd=$(dirty_kb "$nubo_pid"); cd=$(dirty_kb "$conky_pid")

awk -v span="$span" -v hz="$hz" -v name="$(basename "$program")" \
    -v n0="$n0" -v n1="$n1" -v c0="$c0" -v c1="$c1" -v nr="$nr" -v cr="$cr" -v nd="$nd" -v cd="$cd" 'BEGIN {
    ncpu = (n1 - n0) / hz; ccpu = (c1 - c0) / hz
    printf "%-12s %10s %10s %12s %10s\n", "program", "CPU s", "CPU %", "RSS MB", "dirty MB"
    printf "%-12s %10.2f %10.3f %12.1f %10.1f\n", name, ncpu, 100 * ncpu / span, nr / 1024, nd / 1024
    printf "%-12s %10.2f %10.3f %12.1f %10.1f\n", "conky", ccpu, 100 * ccpu / span, cr / 1024, cd / 1024
    printf "%-12s %10s %10.2f %12.2f %10.2f\n", "ratio", "", (ccpu > 0 ? ncpu / ccpu : 0), nr / cr, nd / cd
    printf "over %d s\n", span
}'
