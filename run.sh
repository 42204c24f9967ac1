#!/usr/bin/env bash
# Sets up the machine (Debian, as root), builds the program and starts it in
# its data folder: $BANGRAVA_HOME when set, else ~/Bangrava (created when
# missing). On the first start in a folder without a database, the sample
# database of data/contoh/ is copied in; an existing database is never touched.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
bash "$HERE/scripts/setup.sh"
BUILD=${BUILD_DIR:-$HERE/build}
cmake -S "$HERE" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target bangrava
DATA="${BANGRAVA_HOME:-$HOME/Bangrava}"
mkdir -p "$DATA"
cd "$DATA"
if [ ! -e bangrava.vdb ]; then
  cp "$HERE/data/contoh/bangrava.vdb" bangrava.vdb.tmp && mv bangrava.vdb.tmp bangrava.vdb
  echo "Database contoh disalin ke $DATA/bangrava.vdb"
fi
exec "$BUILD/bangrava" "$@"
