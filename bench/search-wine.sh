#!/usr/bin/env bash
# Searches under Wine, with the full-size town database: from the click on
# "Поиск" until the progress box has closed with the rows in the list,
# measured by the GUI test's driver, beside zorvik-search.exe answering the
# same query under the same Wine (its own start-up and loading included).
# Four queries: the whole residential directory, the whole organisations
# directory, one surname and a wildcard address. The programs run in turn
# within each round, so all of them meet the same load.
#
#   bench/search-wine.sh [RUNS] [EXE...]   (default 5 runs, the release;
#                                           medians are reported)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-5}
shift || true
native=${ZORVIK_NATIVE_BUILD:-build-release}
windows=${ZORVIK_WINDOWS_BUILD:-build-win}
out=$root/$windows/bench-search
mkdir -p "$out"

release=$("$root/scripts/release.sh" --native-build "$native" --windows-build "$windows" \
            --out "$out/ZorvikTallix.exe" | tail -n 1)
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("$release")
cmake --build "$windows" --target zorvik-gui-driver zorvik-search >/dev/null
driver=$root/$windows/ui/zorvik-gui-driver.exe
console=$root/$windows/zorvik-search.exe

WINE_GUI_PREFIX=$root/$windows/bench-wineprefix WINE_GUI_LOG=$out/xvfb.log \
  source "$root/scripts/wine-gui-env.sh"
trap wine_gui_stop EXIT

median() { LC_ALL=C sort -n | LC_ALL=C awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# name | directory | search dialog edit (0: none) | text | zorvik-search options
queries=(
  "all residents|residential|0||--residential"
  "all organisations|organisations|0||--organisations"
  "one surname|residential|101|ИВАНОВ|--residential --name ИВАНОВ"
  "wildcard address|residential|103|?*?*?*?*Щ|--residential --address ?*?*?*?*Щ"
)

rows_of() {  # zorvik-search options: the number of rows it finds
  # shellcheck disable=SC2086
  "$native/zorvik-search" --database "$release" $1 | wc -l
}

# One round of one program: start it, run the four searches, end it.
# Appends "query seconds" lines to FILE.
measure_program() {
  local exe=$1 file=$2 query name kind edit text options
  wine "$exe" >/dev/null 2>&1 &
  local pid=$!
  wine "$driver" wait-main 120000 >/dev/null
  for query in "${queries[@]}"; do
    IFS='|' read -r name kind edit text options <<<"$query"
    printf '%s\t%s\n' "$name" \
      "$(wine "$driver" time-search "$kind" "$edit" "$text" "$(rows_of "$options")" 300000 | tr -d '\r')" >>"$file"
  done
  wine "$driver" close >/dev/null
  wine "$driver" wait-dialog "Завершение работы" 10000 >/dev/null
  wine "$driver" click "Завершение работы" 6 >/dev/null
  wait "$pid" || true
}

# The same queries through zorvik-search.exe, timed from outside.
measure_console() {
  local file=$1 query name kind edit text options started
  for query in "${queries[@]}"; do
    IFS='|' read -r name kind edit text options <<<"$query"
    started=$(date +%s.%N)
    # To a file: the runtime writes to a character device such as /dev/null
    # unbuffered, a call per character.
    # shellcheck disable=SC2086
    wine "$console" --database "$(winepath -w "$release")" $options >"$out/console-rows.txt"
    LC_ALL=C awk -v s="$started" -v e="$(date +%s.%N)" -v n="$name" 'BEGIN { printf "%s\t%.4f\n", n, e - s }' >>"$file"
  done
}

rm -f "$out"/times-*.txt
# A warm-up round, not counted.
measure_console /dev/null
for i in "${!programs[@]}"; do measure_program "${programs[$i]}" /dev/null; done
for _ in $(seq "$runs"); do
  measure_console "$out/times-console.txt"
  for i in "${!programs[@]}"; do measure_program "${programs[$i]}" "$out/times-$i.txt"; done
done

printf 'Searches under Wine (%s), %s runs, medians in seconds:\n' "$(wine --version)" "$runs"
printf '  %-18s %8s' "query" "console"
for i in "${!programs[@]}"; do printf ' %12s %6s' "program $i" "ratio"; done
printf '\n'
for query in "${queries[@]}"; do
  name=${query%%|*}
  c=$(awk -F '\t' -v n="$name" '$1 == n { print $2 }' "$out/times-console.txt" | median)
  printf '  %-18s %8s' "$name" "$c"
  for i in "${!programs[@]}"; do
    p=$(awk -F '\t' -v n="$name" '$1 == n { print $2 }' "$out/times-$i.txt" | median)
    printf ' %12s %6s' "$p" "$(LC_ALL=C awk -v p="$p" -v c="$c" 'BEGIN { printf "%.2f", p / c }')"
  done
  printf '\n'
done
for i in "${!programs[@]}"; do echo "  program $i: ${programs[$i]}"; done
