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

wine_gui_display=
for wine_gui_n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$wine_gui_n" ] && [ ! -e "/tmp/.X$wine_gui_n-lock" ]; then
    wine_gui_display=:$wine_gui_n
    break
  fi
done
if [ -z "$wine_gui_display" ]; then
  echo "no free X display" >&2
  exit 1
fi
Xvfb "$wine_gui_display" -screen 0 1280x1024x24 -nolisten tcp >"${WINE_GUI_LOG:-/dev/null}" 2>&1 &
wine_gui_xvfb_pid=$!
export DISPLAY=$wine_gui_display

wine_gui_stop() {
  wineserver -k 2>/dev/null || true
  kill "$wine_gui_xvfb_pid" 2>/dev/null || true
  wait "$wine_gui_xvfb_pid" 2>/dev/null || true
}

wine_gui_ready=0
for _ in $(seq 200); do
  if xdpyinfo -display "$wine_gui_display" >/dev/null 2>&1; then wine_gui_ready=1; break; fi
  sleep 0.1
done
if [ "$wine_gui_ready" != 1 ]; then
  echo "Xvfb did not start on $wine_gui_display" >&2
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
