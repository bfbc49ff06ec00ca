#!/usr/bin/env bash
# Runs a Windows executable under Wine for ctest: a prefix of its own per
# build tree, a Russian locale, no .NET or HTML engine prompts, quiet logs.
set -u
exe="$1"; shift
: "${WINEPREFIX:=${ZORVIK_WINEPREFIX:-$HOME/.wine-zorvik}}"
export WINEPREFIX
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export LANG=ru_RU.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w 2>/dev/null || true
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$exe" "$@"
