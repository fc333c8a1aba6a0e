#!/usr/bin/env bash
# Builds the RTF tests without SSE2 into build-scalar/ and runs them: the
# reader's byte search then takes its plain loop, which is what an arm64
# build runs and what no other x86 build compiles.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build-scalar" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANEL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-U__SSE2__" >/dev/null
cmake --build "$here/build-scalar" -j "$(nproc)" --target rtf_reader_tests rtf_writer_tests
export QT_QPA_PLATFORM=offscreen
"$here/build-scalar/tests/rtf_reader_tests"
"$here/build-scalar/tests/rtf_writer_tests"
