#!/usr/bin/env bash
# Builds Orvanel (the program alone: the tests and benchmarks are built by
# scripts/test.sh) and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j "$(nproc)" --target orvanel
exec "$here/build/Orvanel.app/Contents/MacOS/orvanel" "$@"
