# Sourced by the GUI test and the start-up benchmark: a Wine prefix of their
# own, a Russian locale, no .NET or HTML engine, and an Xvfb display on which
# Wine shows a virtual desktop of the whole screen (so windows get their
# captions without a window manager).
#
#   WINE_GUI_PREFIX=DIR WINE_GUI_LOG=FILE source scripts/wine-gui-env.sh
#
# Exports WINEPREFIX, DISPLAY and the rest; wine_gui_stop ends the
# wineserver of the prefix and the Xvfb (call it from an EXIT trap).

export WINEPREFIX=$WINE_GUI_PREFIX
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=${WINEDEBUG:--all}
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8

# Xvfb picks a free display itself and writes its number (-displayfd), so
# runs side by side never share one.
wine_gui_number_file=$(mktemp)
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$wine_gui_number_file" \
  2>"${WINE_GUI_LOG:-/dev/null}" &
wine_gui_xvfb_pid=$!

wine_gui_stop() {
  wineserver -k 2>/dev/null || true
  kill "$wine_gui_xvfb_pid" 2>/dev/null || true
  wait "$wine_gui_xvfb_pid" 2>/dev/null || true
}

wine_gui_ready=0
for _ in $(seq 200); do
  if [ -s "$wine_gui_number_file" ]; then
    export DISPLAY=":$(head -n 1 "$wine_gui_number_file")"
    if xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then wine_gui_ready=1; break; fi
  fi
  sleep 0.1
done
rm -f "$wine_gui_number_file"
if [ "$wine_gui_ready" != 1 ]; then
  echo "Xvfb did not start" >&2
  wine_gui_stop
  exit 1
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
