#!/usr/bin/env bash
# Fills a saved-lists database with N lists (default 10000), then times
#   savedlists_bench DB --list
# against
#   sqlite3 DB "Select * from mateal order by id desc"
# whole process against whole process, and prints the ratio (target: <= 1.5).
# Uses hyperfine when it is installed, otherwise a loop of runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bench=${BENCH:-$root/build/bench/savedlists_bench/savedlists_bench}
count=${1:-10000}
runs=${RUNS:-30}

[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "sqlite3 shell is missing (scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/sortedlist.db"
"$bench" "$db" --fill "$count"
echo "database: $count saved lists, $(du -h "$db" | cut -f1)"
ours=("$bench" "$db" --list)
shell=(sqlite3 "$db" "Select * from mateal order by id desc")
[ "$("${ours[@]}" | wc -l)" -eq "$count" ] || { echo "listing gave the wrong number of rows" >&2; exit 1; }

if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/h.json" \
    "$bench $db --list" "sqlite3 $db 'Select * from mateal order by id desc'" >&2
  python3 - "$work/h.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
ours, shell = r[0]["mean"], r[1]["mean"]
print(f"savedlists_bench --list: {ours*1000:.2f} ms (median {r[0]['median']*1000:.2f})")
print(f"sqlite3 shell:           {shell*1000:.2f} ms (median {r[1]['median']*1000:.2f})")
print(f"ratio: {ours/shell:.3f} of means, {r[0]['median']/r[1]['median']:.3f} of medians (target <= 1.5)")
PY
else
  measure() {
    local best=""
    for _ in $(seq "$runs"); do
      local start end
      start=$(date +%s%N); "$@" >/dev/null; end=$(date +%s%N)
      local t=$(( (end - start) / 1000 ))
      if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    echo "$best"
  }
  "${ours[@]}" >/dev/null; "${shell[@]}" >/dev/null
  o=$(measure "${ours[@]}")
  s=$(measure "${shell[@]}")
  echo "savedlists_bench --list: best of $runs $((o / 1000)).$(( (o % 1000) / 10 )) ms"
  echo "sqlite3 shell:           best of $runs $((s / 1000)).$(( (s % 1000) / 10 )) ms"
  python3 -c "print(f'ratio: {$o/$s:.3f} (target <= 1.5)')"
fi
