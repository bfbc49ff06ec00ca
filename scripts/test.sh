#!/usr/bin/env bash
# Sets up a fresh machine, builds both builds and runs every test:
# the native tests (with AddressSanitizer and UBSan), the same tests as
# 32-bit Windows programs under Wine, the command tests, the GUI test under
# Wine in Xvfb, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/setup.sh

jobs=$(nproc)

echo "== native build (sanitizers) =="
cmake -S . -B build -G Ninja -DZORVIK_SANITIZE=ON -DZORVIK_BENCH=OFF >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

echo "== Windows build, tests under Wine =="
export ZORVIK_WINEPREFIX="$root/build-win/wineprefix"
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build-win -j "$jobs"
ctest --test-dir build-win -j "$jobs" --output-on-failure

for extra in scripts/test-gui.sh scripts/test-fuzz.sh; do
  if [ -x "$extra" ]; then
    echo "== $extra =="
    "$extra"
  fi
done
echo "All tests passed."
