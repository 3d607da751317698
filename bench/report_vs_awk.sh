#!/usr/bin/env bash
# nubo-report against a plain awk script on the same log, in the same run: monthly totals of a
# generated log of RECORDS records (default 1 000 000), wall time of each, records per second and
# the ratio; then the largest resident memory of nubo-report on a log of about LARGE_MB megabytes
# (default 1000; 0 skips it), which is removed afterwards. The generated connections follow one
# another over centuries, so that --daily holds some 360 000 days of rows on that log: its memory
# is that of the rows it prints, while --monthly and --sessions show what reading takes.
# Usage: bench/report_vs_awk.sh [BUILD_DIR] [RECORDS] [LARGE_MB]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
records="${2:-1000000}"
large_mb="${3:-1000}"
report="$build/programs/nubo-report"
loggen="$build/bench/nubo_loggen"
for tool in "$report" "$loggen" /usr/bin/time; do
  [ -x "$tool" ] || { echo "missing $tool (build the project; tools/deps bench installs /usr/bin/time)" >&2; exit 1; }
done
work="$(mktemp -d "${TMPDIR:-/tmp}/nubo-report-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export TZ=UTC LC_ALL=C

"$loggen" "$records" "$work/log"
size=$(stat -c %s "$work/log")
echo "log: $records records, $((size / 1000000)) MB ($work/log, removed at the end)"

# Warm the page cache so that both read from memory.
cat "$work/log" >/dev/null

# The best of three runs of each; "%e %M" is wall seconds and max RSS in kB.
best_of_three() {
  local out="$1"; shift
  for _ in 1 2 3; do /usr/bin/time -f "%e %M" -a -o "$out" "$@"; done
  sort -n "$out" | head -n 1
}
report_best=$(best_of_three "$work/time.report" sh -c "\"$report\" --csv \"$work/log\" >\"$work/report.csv\"")
awk_best=$(best_of_three "$work/time.awk" sh -c "awk -f bench/monthly_totals.awk \"$work/log\" >\"$work/awk.csv\"")
report_s=${report_best% *} report_rss=${report_best#* }
awk_s=${awk_best% *} awk_rss=${awk_best#* }

# The same totals: month, connections, seconds, sent, received.
tail -n +2 "$work/report.csv" | cut -d, -f1,5,6,7,8 | sort >"$work/report.cut"
sort "$work/awk.csv" >"$work/awk.cut"
if cmp -s "$work/report.cut" "$work/awk.cut"; then same=yes; else same=NO; fi

awk -v r="$records" -v a="$report_s" -v b="$awk_s" -v ra="$report_rss" -v rb="$awk_rss" -v same="$same" \
    -v months="$(wc -l <"$work/awk.cut")" -v awkname="$(readlink -f "$(command -v awk)")" 'BEGIN {
  if (a <= 0) a = 0.01
  if (b <= 0) b = 0.01
  printf "nubo-report --csv: %.2f s, %.0f records/s, max RSS %d kB\n", a, r / a, ra
  printf "%s -f bench/monthly_totals.awk: %.2f s, %.0f records/s, max RSS %d kB\n", awkname, b, r / b, rb
  printf "ratio (awk time / nubo-report time): %.1fx; same monthly totals (%d months): %s\n", b / a, months, same
}'
[ "$same" = yes ] || { diff "$work/report.cut" "$work/awk.cut" | head; exit 1; }

if [ "$large_mb" -gt 0 ]; then
  large_records=$((large_mb * 1000000 / (size / records)))
  rm -f "$work/log" "$work"/*.csv "$work"/*.cut
  "$loggen" "$large_records" "$work/large"
  large_size=$(stat -c %s "$work/large")
  for args in "--monthly" "--daily" "--sessions --csv"; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$report" $args "$work/large" >/dev/null
    echo "nubo-report $args on $large_records records, $((large_size / 1000000)) MB: $(cut -d' ' -f1 "$work/time") s, max RSS $(cut -d' ' -f2 "$work/time") kB"
  done
fi
