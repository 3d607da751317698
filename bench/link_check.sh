#!/usr/bin/env bash
# The connection check with 1 and with 50 watched links: TUN devices (point-to-point, up) in a
# private network namespace, measured by nubo_bench_links inside it (3 repetitions each).
# Prints the mean time per check of each variant and the ratio 50 links / 1 link.
# Usage: bench/link_check.sh [BUILD_DIR]   (build). Root only.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bench=$(realpath "$build/bench/nubo_bench_links")
[ "$(id -u)" -eq 0 ] || { echo "needs root: it makes a network namespace and TUN devices"; exit 2; }
[ -x "$bench" ] || { echo "missing $bench (cmake --build $build)"; exit 2; }
ns="nubo-links-$$"
work=$(mktemp -d)
cleanup() { ip netns del "$ns" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
ip netns add "$ns"
in_ns() { ip netns exec "$ns" "$@"; }
have=0
for n in 1 50; do
  while [ "$have" -lt "$n" ]; do
    in_ns ip tuntap add dev "nubo$have" mode tun
    in_ns ip link set "nubo$have" up
    have=$((have + 1))
  done
  in_ns "$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, -v n="$n" '/_(mean|stddev)"/ { print n, $1, $4, $5 }' >>"$work/results"
done
# CPU time per check: mean +- standard deviation over the repetitions.
awk '{ gsub(/"/, "", $2); kind = $2 ~ /_mean$/ ? "mean" : "sd"; sub(/_(mean|stddev)$/, "", $2)
       t[$1, $2, kind] = $3; unit = $4; gsub(/"/, "", unit); names[$2] = 1 }
END {
  for (name in names)
    printf "%-24s 1 link %7.2f +- %.2f %s   50 links %7.2f +- %.2f %s   ratio %.2f\n", name,
      t[1, name, "mean"], t[1, name, "sd"], unit, t[50, name, "mean"], t[50, name, "sd"], unit,
      t[50, name, "mean"] / t[1, name, "mean"]
}' "$work/results"
