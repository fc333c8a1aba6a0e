#!/usr/bin/env bash
# Builds Orvanel and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
exec "$here/build/Orvanel.app/Contents/MacOS/orvanel" "$@"
