#!/usr/bin/env bash
# Builds the reader's libFuzzer target with clang, ASan and UBSan:
#   tests/rtf/reader/fuzz/build.sh [OUTPUT_DIR]   (default build/fuzz)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
out=${1:-$root/build/fuzz}
mkdir -p "$out"
sources=("$root"/src/rtf/reader/*.cpp "$root"/src/platform/HeadlessTextPane.cpp "$here/fuzz_reader.cpp")
clang++ -std=c++20 -O1 -g -fPIC -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$root/src" $(pkg-config --cflags Qt6Core) \
  "${sources[@]}" $(pkg-config --libs Qt6Core) -o "$out/fuzz_reader"
echo "$out/fuzz_reader"
