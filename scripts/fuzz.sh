#!/usr/bin/env bash
# Builds the fuzz targets with coverage-instrumented libraries (clang,
# -DBANGRAVA_FUZZ=ON, in build-fuzz/) and runs every target for a given
# time, each on a copy of its seed corpus (tests/fuzz/corpus/<target>/).
# Not part of CI.
#   scripts/fuzz.sh [seconds per target, default 600] [targets at a time, default 4]
# Environment: BUILD_DIR (default build-fuzz), JOBS (build jobs, default 4),
# TARGETS (space-separated names, default every tests/fuzz/fuzz_*.cpp).
# Each target runs niced; its log is BUILD_DIR/fuzz/<target>.log, its growing
# corpus BUILD_DIR/fuzz/<target>/ and any crash BUILD_DIR/fuzz/<target>-crash-*
# (the findings of an earlier run are first moved to BUILD_DIR/fuzz/earlier/).
# At the end the last coverage line (cov:, ft:, exec/s) of each target and
# its crashes are listed. Exits 0 when no target found a fault, 1 when one
# did (a crash, leak, timeout or out-of-memory file of this run, or a
# target that ended with an error of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-600}
AT_A_TIME=${2:-4}
BUILD=${BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-4}
if [ -z "${TARGETS:-}" ]; then
  TARGETS=$(find tests/fuzz -maxdepth 1 -name 'fuzz_*.cpp' |
    xargs -n1 basename | sed 's/\.cpp$//' | sort | tr '\n' ' ')
fi

bash scripts/setup.sh --sanitize  # clang and its sanitizer runtimes
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBANGRAVA_FUZZ=ON -DBANGRAVA_TESTS=OFF -DBANGRAVA_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "$JOBS" --target $TARGETS

OUT="$BUILD/fuzz"
mkdir -p "$OUT"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}

run_one() {
  local t=$1 code=0
  mkdir -p "$OUT/$t"
  if [ -d "tests/fuzz/corpus/$t" ]; then cp -n tests/fuzz/corpus/"$t"/* "$OUT/$t/" 2>/dev/null || true; fi
  nice -n 19 "$BUILD/$t" "$OUT/$t" -max_total_time="$SECONDS_PER_TARGET" -max_len=16384 -timeout=30 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$OUT/$t-" >"$OUT/$t.log" 2>&1 || code=$?
  echo "$code" >"$OUT/$t.exit"
}

# The findings of an earlier run are moved aside, so that only this run's count.
for t in $TARGETS; do
  for c in "$OUT/$t"-crash-* "$OUT/$t"-leak-* "$OUT/$t"-timeout-* "$OUT/$t"-oom-*; do
    if [ -e "$c" ]; then
      mkdir -p "$OUT/earlier"
      mv "$c" "$OUT/earlier/"
    fi
  done
done

running=0
for t in $TARGETS; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$AT_A_TIME" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

faults=0
echo "target                coverage"
for t in $TARGETS; do
  last=$(grep -E '#[0-9]+.*cov:' "$OUT/$t.log" | tail -1 || true)
  printf '%-21s %s\n' "$t" "${last:-(no coverage line; see $OUT/$t.log)}"
  found=0
  for c in "$OUT/$t"-crash-* "$OUT/$t"-leak-* "$OUT/$t"-timeout-* "$OUT/$t"-oom-*; do
    if [ -e "$c" ]; then
      echo "    found: $c"
      found=1
    fi
  done
  code=$(cat "$OUT/$t.exit" 2>/dev/null || echo "?")
  if [ "$found" = 0 ] && [ "$code" != 0 ]; then
    echo "    ended with exit code $code (see $OUT/$t.log)"
    found=1
  fi
  faults=$((faults + found))
done
if [ "$faults" -gt 0 ]; then
  echo "$faults of the targets found a fault"
  exit 1
fi
echo "no target found a fault"
exit 0
