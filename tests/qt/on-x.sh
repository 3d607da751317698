#!/usr/bin/env bash
# Runs the Qt tests that need a real X server (DrawnOnX.*) under a private Xvfb.
# Usage: tests/qt/on-x.sh QT_TEST_BINARY OUT_DIR
set -uo pipefail
source "$(dirname "$0")/../e2e/xsession.sh"
require_tools Xvfb xwininfo
mkdir -p "$2"
watchdog 100
start_xvfb "$2"
export QT_QPA_PLATFORM=xcb
"$1" --gtest_filter='DrawnOnX.*'
