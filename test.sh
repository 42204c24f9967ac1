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
# The compilers run through ccache when it is installed (the set-up installs
# it), and the clang pass skips a source it took before unchanged
# (scripts/clang_syntax.py): a run after another builds little.
# Each stage (set-up, build, tests, the clang syntax pass run beside the
# tests) prints its time as it ends, and the times of the stages run are
# listed again at the end.
set -euo pipefail
cd "$(dirname "$0")"
SANITIZE=0
if [ "${1:-}" = "--sanitize" ]; then
  SANITIZE=1
  shift
fi
JOBS=${JOBS:-$(nproc)}

# stage NAME COMMAND...: runs the command and prints how long it took; the
# times of the stages run are listed again when the script ends, a failed
# stage's with it.
TIMES=()
STAGE=""
STAGE_START=0
seconds_since() {
  local ms=$((($(date +%s%N) - $1) / 1000000))
  printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100))
}
stage() {
  STAGE=$1
  STAGE_START=$(date +%s%N)
  shift
  local code=0
  "$@" || code=$?
  # A failed stage stays named in STAGE: the list at the end marks it.
  if [ "$code" != 0 ]; then return "$code"; fi
  local took
  took=$(seconds_since "$STAGE_START")
  TIMES+=("$(printf '%-26s %8s s' "$STAGE" "$took")")
  echo "== $STAGE: $took s" >&2
  STAGE=""
}
report_times() {
  local code=$?
  if [ -n "$STAGE" ]; then
    TIMES+=("$(printf '%-26s %8s s  (failed, exit %d)' "$STAGE" "$(seconds_since "$STAGE_START")" "$code")")
  fi
  if ((${#TIMES[@]})); then
    echo "== stage times:" >&2
    printf '   %s\n' "${TIMES[@]}" >&2
  fi
}
trap report_times EXIT

LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ "$SANITIZE" = 1 ]; then
  BUILD=${BUILD_DIR:-build-sanitize}
  FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  stage "set-up" bash scripts/setup.sh --sanitize
  configure() {
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DBANGRAVA_BENCH=OFF >/dev/null
  }
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/sanitize/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  BUILD=${BUILD_DIR:-build}
  stage "set-up" bash scripts/setup.sh --tests
  configure() {
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" >/dev/null
  }
fi
build() {
  configure
  cmake --build "$BUILD" -j "$JOBS"
}
export QT_QPA_PLATFORM=offscreen
run_tests() {
  (cd "$BUILD" && ctest --output-on-failure -j "$JOBS" "$@")
}
if [ "$SANITIZE" = 1 ]; then
  stage "clang build (sanitizers)" build
  stage "tests" run_tests "$@"
  exit 0
fi
stage "g++ build" build
# The clang pass runs beside the tests, niced: the tests leave cores idle
# while they wait on LibreOffice and Gnumeric and at their long tail. Its
# report is printed once the tests end; a source clang refuses fails the run.
CLANG_LOG="$BUILD/clang_syntax.log"
CLANG_START=$(date +%s%N)
nice -n 5 python3 scripts/clang_syntax.py "$BUILD" "$JOBS" >"$CLANG_LOG" 2>&1 &
CLANG_PID=$!
TESTS_CODE=0
stage "tests" run_tests "$@" || TESTS_CODE=$?
if [ "$TESTS_CODE" != 0 ]; then
  TIMES+=("$(printf '%-26s %8s s  (failed, exit %d)' "tests" "$(seconds_since "$STAGE_START")" "$TESTS_CODE")")
fi
STAGE="clang syntax pass"
STAGE_START=$CLANG_START
CLANG_CODE=0
wait "$CLANG_PID" || CLANG_CODE=$?
cat "$CLANG_LOG"
if [ "$CLANG_CODE" = 0 ]; then
  TIMES+=("$(printf '%-26s %8s s  (beside the tests)' "clang syntax pass" "$(seconds_since "$CLANG_START")")")
  echo "== clang syntax pass: $(seconds_since "$CLANG_START") s (beside the tests)" >&2
  STAGE=""
fi
if [ "$TESTS_CODE" != 0 ]; then exit "$TESTS_CODE"; fi
exit "$CLANG_CODE"
