#!/usr/bin/env bash
# scripts/sample_data.sh as ./run.sh runs it on a data folder: a fresh
# folder gets the sample database and every sample method statement; a
# method statement of the user's (in any letter case) and an existing
# database are never replaced; no temporary file is left behind.
set -euo pipefail
SRC="$1/data/contoh"
PLACE="$1/scripts/sample_data.sh"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A fresh folder.
mkdir "$T/fresh"
bash "$PLACE" "$SRC" "$T/fresh" >/dev/null
cmp "$SRC/bangrava.vdb" "$T/fresh/bangrava.vdb" || fail "database not copied whole"
n=0
for f in "$SRC"/Kode_Analisis/*.txt; do
  cmp "$f" "$T/fresh/Kode_Analisis/$(basename "$f")" || fail "$(basename "$f") not copied whole"
  n=$((n + 1))
done
[ "$n" -ge 16 ] || fail "only $n sample method statements"

# The user's own statements, one in another letter case, stay as they are.
mkdir -p "$T/user/Kode_Analisis"
printf 'milik saya\r\n' > "$T/user/Kode_Analisis/Ls.txt"
printf 'galian saya\r\n' > "$T/user/Kode_Analisis/TNH.01.txt"
bash "$PLACE" "$SRC" "$T/user" >/dev/null
[ "$(cat "$T/user/Kode_Analisis/Ls.txt")" = $'milik saya\r' ] || fail "Ls.txt replaced"
[ "$(cat "$T/user/Kode_Analisis/TNH.01.txt")" = $'galian saya\r' ] || fail "TNH.01.txt replaced"
[ ! -e "$T/user/Kode_Analisis/ls.txt" ] || fail "ls.txt added beside Ls.txt"
cmp "$SRC/Kode_Analisis/TNH.02.txt" "$T/user/Kode_Analisis/TNH.02.txt" || fail "missing TNH.02.txt not copied"

# A folder with its database: nothing is touched.
mkdir "$T/used"
printf 'database pengguna' > "$T/used/bangrava.vdb"
bash "$PLACE" "$SRC" "$T/used" >/dev/null
[ "$(cat "$T/used/bangrava.vdb")" = "database pengguna" ] || fail "database replaced"
[ ! -e "$T/used/Kode_Analisis" ] || fail "method statements added to a database of the user's"

# A plain file where the folder should be: the database still comes.
mkdir "$T/odd"
printf 'x' > "$T/odd/Kode_Analisis"
bash "$PLACE" "$SRC" "$T/odd" >/dev/null 2>&1
cmp "$SRC/bangrava.vdb" "$T/odd/bangrava.vdb" || fail "database not copied beside a file Kode_Analisis"
[ "$(cat "$T/odd/Kode_Analisis")" = "x" ] || fail "file Kode_Analisis replaced"

left=$(find "$T" -name '*.tmp' | wc -l)
[ "$left" -eq 0 ] || fail "$left temporary files left"
echo "sample data placed"
