#!/usr/bin/env bash
# Times sort_file against `LC_ALL=C.UTF-8 sort -f` on generated lists of
# ENTRIES and 10 x ENTRIES entries, with the default options plus headers,
# index numbers and duplicate removal. Prints the median wall times of RUNS
# alternating runs, their ratio, sort_file's peak memory and how its time
# grows with ten times the entries.
#
# usage: bench/sort_file/run_bench.sh [build-dir]   (default: build)
# env:   ENTRIES (1000000), RUNS (5), SCALE (1: also run 10 x ENTRIES; 0: skip)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
binary="$build/bench/sort_file/sort_file"
entries="${ENTRIES:-1000000}"
runs="${RUNS:-5}"
scale="${SCALE:-1}"
flags=(--addalphaheader=1 --addindexno=1 --checkdups=1)

if [ ! -x "$binary" ]; then
  echo "sort_file not built: run scripts/test.sh (or cmake --build $build --target sort_file)" >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time is missing: run scripts/install-deps.sh (package time)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Wall seconds and peak kilobytes of one command, from /usr/bin/time -v.
measure() {
  local report="$work/time.txt"
  /usr/bin/time -v "$@" > /dev/null 2> "$report"
  local wall rss
  wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$report" |
          awk -F: '{ if (NF == 3) print $1*3600 + $2*60 + $3; else print $1*60 + $2 }')"
  rss="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")"
  echo "$wall $rss"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# bench SIZE: prints "ours_seconds sort_seconds peak_kb" and a report line.
bench() {
  local size="$1" list="$work/list-$1.txt"
  python3 "$here/generate_list.py" "$size" "$list"
  local bytes
  bytes="$(stat -c %s "$list")"
  : > "$work/ours" ; : > "$work/sort"; : > "$work/rss"
  for ((run = 0; run < runs; run++)); do
    read -r wall rss < <(measure "$binary" "${flags[@]}" "$list")
    echo "$wall" >> "$work/ours"; echo "$rss" >> "$work/rss"
    read -r wall rss < <(measure env LC_ALL=C.UTF-8 sort -f "$list")
    echo "$wall" >> "$work/sort"
  done
  local ours theirs peak
  ours="$(median < "$work/ours")"
  theirs="$(median < "$work/sort")"
  peak="$(sort -g "$work/rss" | tail -1)"
  printf '%s entries (%s bytes): sort_file %.3f s, sort -f %.3f s, ratio %.2f, sort_file peak %d MB\n' \
    "$size" "$bytes" "$ours" "$theirs" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print a / b }')" "$((peak / 1024))" >&2
  echo "$ours"
}

echo "median of $runs alternating runs; flags: ${flags[*]}" >&2
small="$(bench "$entries")"
if [ "$scale" = 1 ]; then
  large="$(bench "$((entries * 10))")"
  printf 'ten times the entries: %.1f times the time\n' "$(awk -v a="$large" -v b="$small" 'BEGIN { print a / b }')" >&2
fi
