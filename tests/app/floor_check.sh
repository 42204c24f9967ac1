#!/usr/bin/env bash
# The floor check (cmake/floors.cmake) on small trees: a tree that keeps
# every floor passes; each way of reaching past a floor is refused with a
# message naming the file, and the program's own sources pass.
#   floor_check.sh <top of the sources> <Qt's QtWidgets include folder>
set -euo pipefail
SRC="$1"
QTW="$2"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
check() { cmake -DROOT="$1" -DQT_WIDGETS_DIR="$QTW" -P "$SRC/cmake/floors.cmake" 2>&1; }

# A tree that keeps every floor: a header of each floor the probes name,
# and sources that include only what their floor uses, in every form.
base() {
  rm -rf "$T/tree"
  mkdir -p "$T/tree"/{platform,core/sub,ui,estimate,documents/paper,documents/rab,schedule,tests/support,bench}
  echo '#pragma once' >"$T/tree/platform/canvas.h"
  echo '#pragma once' >"$T/tree/core/records.h"
  echo '#pragma once' >"$T/tree/ui/table.h"
  echo '#pragma once' >"$T/tree/estimate/main_window.h"
  echo '#pragma once' >"$T/tree/documents/paper/frame.h"
  echo '#pragma once' >"$T/tree/documents/rab/rab_print.h"
  echo '#pragma once' >"$T/tree/tests/support/fixture.h"
  echo '#pragma once' >"$T/tree/bench/bench_support.h"
  printf '%s\n' '#include "core/records.h"' '#include "../platform/canvas.h"' '#include <core/records.h>' \
    '#include "table.h"' '#include <QWidget>' '#include <vector>' '#include "ui_generated.h"' >"$T/tree/ui/table.cpp"
  printf '%s\n' '#include "../paper/frame.h"' '#include "estimate/main_window.h"' >"$T/tree/documents/rab/rab_print.cpp"
  printf '%s\n' '#include <QString>' '#include "core/records.h"' >"$T/tree/core/sub/text.cpp"
}

base
out=$(check "$T/tree") || fail "a tree that keeps every floor was refused: $out"

# Each way past a floor: the file added, the words its refusal must hold.
cases=(
  "ui/probe.cpp|#include \"../estimate/main_window.h\"|ui/probe.cpp includes ../estimate/main_window.h"
  "ui/probe.cpp|#include <estimate/main_window.h>|ui/probe.cpp includes estimate/main_window.h"
  "ui/probe.cpp|#include \"./../estimate/main_window.h\"|ui/probe.cpp includes ./../estimate/main_window.h"
  "documents/paper/probe.cpp|#include \"../rab/rab_print.h\"|documents/paper/ stands only on"
  "documents/probe.cpp|#include \"core/records.h\"|documents/probe.cpp stands in no floor's folder"
  "core/sub/probe.cpp|#include <QWidget>|core/sub/probe.cpp includes the Qt Widgets header <QWidget>"
  "core/probe.h|#include <QtWidgets/QLabel>|core/probe.h includes the Qt Widgets header <QLabel>"
  "schedule/probe.cpp|#include \"tests/support/fixture.h\"|which is on no floor"
  "schedule/probe.cpp|#include <tests/support/fixture.h>|which is on no floor"
  "schedule/probe.cpp|#include \"../bench/bench_support.h\"|which is on no floor"
  "platform/probe.cpp|#include \"../../outside.h\"|which lies outside the sources"
  "platform/probe.cpp|#include \"core/records.h\"|platform/ is the ground floor"
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r file line want <<<"$c"
  [ "$want" = SKIP ] && continue
  base
  mkdir -p "$(dirname "$T/tree/$file")"
  echo "$line" >"$T/tree/$file"
  if out=$(check "$T/tree"); then fail "$file with '$line' passed"; fi
  echo "$out" | tr '\n' ' ' | tr -s ' ' | grep -qF "$want" || fail "$file with '$line': no '$want' in: $out"
  n=$((n + 1))
done

# The program's own sources keep every floor.
out=$(check "$SRC") || fail "the sources were refused: $out"
echo "floor check: the clean tree and the sources pass, $n ways past a floor refused"
