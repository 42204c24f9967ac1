#!/usr/bin/env bash
# Installs what building, running and testing need, on Debian, as root.
# (valgrind: the benchmarks, built with everything, include its callgrind.h
# and count their instructions with it.)
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config
      qt6-base-dev libqt6printsupport6 libgl-dev qt6-l10n-tools
      libgtest-dev libgmock-dev libbenchmark-dev valgrind
      libfreexl-dev libhpdf-dev libjpeg62-turbo-dev libjpeg-turbo-progs
      poppler-utils python3-xlrd python3 gnumeric
      fonts-crosextra-carlito fonts-liberation2 fontconfig libfontconfig-dev)
# ./test.sh also reads the workbooks back with LibreOffice (a third reader
# beside Gnumeric and xlrd), compiles every source with clang too (syntax
# only), compiles through ccache and links with lld; ./test.sh --sanitize
# builds with clang and its sanitizer runtimes.
for arg in "$@"; do
  case "$arg" in
    --tests) PKGS+=(clang lld libreoffice-calc-nogui ccache) ;;
    --sanitize) PKGS+=(clang libreoffice-calc-nogui) ;;
  esac
done
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" != 0 ]; then
    echo "Paket berikut belum terpasang dan perlu root: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
