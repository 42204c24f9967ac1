#!/usr/bin/env bash
# Sets up the machine (Debian, as root), builds the program and starts it in
# its data folder: $BANGRAVA_HOME when set, else ~/Bangrava (created when
# missing). On the first start in a folder without a database, the sample
# database of data/contoh/ is copied in with the method statements of its
# analyses (scripts/sample_data.sh); an existing database, and a method
# statement already in the folder, are never touched.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
bash "$HERE/scripts/setup.sh"
BUILD=${BUILD_DIR:-$HERE/build}
cmake -S "$HERE" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target bangrava
DATA="${BANGRAVA_HOME:-$HOME/Bangrava}"
mkdir -p "$DATA"
cd "$DATA"
bash "$HERE/scripts/sample_data.sh" "$HERE/data/contoh" "$(pwd)"
exec "$BUILD/bangrava" "$@"
