#!/usr/bin/env bash
# Private memory of one process by mapping, from a /proc/PID/smaps text (a live pid, or a file that
# desktop_bench.sh kept with NUBO_SMAPS): kB of USS, private clean and private dirty per file, with
# anonymous memory told apart by what lies before it (a file's .bss, a thread's stack or heap).
# Usage: bench/smaps_by_mapping.sh PID|SMAPS_FILE [LINES]   (20 lines)
set -euo pipefail
source="$1"
[ -f "$source" ] || source="/proc/$1/smaps"
awk '
function flush() { if (name != "") { pc[name] += clean; pd[name] += dirty } clean = dirty = 0 }
/^[0-9a-f]+-[0-9a-f]+ / {
  flush()
  split($1, range, "-")
  path = $6
  if (path == "") {
    # Named by the file mapped just below it: that file'"'"'s .bss, or a block mmap placed there. The
    # rest (other threads'"'"' malloc arenas and stacks among them) stays "[anon]".
    name = last != "" ? "[anon above " last "]" : "[anon]"
    last = ""
  } else {
    name = path
    n = split(path, parts, "/")
    last = path ~ /^\[/ ? "" : parts[n]
  }
  next
}
/^Private_Clean:/ { clean = $2 }
/^Private_Dirty:/ { dirty = $2 }
END {
  flush()
  for (k in pc) if (pc[k] + pd[k] > 0) { printf "%7d %7d %7d  %s\n", pc[k] + pd[k], pc[k], pd[k], k; tc += pc[k]; td += pd[k] }
  printf "%7d %7d %7d  %s\n", tc + td, tc, td, "TOTAL"
}' "$source" | sort -k1,1nr | { printf "%7s %7s %7s  %s\n" "USS kB" "clean" "dirty" "mapping"; head -n "${2:-20}"; }
