#!/usr/bin/env bash
# Memory and CPU of the real nubo at its default timings on a TUN link carrying traffic, next to
# conky: makes a private network namespace with the link (nubo-traffic), runs nubo inside it and
# measures it with bench/desktop_footprint.sh. Root only.
# Usage: bench/nubo_footprint.sh [BUILD_DIR] [SECONDS]   (default build, 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
span="${2:-60}"
[ "$(id -u)" -eq 0 ] || { echo "needs root: it makes a network namespace and a TUN device"; exit 2; }
for f in "$build/programs/nubo" "$build/tests/nubo-traffic"; do
  [ -x "$f" ] || { echo "missing $f (cmake --build $build)"; exit 2; }
done
nubo=$(realpath "$build/programs/nubo")
traffic=$(realpath "$build/tests/nubo-traffic")

link=nubo0
ns="nubo-bench-$$"
work=$(mktemp -d)
traffic_pid=""
cleanup() {
  [ -n "$traffic_pid" ] && kill "$traffic_pid" 2>/dev/null
  for p in $(ip netns pids "$ns" 2>/dev/null); do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  ip netns del "$ns" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
ip netns add "$ns"

# About 20 kB/s each way, for longer than the measurement.
mkfifo "$work/traffic.out"
ip netns exec "$ns" "$traffic" "$link" 10.77.0.1 10.77.0.2 20000 $((span + 60)) >"$work/traffic.out" &
traffic_pid=$!
exec 3<"$work/traffic.out"
read -r -t 10 ready <&3 && [ "$ready" = ready ] || { echo "the link did not come up"; exit 1; }

# The measured program is nubo inside the namespace; ip netns exec replaces itself, so the pid the
# measurement takes is nubo's own. The speed is given so that no telephony message waits.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexec ip netns exec %s %s "$@"\n' "$ns" "$nubo" >"$work/bin/nubo"
chmod +x "$work/bin/nubo"
NUBO_LINKS="$link=115200" bench/desktop_footprint.sh "$work/bin/nubo" "$span"
