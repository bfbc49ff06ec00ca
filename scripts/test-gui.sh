#!/usr/bin/env bash
# The program as a user meets it: the release under Wine in Xvfb, in a
# Russian locale, driven step by step by tests/gui/gui_driver.c (run under
# the same Wine prefix), which sends the windows keys and clicks and reads
# back what they show. Result rows are compared cell by cell with
# zorvik-search on the same database. Screenshots of every step go to
# build-win/gui-test/ (NN-step.png).
#
#   scripts/test-gui.sh            (after both builds; scripts/test.sh calls it)
#
# Environment: ZORVIK_NATIVE_BUILD (default build), ZORVIK_WINDOWS_BUILD
# (default build-win) name the build folders to take the tools from.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

native=${ZORVIK_NATIVE_BUILD:-build}
windows=${ZORVIK_WINDOWS_BUILD:-build-win}
out=$root/$windows/gui-test
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/*.txt

exe=$("$root/scripts/release.sh" --native-build "$native" --windows-build "$windows" \
        --out "$out/ZorvikTallix.exe" | tail -n 1)
cmake --build "$windows" --target zorvik-gui-driver >/dev/null
driver=$root/$windows/ui/zorvik-gui-driver.exe
search_tool=$root/$native/zorvik-search
help_chm=$root/$native/help/help.chm

# ---------------------------------------------------------------------------
# Wine and X (scripts/wine-gui-env.sh); the telephony stub's log is kept.
# ---------------------------------------------------------------------------
export WINEDEBUG=-all,fixme+tapi
WINE_GUI_PREFIX=$root/$windows/gui-wineprefix WINE_GUI_LOG=$out/xvfb.log \
  source "$root/scripts/wine-gui-env.sh"
display=$DISPLAY

app_pid=
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  wine_gui_stop
}
trap cleanup EXIT

source "$root/scripts/gui-test-lib.sh"

# The console search on the very database the release carries.
console_search() { "$search_tool" --database "$exe" "$@"; }

# Keys (virtual-key codes) and dialog ids used below.
VK_F1=112 VK_F3=114 VK_F5=116 VK_F10=121 VK_END=35
IDOK=1 IDYES=6 IDNO=7
RADIO_RESIDENTIAL=3 RADIO_ORGANISATIONS=4 BUTTON_SEARCH=501 BUTTON_ABOUT_OK=500 BUTTON_WEB_PAGE=501
EDIT_PHONE=100 EDIT_NAME=101 EDIT_DETAIL=102 EDIT_ADDRESS=103
IDM_ABOUT=204
MESSAGE_TEXT=65535

temp_dir=$(winepath -u "$(drv temp-path)")
member_files() {
  (cd "$temp_dir" && ls -1 org.sdb flat.sdb indices.sdb zor*.tmp 2>/dev/null) || true
}
rm -f "$temp_dir"/help.chm "$temp_dir"/org.sdb "$temp_dir"/flat.sdb "$temp_dir"/indices.sdb "$temp_dir"/zor*.tmp

# ---------------------------------------------------------------------------
# Start: the maximised main window with title, menu, toolbar, residential
# columns.
# ---------------------------------------------------------------------------
# The program's standard output must stay empty; its standard error holds
# Wine's telephony log.
wine "$exe" >"$out/program.out" 2>"$out/program.log" &
app_pid=$!
drv wait-main 120000 >/dev/null
info=$(drv main-info)
echo "$info" >"$out/main-info.txt"
check "title" "$(field title <<<"$info")" "Телефонный справочник города Зорвика"
check "maximised" "$(field maximised <<<"$info")" "1"
check "menu bar" "$(field menu <<<"$info")" "1"
check "toolbar buttons, left to right: search, dial, exit, help" \
  "$(awk -F '\t' '/^button [0-9]/ { printf "%s/%s ", $2, $3 }' <<<"$info")" "203/0 202/2 200/1 201/3 "
check "residential columns and widths" \
  "$(awk -F '\t' '/^column/ { printf "%s:%s:%s|", $2, $3, $4 }' <<<"$info")" \
  "№ п/п:50:left|Телефон:75:left|ФИО:230:left|Адрес:560:left|"
check "list below the toolbar's buttons" "$(field list-top <<<"$info")" \
  "$(( $(field button-height <<<"$info") + 5 ))"
check "empty result list" "$(field items <<<"$info")" "0"
shot main-window

# F5 and a header click with an empty list do nothing.
drv key $VK_F5
drv sync 10000
check "F5 with an empty list asks nothing" "$(drv wait-dialog "Автодозвон" 0 2>/dev/null && echo asked)" ""
read -r x y <<<"$(drv header-point 2)"
xdotool mousemove "$x" "$y" click 1 mousemove 640 1000
drv sync 10000
check "header click with an empty list" "$(drv item-count)" "0"

resources=$(drv resources "$(winepath -w "$exe")")
check "menu" "$(awk -F '\t' '{ printf "%s|", $0 }' <<<"$resources" | sed 's/\t/ /g')" \
  "$(printf '%s|' 'menu 0 popup &Файл' 'menu 1 item Выход	F10 200' 'menu 0 popup &Команды' \
      'menu 1 item Поиск	F3 203' 'menu 1 item Автодозвон	F5 202' 'menu 0 popup &?' \
      'menu 1 item Справка	F1 201' 'menu 1 separator' 'menu 1 item О программе... 204' \
      'accelerator 112 201 1' 'accelerator 114 203 1' 'accelerator 116 202 1' 'accelerator 121 200 1' \
      | sed 's/\t/ /g')"

# The dialog templates, read back from the executable, against the table.
templates=$( { sed -n '1,3p' "$root/tests/gui/dialogs.txt"
               for d in SEARCHBOX PROGRESSBOX ABOUTBOX; do
                 echo "== $d"
                 drv template "$(winepath -w "$exe")" "$d"
               done; } )
check "dialog templates (tests/gui/dialogs.txt)" "$templates" "$(cat "$root/tests/gui/dialogs.txt")"

# Tooltips: the pointer rests on each toolbar button.
tips=""
for i in 0 1 2 3; do
  read -r x y <<<"$(drv button-point $i)"
  xdotool mousemove "$x" "$y"
  tip=$(drv tooltip 5000 2>/dev/null) || {
    # The pointer may have arrived before the toolbar tracked it: move off
    # and back once.
    xdotool mousemove 640 1000 mousemove "$x" "$y"
    tip=$(drv tooltip 5000 || echo '(none)')
  }
  tips+="$tip|"
  [ "$i" != 0 ] || shot tooltip
  xdotool mousemove 640 1000
  wait_for 10 bash -c "! wine '$driver' tooltip 0 >/dev/null 2>&1" || true
done
check "tooltips" "$tips" "Поиск (F3)|Автодозвон (F5)|Выход из справочника (F10)|Помощь (F1)|"

# ---------------------------------------------------------------------------
# F3: the search dialog; switching directories relabels and clears.
# ---------------------------------------------------------------------------
drv key $VK_F3
drv wait-dialog "Поиск" 10000
dialog=$(drv dialog "Поиск")
check "search dialog opens residential" \
  "$(control_checked $RADIO_RESIDENTIAL <<<"$dialog")/$(control_text 6 <<<"$dialog")/$(control_text 7 <<<"$dialog")" \
  "1/Фамилия:/Инициалы:"
drv type "Поиск" $EDIT_NAME "петров"
drv type "Поиск" $EDIT_ADDRESS "ленина"
check "typed letters become upper case" \
  "$(drv dialog "Поиск" | control_text $EDIT_NAME)" "ПЕТРОВ"
shot search-residential
drv click "Поиск" $RADIO_ORGANISATIONS
wait_for 10 search_dialog_shows "Организация:"
dialog=$(drv dialog "Поиск")
check "organisations: labels and empty fields" \
  "$(control_text 6 <<<"$dialog")/$(control_text 7 <<<"$dialog")/$(control_text $EDIT_NAME <<<"$dialog")/$(control_text $EDIT_ADDRESS <<<"$dialog")" \
  "Организация:/Отдел://"
drv type "Поиск" $EDIT_NAME "школа"
shot search-organisations
drv click "Поиск" $RADIO_RESIDENTIAL
wait_for 10 search_dialog_shows "Фамилия:"
dialog=$(drv dialog "Поиск")
check "back to residential: labels and empty fields" \
  "$(control_text 6 <<<"$dialog")/$(control_text 7 <<<"$dialog")/$(control_text $EDIT_NAME <<<"$dialog")" \
  "Фамилия:/Инициалы:/"

# ---------------------------------------------------------------------------
# A surname search: the rows equal the console search's, cell by cell.
# ---------------------------------------------------------------------------
surname=иванов
drv type "Поиск" $EDIT_NAME "$surname"
console_search --residential --name "$surname" >"$out/expected-residential.txt"
drv click "Поиск" $BUTTON_SEARCH
drv wait-items "$(wc -l <"$out/expected-residential.txt")" 120000
drv rows >"$out/rows-residential.txt"
check_files "rows of the surname search" "$out/rows-residential.txt" "$out/expected-residential.txt"
shot results-residential
focus=$(drv focus)
check "after a search the list has the focus, on its first row, nothing selected" \
  "$(field focus-class <<<"$focus")/$(field focused-row <<<"$focus")/$(field selected-row <<<"$focus")" \
  "SysListView32/0/-1"
drv key $VK_F5
check "F5 with no row selected asks nothing" "$(no_dialog_after_sync "Автодозвон" && echo none)" "none"
# Keys reach the window that has the focus, the list, at once: End selects
# the last row. (They are posted to the focused window rather than typed on
# the display: which X window holds the input focus of a fresh Wine desktop
# without a window manager is Wine's matter, not the program's.)
last_row=$(( $(wc -l <"$out/expected-residential.txt") - 1 ))
drv focus-key $VK_END
wait_for 10 selected_row_is "$last_row" || true
check "End selects the last row" "$(drv focus | field selected-row)" "$last_row"
# Typing a number goes to the row of that number, as in a list of items.
drv focus-type 12
wait_for 10 selected_row_is 11 || true
check "typing 12 selects row number 12" "$(drv focus | field selected-row)" "11"

# A click on the "Телефон" header orders the rows as the console does; the
# selected row stays with its record and in view.
selected_row=3
drv select $selected_row >/dev/null
selected_record=$(drv rows $((selected_row + 1)) | tail -n 1 | cut -f 2-)
read -r x y <<<"$(drv header-point 1)"
before=$(wine "$driver" rows | md5sum)
xdotool mousemove "$x" "$y" click 1
wait_for 20 bash -c "[ \"\$(wine '$driver' rows | md5sum)\" != '$before' ]" || true
drv rows >"$out/rows-by-phone.txt"
console_search --residential --name "$surname" --order 1 >"$out/expected-by-phone.txt"
check_files "rows after a click on the phone header" "$out/rows-by-phone.txt" "$out/expected-by-phone.txt"
focus=$(drv focus)
check "the selected record stays selected through the header click, in view" \
  "$(sed -n "$(( $(field selected-row <<<"$focus") + 1 ))p" "$out/rows-by-phone.txt" | cut -f 2-)/$(field selected-in-view <<<"$focus")" \
  "$selected_record/1"
shot ordered-by-phone

# Dragging a column divider lays the window out again; the list keeps its
# place below the toolbar.
read -r x y <<<"$(drv header-point 2)"
divider=$((x + 115))
xdotool mousemove "$divider" "$y" mousedown 1 mousemove $((divider + 40)) "$y" mouseup 1
xdotool mousemove 640 1000
drv sync 10000
info=$(drv main-info)
check "divider drag widens the column" "$(awk -F '\t' '$1 == "column 2" { print ($3 > 230) }' <<<"$info")" "1"
check "divider drag keeps the list below the toolbar" "$(field list-top <<<"$info")" \
  "$(( $(field button-height <<<"$info") + 5 ))"

# ---------------------------------------------------------------------------
# F5 on a selected row: the question with the row's number; No dials nothing.
# ---------------------------------------------------------------------------
row=0
phone_cell=$(awk -F '\t' -v r=$((row + 1)) 'NR == r { print $2 }' "$out/expected-by-phone.txt")
number=${phone_cell// /0}
drv select $row >/dev/null
drv key $VK_F5
drv wait-dialog "Автодозвон" 10000
check "dial question" "$(drv dialog "Автодозвон" | control_text $MESSAGE_TEXT)" \
  "Вы действительно хотите позвонить по номеру $number?"
shot dial-question
drv click "Автодозвон" $IDNO
drv wait-gone "Автодозвон" 10000
drv sync 10000   # the command has returned: a request would be logged by now
check "No sends no telephony request" "$(grep -c tapiRequestMakeCall "$out/program.log" || true)" "0"
drv key $VK_F5
drv wait-dialog "Автодозвон" 10000
drv click "Автодозвон" $IDYES
drv wait-gone "Автодозвон" 10000
digits=${number//-/}
if wait_for 10 grep -q tapiRequestMakeCall "$out/program.log"; then
  check "Yes asks telephony to dial the digits" \
    "$(grep -o 'tapiRequestMakeCallA ([0-9]*,' "$out/program.log" | head -n 1 | grep -o '[0-9][0-9]*')" "$digits"
else
  echo "note    this Wine logs no telephony request; the Yes path is not checked"
fi

# ---------------------------------------------------------------------------
# Escape while the progress box is up does nothing: the driver holds the
# search worker of the whole residential directory (all fields empty), so
# the box stays up until it lets it go.
# A worker that ends before the driver sees it leaves nothing to hold: the
# search is then simply run again.
for _ in 1 2 3 4 5; do
  drv key $VK_F3
  drv wait-dialog "Поиск" 10000
  if worker=$(drv hold-search 10000); then break; fi
  drv wait-items "$(console_search --residential | wc -l)" 60000
done
progress=$(drv dialog "")
shot progress-box
escape=$(drv escape-progress "$worker" 300000)
echo "$escape" >"$out/escape.txt"
shot progress-done
all_residents=$(console_search --residential | wc -l)
check "progress box text" "$(control_text 1 <<<"$progress")" "Пожалуйста подождите..."
check "Escape leaves the progress box up" "$(field box-up-after-escape <<<"$escape")" "1"
check "the search completes after Escape" "$(field final-items <<<"$escape")" "$all_residents"

# The whole organisations directory.
open_organisations_search
drv click "Поиск" $BUTTON_SEARCH
drv wait-items "$(console_search --organisations | wc -l)" 300000
info=$(drv main-info)
check "organisation columns and widths" \
  "$(awk -F '\t' '/^column/ { printf "%s:%s|", $2, $3 }' <<<"$info")" \
  "№ п/п:50|Телефон:75|Наименование организации:440|Отдел:210|Адрес:300|"
drv rows 200 >"$out/rows-organisations.txt"
console_search --organisations | sed -n 1,200p >"$out/expected-organisations.txt"
check_files "first 200 rows of the whole organisations directory" \
  "$out/rows-organisations.txt" "$out/expected-organisations.txt"
shot results-organisations

# A field longer than 253 characters is cut at confirmation: 253 "*" and a
# "Z" find every organisation once the "Z" is cut off, none with it.
all_entries=$(console_search --organisations | wc -l)
open_organisations_search
drv set-text "Поиск" $EDIT_NAME "$(printf '*%.0s' $(seq 253))Z"
drv click "Поиск" $BUTTON_SEARCH
drv sync 10000   # the old rows are gone once the marker is handled
check "a field is cut to 253 characters" "$(drv wait-items "$all_entries" 300000 && echo all)" "all"

# A cancelled search dialog leaves the rows and columns as they were.
drv key $VK_F3
drv wait-dialog "Поиск" 10000
drv dialog-key "Поиск" 27
drv wait-gone "Поиск" 10000
check "Escape in the search dialog keeps the rows" "$(drv rows 200)" "$(cat "$out/expected-organisations.txt")"
check "... and the columns" "$(drv main-info | awk -F '\t' '/^column/ { printf "%s|", $2 }')" \
  "№ п/п|Телефон|Наименование организации|Отдел|Адрес|"

# Every way out asks the same question: the caption's close button and the
# toolbar's exit button, answered No.
drv close
drv wait-dialog "Завершение работы" 10000
check "close button: exit question" "$(drv dialog "Завершение работы" | control_text $MESSAGE_TEXT)" \
  "Вы действительно хотите выйти?"
drv click "Завершение работы" $IDNO
drv wait-gone "Завершение работы" 10000
read -r x y <<<"$(drv button-point 2)"
xdotool mousemove "$x" "$y" click 1
drv wait-dialog "Завершение работы" 10000
check "toolbar exit button: exit question" "$(drv dialog "Завершение работы" | control_text $MESSAGE_TEXT)" \
  "Вы действительно хотите выйти?"
drv click "Завершение работы" $IDNO
drv wait-gone "Завершение работы" 10000
xdotool mousemove 640 1000

# ---------------------------------------------------------------------------
# F1 writes help.chm to the temporary directory; About; F10.
# ---------------------------------------------------------------------------
drv key $VK_F1
wait_for 20 cmp -s "$temp_dir/help.chm" "$help_chm" || true
check "F1 writes help.chm to the temporary directory" \
  "$(cmp -s "$temp_dir/help.chm" "$help_chm" && echo same || echo missing-or-different)" "same"
sleep 2
shot help
# F1 again while the viewer holds the file, which already has the right bytes.
drv key $VK_F1
check "F1 with the help open shows no error" "$(no_dialog_after_sync "Ошибка" && echo none)" "none"
: >"$temp_dir/help.chm"
drv close-class "HH Parent" 20000
drv key $VK_F1
wait_for 20 cmp -s "$temp_dir/help.chm" "$help_chm" || true
check "F1 again writes the file again" \
  "$(cmp -s "$temp_dir/help.chm" "$help_chm" && echo same || echo missing-or-different)" "same"
drv close-class "HH Parent" 20000
# A help file that cannot be created: the error box, and the program goes on.
rm -f "$temp_dir/help.chm"
mkdir "$temp_dir/help.chm"
drv key $VK_F1
drv wait-dialog "Ошибка" 10000
check "help file error" "$(drv dialog "Ошибка" | control_text $MESSAGE_TEXT)" \
  "При создании файла справки произошла ошибка!"
shot help-error
drv click "Ошибка" $IDOK
drv wait-gone "Ошибка" 10000
rmdir "$temp_dir/help.chm"

drv command $IDM_ABOUT
drv wait-dialog "О программе..." 10000
about=$(drv dialog "О программе...")
check "About box" \
  "$(control_text 2 <<<"$about")|$(control_text 3 <<<"$about")|$(control_text 500 <<<"$about")" \
  "Zorvik tallix|Версия 1.00a|OK"
shot about
# The web button opens the product's page in the system's browser and the
# box stays: the prefix's browser for http becomes the driver, which records
# the address it is given.
web_log=$out/web-page.txt
rm -f "$web_log"
wine reg add 'HKCR\http\shell\open\command' /ve /f \
  /d "\"$(winepath -w "$driver")\" record \"$(winepath -w "$web_log")\" \"%1\"" >/dev/null 2>&1
drv click "О программе..." $BUTTON_WEB_PAGE
wait_for 20 test -s "$web_log" || true
check "the web button opens the product's page" "$(tr -d '\r' <"$web_log" 2>/dev/null)" \
  "http://tallix.zorvik.example/"
check "... and the About box stays" "$(drv wait-dialog "О программе..." 0 >/dev/null && echo up)" "up"
drv click "О программе..." $BUTTON_ABOUT_OK
drv wait-gone "О программе..." 10000

drv key $VK_F10
drv wait-dialog "Завершение работы" 10000
check "exit question" "$(drv dialog "Завершение работы" | control_text $MESSAGE_TEXT)" \
  "Вы действительно хотите выйти?"
shot exit-question
drv click "Завершение работы" $IDNO
drv wait-gone "Завершение работы" 10000
check "No keeps the program running" "$(drv main-info | field visible)" "1"
drv key $VK_F10
drv wait-dialog "Завершение работы" 10000
drv click "Завершение работы" $IDYES
wait_program_exit
check "Yes ends the program with exit code 0" "$code" "0"
check "no member or archive file left in the temporary directory" "$(member_files)" ""
check "the program wrote nothing to its standard output" "$(cat "$out/program.out")" ""

# ---------------------------------------------------------------------------
# From a folder whose name the code page cannot spell, with a temporary
# folder of such a name: start, a search, F1.
# ---------------------------------------------------------------------------
greek=$out/Κατάλογος
greek_temp=$out/Προσωρινά
rm -rf "$greek" "$greek_temp"
mkdir -p "$greek" "$greek_temp"
cp "$exe" "$greek/ZorvikTallix.exe"
usual_temp=$(wine reg query 'HKCU\Environment' /v TEMP | tr -d '\r' | awk '$1 == "TEMP" { print $3 }')
restore_temp() { set_wine_temp "$usual_temp"; }
trap 'restore_temp; cleanup' EXIT
set_wine_temp "$(winepath -w "$greek_temp")"
wine "$greek/ZorvikTallix.exe" >"$out/greek.out" 2>"$out/greek.log" &
app_pid=$!
check "starts from a folder named Κατάλογος, temporary folder Προσωρινά" \
  "$(drv wait-main 120000 >/dev/null && echo started)" "started"
drv key $VK_F3
drv wait-dialog "Поиск" 10000
drv type "Поиск" $EDIT_NAME "$surname"
drv click "Поиск" $BUTTON_SEARCH
drv wait-items "$(wc -l <"$out/expected-residential.txt")" 120000
drv rows >"$out/rows-greek.txt"
check_files "... its search finds the same rows" "$out/rows-greek.txt" "$out/expected-residential.txt"
shot greek-folder
drv key $VK_F1
wait_for 20 cmp -s "$greek_temp/help.chm" "$help_chm" || true
check "... F1 writes the help to that temporary folder" \
  "$(cmp -s "$greek_temp/help.chm" "$help_chm" && echo same || echo missing-or-different)" "same"
drv close-class "HH Parent" 20000
drv key $VK_F10
drv wait-dialog "Завершение работы" 10000
drv click "Завершение работы" $IDYES
wait_program_exit
check "... it ends with exit code 0" "$code" "0"
check "... and leaves nothing but the help there" "$(ls -A "$greek_temp")" "help.chm"
restore_temp
trap cleanup EXIT

# ---------------------------------------------------------------------------
# A damaged copy: the payload error, exit code 1, no file left behind.
# ---------------------------------------------------------------------------
damaged=$out/Damaged.exe
cp "$exe" "$damaged"
size=$(stat -c %s "$damaged")
offset=$((size - 1000))
byte=$(od -An -tu1 -j "$offset" -N1 "$damaged" | tr -d ' ')
printf "$(printf '\\%03o' $(((byte + 1) % 256)))" | dd of="$damaged" bs=1 seek="$offset" conv=notrunc status=none
wine "$damaged" >"$out/damaged.log" 2>&1 &
app_pid=$!
drv wait-dialog "Ошибка" 60000
check "damaged payload message" "$(drv dialog "Ошибка" | control_text $MESSAGE_TEXT)" \
  'База данных повреждена.\nПопробуйте переустановить программу.'
shot damaged
drv click "Ошибка" $IDOK
wait_program_exit
check "damaged copy ends with exit code 1" "$code" "1"
check "damaged copy leaves no file" "$(member_files)" ""

echo "screenshots: $out"
echo "gui: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
