#!/usr/bin/env bash
# Start-up of the program under Wine, with the full-size town database:
# from process start to the maximised main window, and to the first search
# result (F3, a surname, "Поиск", the rows in the list), measured by the GUI
# test's driver, which starts the program itself and polls its windows.
#
# The share of LoadDatabase is the difference to the same program built
# without the database work (zorvik-tallix-nodb: ZORVIK_NO_DATABASE leaves
# out its call in ui/win_main.cpp); when zorvik-search reads a payload (--database), the
# native time of the same start-up on the same executable is shown too.
#
#   bench/startup-wine.sh [RUNS]        (default 7; medians are reported)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-7}
native=${ZORVIK_NATIVE_BUILD:-build-release}
windows=${ZORVIK_WINDOWS_BUILD:-build-win}
out=$root/$windows/bench-startup
mkdir -p "$out"

release=$("$root/scripts/release.sh" --native-build "$native" --windows-build "$windows" \
            --out "$out/ZorvikTallix.exe" | tail -n 1)
cmake --build "$windows" --target zorvik-tallix-nodb zorvik-gui-driver >/dev/null
cp "$windows/ui/ZorvikTallixNoDatabase.exe" "$out/"
driver=$root/$windows/ui/zorvik-gui-driver.exe

WINE_GUI_PREFIX=$root/$windows/bench-wineprefix WINE_GUI_LOG=$out/xvfb.log \
  source "$root/scripts/wine-gui-env.sh"
trap wine_gui_stop EXIT

median() { LC_ALL=C sort -n | LC_ALL=C awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One start of a program: a "window first-result" line (NAME "-": no
# search).
measure() {
  local exe=$1 name=$2
  wine "$driver" startup-time "$(winepath -w "$exe")" "$name" 120000 | tr -d '\r' |
    awk -F '\t' '$1 == "window" { w = $2 } $1 == "first-result" { f = $2 } END { print w, f }'
}

# The two programs in turn, so that both meet the same load; one warm-up
# start each is not counted.
surname=иванов
measure "$out/ZorvikTallix.exe" "$surname" >/dev/null
measure "$out/ZorvikTallixNoDatabase.exe" - >/dev/null
: >"$out/full.txt"
: >"$out/nodb.txt"
for _ in $(seq "$runs"); do
  measure "$out/ZorvikTallix.exe" "$surname" >>"$out/full.txt"
  measure "$out/ZorvikTallixNoDatabase.exe" - >>"$out/nodb.txt"
done

full_window=$(awk '{ print $1 }' "$out/full.txt" | median)
full_result=$(awk '{ print $2 }' "$out/full.txt" | median)
nodb_window=$(awk '{ print $1 }' "$out/nodb.txt" | median)
archive_size=$(stat -c %s "$native/release/database.arc")

echo "Start-up under Wine ($(wine --version)), $runs runs each, medians, archive of $archive_size bytes:"
printf '  %-34s %8s s to the main window, %8s s to the first result (%s)\n' \
  "ZorvikTallix.exe (full database)" "$full_window" "$full_result" "$surname"
printf '  %-34s %8s s to the main window\n' "without the database work" "$nodb_window"
LC_ALL=C awk -v f="$full_window" -v n="$nodb_window" 'BEGIN {
  printf "  main window: %.2f times the time without the database work\n", f / n }'
LC_ALL=C awk -v f="$full_window" -v n="$nodb_window" 'BEGIN {
  printf "  LoadDatabase: %.4f s, %.0f%% of the time to the main window\n", f - n, 100 * (f - n) / f }'

if "$native/zorvik-search" --database "$release" --organisations --phone 0 >/dev/null 2>&1 &&
   command -v hyperfine >/dev/null; then
  echo "Native start-up of the same executable (zorvik-search --database, a search that finds nothing):"
  hyperfine --warmup 2 --runs 10 --style basic \
    "$native/zorvik-search --database $release --organisations --phone 99999999" 2>&1 | grep -v '^ *$'
fi
