#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers into
# build-sanitizers/ and runs every test there, headless. Any report stops the
# test that made it, so a clean run means no finding. The standard library
# checks its own bounds too (an index past a vector's end).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
cmake -S "$here" -B "$here/build-sanitizers" -DCMAKE_BUILD_TYPE=Debug -DORVANEL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$here/build-sanitizers" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Qt's own libraries are not built with the sanitizers: their allocations are
# not tracked as leaks of ours.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$here/build-sanitizers"
ctest --output-on-failure -j "$(nproc)"
