#!/usr/bin/env bash
# The Debian package as cpack makes it from a build: lintian finds no error and no warning in it,
# every installed program has its manual page, and it holds the guide in both languages, the
# copyright and the changelog. Exits 77 (skipped) when lintian or dpkg-shlibdeps is missing.
# Usage: tests/packaging/lintian.sh BUILD_DIR [OUTPUT_DIR]
set -uo pipefail
build="${1:?usage: lintian.sh BUILD_DIR [OUTPUT_DIR]}"
out="${2:-$(mktemp -d)}"
rm -rf "$out" && mkdir -p "$out"
for tool in lintian dpkg-shlibdeps dpkg-deb cpack; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/deps installs it)"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || fail "cpack: $(tail -5 "$out/cpack.log")"
deb=$(ls "$out"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no package"
echo "package $deb"

failures=0
# Lintian's notes of the two levels that count; informational tags are left to taste.
lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$out/lintian.log" 2>&1
status=$?
grep -E '^(E|W): ' "$out/lintian.log" && failures=$((failures + 1))
[ "$status" -eq 0 ] || { echo "lintian exited with $status"; failures=$((failures + 1)); }

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$out/contents"
for program in $(grep '^/usr/bin/.' "$out/contents"); do
  grep -qx "/usr/share/man/man1/$(basename "$program").1.gz" "$out/contents" ||
    { echo "no manual page for $program"; failures=$((failures + 1)); }
done
for file in /usr/share/doc/nubo/guide/en/index.html /usr/share/doc/nubo/guide/ru/index.html \
            /usr/share/doc/nubo/copyright /usr/share/doc/nubo/changelog.gz; do
  grep -qx "$file" "$out/contents" || { echo "$file is missing"; failures=$((failures + 1)); }
done
dpkg-deb -f "$deb" Depends | grep -q 'xdg-utils' || { echo "xdg-utils is not a dependency"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || fail "$failures checks failed"
echo "PASS"
