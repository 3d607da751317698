#!/usr/bin/env bash
# The real nubo next to its peers on the same work: one Xvfb session with trayer, one TUN link in a
# private network namespace carrying about 20 kB/s each way (nubo-traffic), and on that link
# nubo (shown, then started with /hide), conky (own window, 0.3 s update, two graphs), gkrellm (its
# net chart), the bare counter loop (nubo-counter-loop: both sysfs counters read every 300 ms) and
# the same loop as a Qt tray program (nubo-qt-counter-loop: what Qt's event loop costs at that rate)
# and that Qt program with nubo's window, sending the X requests of one of nubo's shown ticks at each
# wake-up and drawing nothing (nubo-qt-present-loop: the floor of showing the window as nubo does).
# Each repetition measures nubo shown and nubo hidden over SECONDS each, the peers in the same span.
# CPU: time on CPU of every thread (/proc/PID/task/*/schedstat); wake-ups: voluntary context
# switches of every thread; memory at the end of the span: RSS, peak RSS (VmHWM), private dirty and
# USS (private clean + private dirty, /proc/PID/smaps_rollup).
# Prints one line per program and state and repetition, then median [min-max] of the ratios.
# Usage: bench/desktop_bench.sh [BUILD_DIR] [SECONDS] [REPETITIONS]   (build, 60, 3). Root only.
# NUBO=PATH measures another nubo binary (an older build) with the same helpers. nubo runs on copies
# of the Qt libraries that no other process maps (NUBO_SHARED_QT=1: on the system's own).
# NUBO_SMAPS=PREFIX keeps nubo's /proc/PID/smaps at the end of each span as PREFIX.REP.STATE.
# NUBO_PERF=PREFIX records nubo's span with perf (20 kHz, DWARF call graphs) as PREFIX.REP.STATE.data;
# the sampling costs nubo CPU of its own, so that run's figures are for the profile only.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
span="${2:-60}"
reps="${3:-3}"
settle=6
[ "$(id -u)" -eq 0 ] || { echo "needs root: it makes a network namespace and a TUN device"; exit 2; }
for tool in Xvfb trayer conky gkrellm xwininfo xdotool ip; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/deps bench installs it)"; exit 2; }
done
[ -z "${NUBO_PERF:-}" ] || command -v perf >/dev/null || { echo "missing perf (tools/deps bench installs it)"; exit 2; }
for f in "${NUBO:-$build/programs/nubo}" "$build/tests/nubo-traffic" "$build/bench/nubo-counter-loop" \
  "$build/bench/nubo-qt-counter-loop" "$build/bench/nubo-qt-present-loop"; do
  [ -x "$f" ] || { echo "missing $f (cmake --build $build)"; exit 2; }
done
nubo=$(realpath "${NUBO:-$build/programs/nubo}")
traffic=$(realpath "$build/tests/nubo-traffic")
loop=$(realpath "$build/bench/nubo-counter-loop")
qtloop=$(realpath "$build/bench/nubo-qt-counter-loop")
qtshow=$(realpath "$build/bench/nubo-qt-present-loop")
# Pages of a binary linked moments ago wait for write-back (up to vm.dirty_expire_centisecs): they
# count as private dirty and no trim drops them. Written back first, nubo is measured as installed.
sync "$nubo"

link=nubo0
ns="nubo-bench-$$"
work=$(mktemp -d)
qt_libs=""
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in $(ip netns pids "$ns" 2>/dev/null); do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  ip netns del "$ns" 2>/dev/null || true
  rm -rf "$work"
  [ -z "$qt_libs" ] || rm -rf "$qt_libs"
}
trap cleanup EXIT
# A Qt page another program maps is shared: it counts in no one's USS and the trim leaves it. So
# that figures do not depend on what else runs, nubo maps copies of the Qt libraries of its own
# (the case of a desktop with no other Qt program); NUBO_SHARED_QT=1 measures the system's copies.
# They lie in the build folder: on a disk, as installed libraries do, not in a tmpfs /tmp.
if [ "${NUBO_SHARED_QT:-0}" != 1 ]; then
  qt_libs=$(mktemp -d "$(realpath "$build")/bench-qt-libs.XXXXXX")
  xcb_plugin=$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit)
  for lib in $( { ldd "$nubo"; [ -n "$xcb_plugin" ] && ldd "$xcb_plugin"; } | awk '$1 ~ /^libQt6/ { print $1 "=" $3 }' | sort -u); do
    cp "${lib#*=}" "$qt_libs/${lib%%=*}"
  done
  sync "$qt_libs"/*
fi
ip netns add "$ns"
in_ns() { ip netns exec "$ns" "$@"; }
# The measured pid: the first of PID, its children and grandchildren that is neither the shell
# nor ip (some versions of ip netns exec wait for the program as its parent, others become it).
child_of() {
  local c k exe
  for _ in $(seq 100); do
    for c in "$1" $(pgrep -P "$1") $(for k in $(pgrep -P "$1"); do pgrep -P "$k"; done); do
      exe=$(readlink "/proc/$c/exe" 2>/dev/null) || continue
      case "${exe##*/}" in ip | bash) ;; *) echo "$c"; return ;; esac
    done
    sleep 0.05
  done
  echo "no child of $1" >&2
  exit 1
}

