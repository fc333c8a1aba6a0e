#!/usr/bin/env bash
# Checks the code's layout (scripts/check-format.sh), builds everything (a
# warning in a test stops the build) and runs every test, headless; then the
# RTF tests once more without SSE2 (scripts/test-scalar.sh), and the tests of
# keys and clicks under X11 (scripts/test-xcb.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/check-format.sh"
bash "$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$here/build"
ctest --output-on-failure -j "$(nproc)"
bash "$here/scripts/test-scalar.sh"
bash "$here/scripts/test-xcb.sh"
