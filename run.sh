#!/usr/bin/env bash
# Sets up the machine (Debian, as root), builds the program and starts it
# in the current working folder, where it keeps its data files.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
bash "$HERE/scripts/setup.sh"
BUILD=${BUILD_DIR:-$HERE/build}
cmake -S "$HERE" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target bangrava
exec "$BUILD/bangrava" "$@"
