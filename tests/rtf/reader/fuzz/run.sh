#!/usr/bin/env bash
# Runs the reader's fuzzer for a given time:
#   tests/rtf/reader/fuzz/run.sh SECONDS [JOBS]
# Builds it first when missing. The corpus grows in build/fuzz/corpus (seeded
# from the corpus folder here); crashes and hangs land in build/fuzz/findings.
# JOBS parallel workers (at most 4 on a shared machine); CPU time is
# SECONDS x JOBS.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
seconds=${1:?usage: run.sh SECONDS [JOBS]}
jobs=${2:-1}
if ((jobs > 4)); then jobs=4; fi
out=$root/build/fuzz
[ -x "$out/fuzz_reader" ] || bash "$here/build.sh" "$out" >/dev/null
mkdir -p "$out/corpus" "$out/findings"
cp -n "$here"/corpus/* "$out/corpus/" 2>/dev/null || true
cd "$out"
exec ./fuzz_reader -dict="$here/rtf.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -jobs="$jobs" -workers="$jobs" -artifact_prefix="$out/findings/" \
  -print_final_stats=1 "$out/corpus"
