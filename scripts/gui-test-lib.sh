# The GUI test's helpers, sourced by scripts/test-gui.sh after it has set
# `out` (the folder for logs and screenshots), `driver` (the driver's
# Windows executable) and `display`, and started Wine
# (scripts/wine-gui-env.sh). Counts go to `passed` and `failed`.

passed=0
failed=0
step=0

# Waits for a condition with a deadline (seconds), polling every 0.1 s.
wait_for() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Waits (at most 60 s) for the started program to end and sets `code` to
# its exit code (run in this shell, not in $(...): only the shell that
# started the program can wait for it). The program is forgotten
# afterwards, so the cleanup leaves it alone.
wait_program_exit() {
  code=0
  wait_for 60 bash -c "! kill -0 $app_pid 2>/dev/null" || true
  wait "$app_pid" || code=$?
  app_pid=
}

# The driver, its code page 1251 output (with the runtime's CR LF line
# ends) turned into UTF-8 lines.
drv() {
  wine "$driver" "$@" >"$out/driver.out" || return 1
  iconv -f CP1251 -t UTF-8 <"$out/driver.out" | tr -d '\r'
}

shot() {
  step=$((step + 1))
  import -window root -display "$display" "$(printf '%s/%02d-%s.png' "$out" "$step" "$1")"
}

check() {  # what, actual, expected
  if [ "$2" == "$3" ]; then
    passed=$((passed + 1))
    echo "ok      $1"
  else
    failed=$((failed + 1))
    echo "FAILED  $1"
    echo "        expected: $(printf '%s' "$3" | head -c 400)"
    echo "        got:      $(printf '%s' "$2" | head -c 400)"
  fi
}

check_files() {  # what, actual file, expected file
  if cmp -s "$2" "$3"; then
    passed=$((passed + 1))
    echo "ok      $1 ($(wc -l <"$3") lines)"
  else
    failed=$((failed + 1))
    echo "FAILED  $1"
    diff "$3" "$2" | head -n 10 | sed 's/^/        /'
  fi
}

# The value of a "key<TAB>value" line of driver output.
field() { awk -F '\t' -v k="$1" '$1 == k { print $2; exit }'; }
# The text of control ID in `drv dialog` output.
control_text() { awk -F '\t' -v id="$1" '$1 == "control" && $2 == id { print $4; exit }'; }
control_checked() { awk -F '\t' -v id="$1" '$1 == "control" && $2 == id { print $5; exit }'; }

# True when the search dialog shows LABEL beside its name field.
search_dialog_shows() {
  wine "$driver" dialog "Поиск" | iconv -f CP1251 -t UTF-8 | grep -q "$1"
}

# F3, then the organisations directory in the search dialog, waiting until
# the dialog has switched its labels.
open_organisations_search() {
  drv key $VK_F3
  drv wait-dialog "Поиск" 10000
  drv click "Поиск" $RADIO_ORGANISATIONS
  wait_for 10 search_dialog_shows "Организация:"
}

# True when no dialog with that title is up once the program has handled
# everything sent to it so far.
selected_row_is() { [ "$(drv focus | field selected-row)" = "$1" ]; }

no_dialog_after_sync() {
  drv sync 10000
  ! drv wait-dialog "$1" 0 >/dev/null 2>&1
}

# The prefix's temporary folder (TEMP and TMP of HKCU\Environment) for the
# programs started from now on: a registry file, since a command-line
# argument reaches Wine's reg in the code page and would lose a Greek name.
set_wine_temp() {  # Windows path
  local value=${1//\\/\\\\}
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n"TEMP"="%s"\r\n"TMP"="%s"\r\n' \
    "$value" "$value" | iconv -f UTF-8 -t UTF-16 >"$out/environment.reg"
  wine regedit /S "$(winepath -w "$out/environment.reg")"
}
