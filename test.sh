#!/usr/bin/env bash
# Sets up the machine (Debian, as root), builds everything and runs every test.
#   ./test.sh               the build CI runs (build/, RelWithDebInfo, g++),
#                           then every source of it compiled by clang too,
#                           syntax only (clang builds --sanitize and
#                           scripts/fuzz.sh): a source clang refuses fails
#                           the run
#   ./test.sh --sanitize    the whole suite built with clang under
#                           AddressSanitizer and UndefinedBehaviorSanitizer
#                           (build-sanitize/); slow, not part of CI
# Further arguments go to ctest. JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")"
SANITIZE=0
if [ "${1:-}" = "--sanitize" ]; then
  SANITIZE=1
  shift
fi
JOBS=${JOBS:-$(nproc)}
if [ "$SANITIZE" = 1 ]; then
  bash scripts/setup.sh --sanitize
  BUILD=${BUILD_DIR:-build-sanitize}
  FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DBANGRAVA_BENCH=OFF >/dev/null
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/sanitize/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  bash scripts/setup.sh --tests
  BUILD=${BUILD_DIR:-build}
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" -j "$JOBS"
if [ "$SANITIZE" = 0 ]; then
  python3 scripts/clang_syntax.py "$BUILD" "$JOBS"
fi
export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
ctest --output-on-failure -j "$JOBS" "$@"
