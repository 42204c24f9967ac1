#!/usr/bin/env bash
# Writes every layout of the diagram test's shapes as what it draws (one
# file a layout: the events' places, the sheets, every canvas call with its
# coordinates, text, font and pen) into OUT_DIR, and, given REF_DIR (such a
# folder written before a change meant to keep the drawings), compares the
# two byte for byte: exits 1 and names the layouts that differ. Not part of
# CI: it takes a few minutes.
#   scripts/diagram_dump.sh OUT_DIR [REF_DIR]
# Environment: BUILD_DIR (default build, configured already), JOBS (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { sed -n '2,9p' "$0"; exit 2; }
OUT=$1
REF=${2:-}
BUILD=${BUILD_DIR:-build}
JOBS=${JOBS:-4}
cmake --build "$BUILD" -j "$JOBS" --target dump_network_diagrams >/dev/null
rm -rf "$OUT"
mkdir -p "$OUT"
pids=()
for ((i = 0; i < JOBS; ++i)); do
  "$BUILD/tests/dump_network_diagrams" "$OUT" "$i/$JOBS" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" = 0 ] || { echo "the dump failed" >&2; exit 1; }
echo "$(find "$OUT" -type f | wc -l) layouts written to $OUT"
[ -n "$REF" ] || exit 0
if diff -rq "$REF" "$OUT"; then
  echo "every layout draws as in $REF"
else
  echo "layouts differ from $REF" >&2
  exit 1
fi
