#!/usr/bin/env bash
# The desktop entry's "Usage report" action as the desktop runs it: its Exec line, with the log
# file that the user's settings name, opens a page of the monthly table and chart in the viewer.
# Usage: desktop_action.sh NUBO_REPORT DESKTOP_FILE FIXTURE_LOG WORK_DIR
set -euo pipefail
report="$1" desktop="$2" log="$3" work="$4"
rm -rf "$work"
mkdir -p "$work/bin" "$work/home/.config/nubo" "$work/run"
chmod 0700 "$work/home/.config/nubo" "$work/run"

# The action's command line, from the entry itself.
exec_line=$(awk '/^\[/{group=$0} group=="[Desktop Action report]" && /^Exec=/{sub(/^Exec=/, ""); print}' "$desktop")
[ "$exec_line" = "nubo-report --show" ] || { echo "unexpected Exec line: '$exec_line'"; exit 1; }
grep -qx 'Actions=report;' "$desktop" || { echo "the entry does not list the action"; exit 1; }
if command -v desktop-file-validate >/dev/null 2>&1; then desktop-file-validate "$desktop"; fi

# A viewer that notes what it was asked to open.
cat >"$work/bin/xdg-open" <<VIEWER
#!/bin/sh
printf '%s\n' "\$@" >"$work/opened"
VIEWER
chmod +x "$work/bin/xdg-open"
ln -s "$report" "$work/bin/nubo-report"

printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\r\n"log_file"="%s"\r\n' "$log" \
  >"$work/home/.config/nubo/registry.reg"
chmod 0600 "$work/home/.config/nubo/registry.reg"

cd "$work"
env -i PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TZ=UTC LANG=C.UTF-8 \
  sh -c "$exec_line" 2>"$work/stderr"

# The viewer starts detached: give it a moment to write down its argument.
for _ in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
page=$(cat "$work/opened")
[ "$page" = "$work/run/nubo-report.html" ] || { echo "opened '$page'"; exit 1; }
grep -q '2024-02            1      1:30:00  1.3 kB    7.0 kB   8.3 kB' "$page" || { echo "no monthly table"; exit 1; }
grep -q '<rect class="sent"' "$page" || { echo "no chart"; exit 1; }
grep -q 'Monthly traffic' "$page" || { echo "no chart title"; exit 1; }
echo "the action opened $page with the monthly table and chart"
