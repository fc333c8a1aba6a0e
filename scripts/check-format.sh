#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of the project differs from the
# layout .clang-format gives (Debian's clang-format). `clang-format -i FILE`
# puts a file right.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'resources/*.cpp' 'resources/*.h')
else
  mapfile -t files < <(find src tests bench resources \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
# clang-format names each file it would change in lines "FILE:LINE:COLUMN: error: ...".
report=$(printf '%s\0' "${files[@]}" \
  | xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run --Werror --ferror-limit=1 2>&1 >/dev/null || true)
differing=$(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ -n "$differing" ]; then
  echo "These files differ from the layout in .clang-format (clang-format -i FILE puts them right):"
  printf '  %s\n' $differing
  exit 1
fi
echo "All ${#files[@]} C++ files follow .clang-format."
