#!/usr/bin/env bash
# Sets up what is missing, builds the release and starts it under Wine on
# the user's display, in a Russian locale so that the program's code page
# 1251 texts show correctly. The Wine prefix is the project's own
# (build-release/wineprefix), made on the first run.
#
#   scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (DISPLAY is not set); the program needs one" >&2
  exit 1
fi

scripts/setup.sh
release=$(scripts/release.sh | tail -n 1)

export WINEPREFIX=${ZORVIK_RUN_WINEPREFIX:-$PWD/build-release/wineprefix}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "run.sh: making the Wine prefix $WINEPREFIX (once)" >&2
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
# The archive reader's console progress reaches no one in the windowed program.
exec wine "$release" >/dev/null
