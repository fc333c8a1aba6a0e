#!/usr/bin/env bash
# Builds the reader's libFuzzer target with clang, ASan and UBSan:
#   tests/rtf/reader/fuzz/build.sh [OUTPUT_DIR]   (default build/fuzz)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
out=${1:-$root/build/fuzz}
mkdir -p "$out"
# The reader's sources (as src/rtf/reader/CMakeLists.txt lists them) and the
# platform sources it calls.
sources=(
  "$root"/src/platform/HeadlessTextPane.cpp
  "$root"/src/platform/MixedText.cpp
  "$root"/src/rtf/reader/MacCodeTables.cpp
  "$root"/src/rtf/reader/RTFReader.cpp
  "$root"/src/rtf/reader/RTFReaderCommands.cpp
  "$root"/src/rtf/reader/RTFReaderTokens.cpp
  "$root"/src/rtf/reader/RTFRecords.cpp
  "$root"/src/rtf/reader/RTFUtilities.cpp
  "$root"/src/rtf/reader/TextAreaRTFReader.cpp
  "$here/fuzz_reader.cpp"
)
clang++ -std=c++20 -O1 -g -fPIC -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$root/src" $(pkg-config --cflags Qt6Core) \
  "${sources[@]}" $(pkg-config --libs Qt6Core) -o "$out/fuzz_reader"
echo "$out/fuzz_reader"
