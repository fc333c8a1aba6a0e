#!/usr/bin/env bash
# Lists a saved-lists database newest first, whole process against whole process:
#   savedlists_bench DB --list           the program's listing (id, DateStamp, title)
#   sqlite3 DB "select id, DateStamp, title from mateal order by id desc"
#   savedlists_bench DB --list-mapped    the program's listing through a 256 MB memory map
# at each size given (default 10000 and 100000 saved lists). The three run in turn,
# RUNS times (default 21); the script prints each one's median wall time and peak
# resident memory, and the ratio of the program's median to the shell's (target <= 1.5).
# Both print the same rows; the script checks that they agree byte for byte.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bench=${BENCH:-$root/build/bench/savedlists_bench/savedlists_bench}
runs=${RUNS:-21}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000)

[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "sqlite3 shell is missing (scripts/install-deps.sh)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
query="select id, DateStamp, title from mateal order by id desc"

for count in "${sizes[@]}"; do
  db="$work/sortedlist-$count.db"
  "$bench" "$db" --fill "$count"
  cmp <("$bench" "$db" --list) <(sqlite3 "$db" "$query") \
    || { echo "the listing and the shell disagree" >&2; exit 1; }
  echo "== $count saved lists, $(du -h "$db" | cut -f1) file"
  python3 - "$runs" "$bench" "$db" "$query" <<'PY'
import os, statistics, subprocess, sys, time
runs, bench, db, query = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
peakfile = db + ".peak"
commands = {
    "program --list": [bench, db, "--list"],
    "sqlite3 shell": ["sqlite3", db, query],
    "program, memory-mapped": [bench, db, "--list-mapped"],
}
times = {name: [] for name in commands}
peaks = {name: [] for name in commands}
devnull = open(os.devnull, "wb")
for name, command in commands.items():  # warm the file cache
    subprocess.run(command, stdout=devnull, check=True)
for _ in range(runs):
    for name, command in commands.items():  # in turn, so load changes hit all alike
        # GNU time reports the peak of the command itself, not of this script's fork.
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peakfile] + command, stdout=devnull)
        times[name].append(time.perf_counter() - start)
        if done.returncode != 0:
            sys.exit(f"{name} failed")
        peaks[name].append(int(open(peakfile).read().split()[-1]) / 1024)
for name in commands:
    print(f"{name:24} median {statistics.median(times[name]) * 1000:7.1f} ms"
          f"  (min {min(times[name]) * 1000:6.1f})  peak {max(peaks[name]):6.1f} MB")
ratio = statistics.median(times["program --list"]) / statistics.median(times["sqlite3 shell"])
print(f"ratio program/shell: {ratio:.2f} (target <= 1.5)")
PY
done
