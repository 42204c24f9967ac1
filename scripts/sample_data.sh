#!/usr/bin/env bash
# Puts the sample data into a data folder that has no database yet:
#   scripts/sample_data.sh SAMPLE_FOLDER DATA_FOLDER
# The method statements of the sample's analyses go to Kode_Analisis/ first,
# then the database itself, so that a start broken off halfway finds no
# database and places the sample again. Only what the folder lacks is
# copied: a method statement of the user's (in any letter case, as the
# program finds them) is never replaced. Each file is written whole under a
# temporary name and then linked to its name, which fails instead of
# replacing a file that appeared meanwhile.
set -euo pipefail
SRC=$1
DATA=$2

# Copies $1 to $2 unless $2 exists; true when it was copied.
place() {
  local tmp
  tmp="$(dirname "$2")/.$(basename "$2").$$.tmp"
  cp "$1" "$tmp"
  if ln "$tmp" "$2" 2>/dev/null; then
    rm -f "$tmp"
    return 0
  fi
  # A file system without hard links: a rename that does not replace.
  if [ ! -e "$2" ] && mv -n "$tmp" "$2" 2>/dev/null && [ ! -e "$tmp" ]; then
    return 0
  fi
  rm -f "$tmp"
  return 1
}

if [ -e "$DATA/bangrava.vdb" ]; then
  exit 0
fi

METODE="$DATA/Kode_Analisis"
if [ -e "$METODE" ] && [ ! -d "$METODE" ]; then
  echo "Metode pelaksanaan contoh tidak disalin: $METODE bukan folder." >&2
else
  mkdir -p "$METODE"
  copied=0
  for f in "$SRC"/Kode_Analisis/*.txt; do
    [ -e "$f" ] || continue
    name=$(basename "$f")
    if [ -n "$(find "$METODE" -maxdepth 1 -iname "$name" -print -quit)" ]; then
      continue
    fi
    if place "$f" "$METODE/$name"; then copied=$((copied + 1)); fi
  done
  if [ "$copied" -gt 0 ]; then
    echo "Metode pelaksanaan contoh ($copied file) disalin ke $METODE"
  fi
fi

if place "$SRC/bangrava.vdb" "$DATA/bangrava.vdb"; then
  echo "Database contoh disalin ke $DATA/bangrava.vdb"
fi
