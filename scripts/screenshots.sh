#!/usr/bin/env bash
# Writes pictures of both tabs of the main window, the preferences window and
# the About window, in the light and the dark palette at the desktop's default
# font, and in the light palette with the desktop font at 11 points (GNOME's
# default), under Xvfb (or offscreen when Xvfb is missing). Under Xvfb the
# preferences and About windows are also photographed on the screen twice: on
# a bare X server (*-desktop-*: opaque windows) and, in the folder composited/,
# with the compositing manager xcompmgr running (*-composited-*: translucent).
#   scripts/screenshots.sh [output folder, default build/screenshots]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build/screenshots}
# Always through the build, so the pictures show the program as it stands now.
if [ ! -f "$here/build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$here/build" >/dev/null
fi
cmake --build "$here/build" -j4 --target orvanel orvanel_screenshots >/dev/null
tool="$here/build/bench/screenshots/orvanel_screenshots"
mkdir -p "$out"
for run in "light 0" "dark 0" "light 11"; do
  # shellcheck disable=SC2086  # palette and font size as two words
  if command -v xvfb-run >/dev/null 2>&1; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" "$tool" "$out" $run desktop
    if command -v xcompmgr >/dev/null 2>&1; then
      QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
        xcompmgr & compositor=$!
        sleep 1
        status=0
        "$0" "$1/composited" $2 composited || status=$?
        kill "$compositor" 2>/dev/null || true
        exit "$status"' "$tool" "$out" "$run"
    else
      echo "xcompmgr is missing: no pictures of the composited desktop" >&2
    fi
  else
    QT_QPA_PLATFORM=offscreen "$tool" "$out" $run
  fi
done
echo "Screenshots in $out"
