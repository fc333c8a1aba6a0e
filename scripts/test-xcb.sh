#!/usr/bin/env bash
# Runs the list-pane tests, and the window's tests of keys in a pane, once more
# under X11 (xcb on Xvfb, with the openbox window manager): the headless
# platform binds other keys to the standard shortcuts (no Ctrl+U, Ctrl+K or
# Ctrl+D line commands) and has no primary selection, so the desktop's own
# bindings are only tried here. Expects build/ from scripts/build.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  status=0
  QT_QPA_PLATFORM=xcb "$0/tests/pane_tests" || status=1
  QT_QPA_PLATFORM=xcb "$0/tests/shell_tests" --gtest_filter="PaneShortcuts*" || status=1
  QT_QPA_PLATFORM=xcb "$0/tests/documents_widgets_tests" --gtest_filter="PaneMoveDrag*" || status=1
  kill $wm 2>/dev/null || true
  exit $status
' "$here/build"