total=$((reps * 2 * (span + settle + 2) + 30))
mkfifo "$work/traffic.out"
in_ns "$traffic" "$link" 10.77.0.1 10.77.0.2 20000 "$total" >"$work/traffic.out" &
pids+=($!)
exec 3<"$work/traffic.out"
read -r -t 10 ready <&3 && [ "$ready" = ready ] || { echo "the link did not come up"; exit 1; }

display=""
for n in $(seq 71 99); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 2; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 1

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" LANG=C LC_ALL=C
mkdir -p "$HOME/.gkrellm2" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cat >"$work/conky.conf" <<CONF
conky.config = {
    out_to_x = true, own_window = true, own_window_type = 'normal', update_interval = 0.3,
    double_buffer = true, alignment = 'top_left', gap_x = 10, gap_y = 10,
    minimum_width = 270, minimum_height = 200, use_xft = false,
};
conky.text = [[
Received \${totaldown $link}  Sent \${totalup $link}
\${downspeedgraph $link 40,260}
\${upspeedgraph $link 40,260}
]];
CONF
# gkrellm with its other monitors off: the net chart of the link stays (and its disk chart).
{
  echo "enable_hostname 0"; echo "enable_sysname 0"; echo "proc enable 0 0"; echo "net timer_enabled 0"
  echo "net net_enabled_as_default 0"; echo "net enables $link 1 0 0"; echo "inet enable 0"
  echo "meminfo mem_meter 0 0 0"; echo "meminfo swap_meter 0 0"; echo "uptime enable 0"
  echo "fs enable 0"; echo "mail enable 0 0 0 0"; echo "battery enable 0"
  echo "cpu enabled cpu 0"; for i in $(seq 0 255); do echo "cpu enabled cpu$i 0"; done
} >"$HOME/.gkrellm2/user-config"

in_ns conky -q -c "$work/conky.conf" >/dev/null 2>&1 &
pids+=($!)
conky_pid=$(child_of $!)
in_ns gkrellm >/dev/null 2>&1 &
pids+=($!)
gkrellm_pid=$(child_of $!)
in_ns "$loop" "$link" 300 &
pids+=($!)
loop_pid=$(child_of $!)
in_ns "$qtloop" "$link" 300 >/dev/null 2>&1 &
pids+=($!)
qtloop_pid=$(child_of $!)
in_ns "$qtshow" "$link" 300 >/dev/null 2>&1 &
pids+=($!)
qtshow_pid=$(child_of $!)

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { s += $2 } END { print s }'; }
memory() {  # RSS, peak RSS, private dirty, USS in kB
  local rss hwm
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$1/status")
  hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$1/status")
  awk -v rss="$rss" -v hwm="$hwm" '/^Private_Dirty:/ { d = $2 } /^Private_Clean:/ { c = $2 }
      END { print rss, hwm, d, c + d }' "/proc/$1/smaps_rollup"
}

