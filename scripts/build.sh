#!/usr/bin/env bash
# Configures and builds everything (program, tests, benchmarks) into build/;
# a warning in a test's code stops the build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANEL_TEST_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$here/build" -j "$(nproc)"
