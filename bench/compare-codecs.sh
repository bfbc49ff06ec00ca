#!/usr/bin/env bash
# Our compressed members beside xz, bzip2 and zstd, measured in one run.
#
#   bench/compare-codecs.sh [--build DIR] [--methods "1 2 3 4 5 6"] [--runs N]
#
# Inputs: the town's three directory members (zorvik-members on the
# committed data/town) and a text of several megabytes made from this
# repository's own texts (town data, help pages, docs, sources, in sorted
# path order), so the figures can be reproduced from a commit.
#
# Table 1, sizes per member: the context model alone and the picked block
# modes (tools/encoder/mode_picker.h) in the method given by --size-method
# (default 3), beside xz -9e, bzip2 -9 and zstd -19 of the same member; the
# "members" row adds up the database's members (its last column: picked
# against xz -9e, the best peer on every member so far).
#
# Table 2, decoding: for methods 1 to 6 an archive of each input made by
# `vemo a -mN` (picked modes), decoded and checked by `vemo t`; beside it
# `xz -d` (xz -9e) and `bzip2 -d` (bzip2 -9) on the same input. Times are
# hyperfine means (output to /dev/null), MB/s is input bytes / mean time,
# peak memory the maximum resident size from /usr/bin/time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build=build-bench
methods="1 2 3 4 5 6"
size_method=3
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --methods) methods=$2; shift 2 ;;
    --size-method) size_method=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "usage: bench/compare-codecs.sh [--build DIR] [--methods LIST] [--size-method N] [--runs N]" >&2; exit 2 ;;
  esac
done
for tool in hyperfine xz bzip2 zstd /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVIK_BENCH=ON >/dev/null
fi
cmake --build "$build" -j "${ZORVIK_JOBS:-2}" --target vemo zorvik-members bench-member-sizes >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/inputs"
"$build/zorvik-members" --town data/town --out "$work/inputs" >/dev/null
git ls-files -z -- data/town data/help docs '*.cpp' '*.h' | sort -z | xargs -0 cat >"$work/inputs/texts.txt"
inputs="flat.sdb org.sdb indices.sdb"
# The compiled help, when chmcmd can build it: the fourth member.
if cmake --build "$build" --target help-chm >/dev/null 2>&1 && [ -f "$build/help/help.chm" ]; then
  cp "$build/help/help.chm" "$work/inputs/help.chm"
  inputs="$inputs help.chm"
fi
inputs="$inputs texts.txt"

size_of() { stat -c %s "$1"; }

# --- Table 1: sizes -----------------------------------------------------------
echo "Compressed sizes in bytes (ours: method $size_method)"
printf '%-12s %10s %12s %12s %10s %10s %10s %8s\n' member size "model alone" "picked" "xz -9e" "bzip2 -9" "zstd -19" "picked/best"
total=(0 0 0 0 0 0)
for name in $inputs; do
  file=$work/inputs/$name
  read -r _ size plain picked modes < <("$build/bench/bench-member-sizes" "$size_method" "$file")
  xz9=$(xz -9e -c "$file" | wc -c)
  bz9=$(bzip2 -9 -c "$file" | wc -c)
  zs19=$(zstd -19 -q -c "$file" | wc -c)
  best=$xz9
  for peer in $bz9 $zs19; do [ "$peer" -lt "$best" ] && best=$peer; done
  printf '%-12s %10d %12d %12d %10d %10d %10d %8.3f  %s\n' "$name" "$size" "$plain" "$picked" "$xz9" "$bz9" "$zs19" \
    "$(echo "$picked / $best" | bc -l)" "$modes"
  if [ "$name" != texts.txt ]; then
    values=("$size" "$plain" "$picked" "$xz9" "$bz9" "$zs19")
    for i in 0 1 2 3 4 5; do total[$i]=$((total[i] + values[i])); done
  fi
done
printf '%-12s %10d %12d %12d %10d %10d %10d %8.3f\n' "members" "${total[@]}" \
  "$(echo "${total[2]} / ${total[3]}" | bc -l)"
echo

# --- Table 2: decoding speed --------------------------------------------------
# Mean time in seconds of a command, from hyperfine's JSON.
mean_of() {
  hyperfine --runs "$runs" --warmup 1 -N --export-json "$work/h.json" "$1" >/dev/null 2>&1 ||
    hyperfine --runs "$runs" --warmup 1 --export-json "$work/h.json" "$1" >/dev/null
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"])' "$work/h.json"
}
peak_of() { /usr/bin/time -f %M sh -c "$1 >/dev/null" 2>&1 >/dev/null | tail -1; }

echo "Decoding (mean of $runs runs; MB = 10^6 bytes of output)"
printf '%-10s %-9s %10s %10s %9s %9s\n' input codec compressed "time ms" "MB/s" "peak MiB"
row() {
  local name=$1 codec=$2 packed=$3 command=$4 size=$5
  local mean peak
  mean=$(mean_of "$command")
  peak=$(peak_of "$command")
  printf '%-10s %-9s %10d %10.1f %9.2f %9.1f\n' "$name" "$codec" "$packed" "$(echo "$mean * 1000" | bc -l)" \
    "$(echo "$size / $mean / 1000000" | bc -l)" "$(echo "$peak / 1024" | bc -l)"
}
# The three members decode from one archive; the peers get the same bytes
# as one file.
cat "$work/inputs/flat.sdb" "$work/inputs/org.sdb" "$work/inputs/indices.sdb" >"$work/members"
for name in members texts.txt; do
  if [ "$name" = members ]; then
    file=$work/members
    sources="flat.sdb org.sdb indices.sdb"
  else
    file=$work/inputs/$name
    sources=$name
  fi
  size=$(size_of "$file")
  for m in $methods; do
    archive=$work/$name.m$m.vmo
    (cd "$work/inputs" && "$root/$build/vemo" a "-m$m" "$archive" $sources >/dev/null)
    row "$name" "vemo -m$m" "$(size_of "$archive")" "$build/vemo t $archive" "$size"
  done
  xz -9e -c "$file" >"$work/$name.xz"
  bzip2 -9 -c "$file" >"$work/$name.bz2"
  row "$name" "xz -9e" "$(size_of "$work/$name.xz")" "xz -dc $work/$name.xz" "$size"
  row "$name" "bzip2 -9" "$(size_of "$work/$name.bz2")" "bzip2 -dc $work/$name.bz2" "$size"
done
