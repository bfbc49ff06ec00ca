#!/usr/bin/env bash
# Sets up what is missing, builds the release and starts it under Wine on
# the user's display, in a Russian locale so that the program's code page
# 1251 texts show correctly. The Wine prefix is the project's own
# (build-release/wineprefix), made on the first run.
#
# Without a display (DISPLAY unset) the program runs on a virtual one
# (Xvfb, in a Wine prefix of its own, build-release/wineprefix-xvfb): the
# script searches the residents named ИВАНОВ as a user would (through
# tests/gui/gui_driver.c), saves a screenshot of the result list, prints
# its path and ends the program.
#
#   scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/setup.sh
release=$(scripts/release.sh | tail -n 1)

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  export WINEPREFIX=${ZORVIK_RUN_WINEPREFIX:-$root/build-release/wineprefix}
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
fi

# ---------------------------------------------------------------------------
# No display: a sample search on a virtual one, and its screenshot.
# ---------------------------------------------------------------------------
echo "run.sh: no display (DISPLAY is not set): running the program on a virtual display" >&2
cmake --build build-win --target zorvik-gui-driver >/dev/null
driver=$root/build-win/ui/zorvik-gui-driver.exe
screenshot=$root/build-release/screenshot.png
surname=иванов
rows=$(build-release/zorvik-search --members build-release/release/members --residential --name "$surname" | wc -l)

if [ ! -f "$root/build-release/wineprefix-xvfb/system.reg" ]; then
  echo "run.sh: making the Wine prefix build-release/wineprefix-xvfb (once)" >&2
fi
WINE_GUI_PREFIX=$root/build-release/wineprefix-xvfb WINE_GUI_LOG=$root/build-release/xvfb.log \
  source scripts/wine-gui-env.sh
app_pid=
finish() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  wine_gui_stop
}
trap finish EXIT

# Keys and control ids of the search (ui/resource_ids.h).
VK_F3=114 EDIT_NAME=101 BUTTON_SEARCH=501
drv() { wine "$driver" "$@" >/dev/null; }

wine "$release" >/dev/null 2>&1 &
app_pid=$!
drv wait-main 120000
drv key $VK_F3
drv wait-dialog "Поиск" 10000
drv type "Поиск" $EDIT_NAME "$surname"
drv click "Поиск" $BUTTON_SEARCH
drv wait-items "$rows" 120000
import -window root -display "$DISPLAY" "$screenshot"
# The virtual display's empty border goes.
convert "$screenshot" -trim +repage "$screenshot" 2>/dev/null || true

echo "run.sh: the program found $rows residents named ИВАНОВ." >&2
echo "run.sh: to use it yourself, run scripts/run.sh where DISPLAY is set (a desktop session, or ssh -X)." >&2
echo "run.sh: screenshot of the search:" >&2
echo "$screenshot"
