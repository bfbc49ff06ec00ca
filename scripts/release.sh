#!/usr/bin/env bash
# Builds a release: the Windows program, the database (the town's members and
# help.chm in an archive) and the program with that database appended as its
# payload.
#
#   scripts/release.sh [--native-build DIR] [--windows-build DIR] [--out FILE]
#
# Defaults: native tools in build-release/, the program in build-win/, the
# release in build-release/ZorvikTallix.exe, its symbols beside it in
# ZorvikTallix.exe.debug. Prints the release's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

native=build-release
windows=build-win
out=
while [ $# -gt 0 ]; do
  case "$1" in
    --native-build) native=$2; shift 2 ;;
    --windows-build) windows=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: scripts/release.sh [--native-build DIR] [--windows-build DIR] [--out FILE]" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out=$native/ZorvikTallix.exe
jobs=${ZORVIK_JOBS:-2}

# Configure a build folder only once; later runs reuse its settings.
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVIK_BENCH=OFF >/dev/null
fi
if [ ! -f "$windows/CMakeCache.txt" ]; then
  cmake -S . -B "$windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
fi
cmake --build "$native" -j "$jobs" --target zorvik-members zorvik-database zorvik-search help-chm
cmake --build "$windows" -j "$jobs" --target zorvik-tallix

members=$native/release/members
mkdir -p "$members" "$(dirname "$out")"
"$native/zorvik-members" --town data/town --out "$members" >/dev/null
"$native/zorvik-database" --members "$members" --help-file "$native/help/help.chm" \
  --executable "$windows/ui/ZorvikTallix.exe" --out "$out" --archive "$native/release/database.arc" >&2
# The program is stripped when it is linked; its symbols go beside the
# release for debugging (the executable's debug link names this file).
cp "$windows/ui/ZorvikTallix.exe.debug" "$(dirname "$out")/"
echo "release: $(stat -c %s "$out") bytes, symbols in $(dirname "$out")/ZorvikTallix.exe.debug" >&2
echo "$out"
