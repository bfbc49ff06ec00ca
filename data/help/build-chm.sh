#!/usr/bin/env bash
# Compiles the help pages into help.chm with chmcmd: the UTF-8 sources are
# converted to code page 1251 (the pages declare it) in a scratch folder,
# because chmcmd writes its output beside the project file.
# Usage: build-chm.sh OUTPUT_FILE
set -euo pipefail
out=${1:?usage: build-chm.sh OUTPUT_FILE}
src=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$src"/*.html "$src"/*.hhc "$src"/*.hhk "$src"/*.hhp "$src"/*.css; do
  iconv -f UTF-8 -t CP1251 "$f" > "$work/$(basename "$f")"
done
(cd "$work" && chmcmd --no-html-scan --verbosity 0 help.hhp >chmcmd.log 2>&1) || {
  cat "$work/chmcmd.log" >&2
  exit 1
}
mkdir -p "$(dirname "$out")"
mv "$work/help.chm" "$out"