results="$work/results"
: >"$results"
for rep in $(seq "$reps"); do
  for state in shown hidden; do
    # Hidden: started with /hide, and the window does not open when the link is found.
    args=()
    open=1
    [ "$state" = hidden ] && args=(/hide) open=0
    mkdir -p "$XDG_CONFIG_HOME/nubo"
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\n"auto_open"=dword:%08x\n' "$open" \
      >"$XDG_CONFIG_HOME/nubo/registry.reg"
    NUBO_LINKS="$link=115200" LD_LIBRARY_PATH="$qt_libs" in_ns "$nubo" "${args[@]}" >/dev/null 2>&1 &
    runner=$!
    pids+=("$runner")
    nubo_pid=$(child_of "$runner")
    sleep "$settle"
    xdotool search --onlyvisible --name '^Tarvelo 1\.5$' >/dev/null 2>&1 && now=shown || now=hidden
    [ "$now" = "$state" ] || { echo "nubo's window is $now, not $state"; exit 1; }
    declare -A c0 w0
    for name in nubo conky gkrellm loop qtloop qtshow; do
      pid_var="${name}_pid"; pid=${!pid_var}
      c0[$name]=$(cpu_ns "$pid"); w0[$name]=$(wakeups "$pid")
    done
    if [ -n "${NUBO_PERF:-}" ]; then
      perf record -q -F 20000 --call-graph dwarf,16384 -p "$nubo_pid" -o "$NUBO_PERF.$rep.$state.data" \
        -- sleep "$span" >/dev/null 2>&1
    else
      sleep "$span"
    fi
    for name in nubo conky gkrellm loop qtloop qtshow; do
      pid_var="${name}_pid"; pid=${!pid_var}
      c1=$(cpu_ns "$pid"); w1=$(wakeups "$pid")
      echo "$rep $state $name $(( c1 - c0[$name] )) $(( w1 - w0[$name] )) $(memory "$pid")" >>"$results"
    done
    [ -z "${NUBO_SMAPS:-}" ] || cp "/proc/$nubo_pid/smaps" "$NUBO_SMAPS.$rep.$state"
    kill "$nubo_pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    sleep 1
  done
done

awk -v span="$span" '
function median(a, n,   i, j, t) {
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
  return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function spread(key,   n, i, v, lo, hi) {
  n = count[key]; lo = 1e300; hi = -1e300
  for (i = 1; i <= n; i++) { v[i] = val[key, i]; if (v[i] < lo) lo = v[i]; if (v[i] > hi) hi = v[i] }
  return sprintf("%.3g [%.3g-%.3g]", median(v, n), lo, hi)
}
function add(key, x) { val[key, ++count[key]] = x }
{
  rep = $1; state = $2; name = $3
  cpu[rep, state, name] = $4 / 1e9; wake[rep, state, name] = $5 / span
  printf "rep %d %-6s %-8s CPU %7.3f s (%6.3f %%)  wake-ups %6.2f/s  RSS %6.1f MB  peak %6.1f MB  dirty %5.1f MB  USS %5.1f MB\n",
    rep, state, name, $4 / 1e9, 100 * $4 / 1e9 / span, $5 / span, $6 / 1024, $7 / 1024, $8 / 1024, $9 / 1024
  add(state " " name " RSS MB", $6 / 1024); add(state " " name " peak RSS MB", $7 / 1024)
  add(state " " name " private dirty MB", $8 / 1024); add(state " " name " USS MB", $9 / 1024)
  add(state " " name " wake-ups/s", $5 / span); add(state " " name " CPU %", 100 * $4 / 1e9 / span)
  reps[rep] = 1
}
END {
  for (rep in reps) for (s = 0; s < 2; s++) {
    state = s ? "hidden" : "shown"
    n = cpu[rep, state, "nubo"]
    if (cpu[rep, state, "conky"] > 0) add("nubo " state " / conky CPU", n / cpu[rep, state, "conky"])
    if (cpu[rep, state, "gkrellm"] > 0) add("nubo " state " / gkrellm CPU", n / cpu[rep, state, "gkrellm"])
    if (cpu[rep, state, "loop"] > 0) add("nubo " state " / counter loop CPU", n / cpu[rep, state, "loop"])
    if (cpu[rep, state, "qtloop"] > 0) add("nubo " state " / Qt counter loop CPU", n / cpu[rep, state, "qtloop"])
    if (cpu[rep, state, "qtshow"] > 0) add("nubo " state " / Qt present loop CPU", n / cpu[rep, state, "qtshow"])
    if (cpu[rep, state, "conky"] > 0) add("Qt present loop / conky CPU (" state ")", cpu[rep, state, "qtshow"] / cpu[rep, state, "conky"])
  }
  printf "\nmedian [min-max] over the repetitions, %d s each\n", span
  for (key in count) print key ": " spread(key) | "sort"
}' "$results"
