#!/usr/bin/env bash
# Whole-command tests: commands_test.sh CASE BIN_DIR SOURCE_DIR
set -euo pipefail
case_name=$1
bin=$2
source=$3
work=$(mktemp -d)
# Each case has a temporary directory of its own, so that what a start-up
# (zorvik-search --database, the release tools' trial start) leaves there is
# seen, and cases running side by side never meet.
temporary=$(mktemp -d)
trap 'rm -rf "$work" "$temporary"' EXIT
export TMPDIR="$temporary/"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Members of the committed town data in $work/members.
members() {
  mkdir -p "$work/members"
  "$bin/zorvik-members" --town "$source/data/town" --out "$work/members" >/dev/null
}

search() { "$bin/zorvik-search" --members "$work/members" "$@"; }

# A copy of the town data with one line of one file replaced (sed script).
bad_town() {
  local file=$1 script=$2
  rm -rf "$work/town"
  cp -r "$source/data/town" "$work/town"
  sed -i "$script" "$work/town/$file"
}

# The writer must refuse the town in $work/town naming FILE:LINE.
expect_refusal() {
  local where=$1 what=$2
  mkdir -p "$work/out"
  rm -f "$work/out"/*
  if "$bin/zorvik-members" --town "$work/town" --out "$work/out" 2>"$work/err"; then
    fail "zorvik-members accepted data with $what"
  fi
  grep -q "$where" "$work/err" || fail "message for $what does not name $where: $(cat "$work/err")"
  [ -z "$(ls "$work/out")" ] || fail "members written despite $what"
}

case $case_name in
town_is_deterministic)
  "$bin/zorvik-town" --out "$work"
  diff -r "$work" "$source/data/town" >/dev/null || fail "zorvik-town output differs from data/town"
  ;;
members_are_built)
  members
  for m in indices.sdb org.sdb flat.sdb; do
    [ -s "$work/members/$m" ] || fail "$m missing or empty"
  done
  # Every resident and line (a record line of its source file) is found by
  # an empty search.
  records() { grep -cv '^#\|^$' "$source/data/town/$1"; }
  [ "$(search --residential | wc -l)" = "$(records residents.txt)" ] || fail "residents"
  [ "$(search --organisations | wc -l)" = "$(records lines.txt)" ] || fail "organisation lines"
  ;;
resident_by_surname_and_initials)
  members
  got=$(search --residential --name зорвиков --detail "А. П.")
  want=$(printf '1\t -43-21\tЗОРВИКОВ А.П.\tПЕР., МИХАЛКОВА, Д. 7, КВ. 3')
  [ "$got" = "$want" ] || fail "got [$got]"
  # Initials typed without dots give the same row.
  [ "$(search --residential --name ЗОРВИКОВ --detail АП)" = "$want" ] || fail "initials without dots"
  ;;
organisation_by_typed_phone)
  members
  got=$(search --organisations --phone 2-34-56)
  want=$(printf '1\t2-34-56\tГОРОДСКАЯ СПРАВОЧНАЯ СЛУЖБА\tСПРАВКИ\tПЕР., МИХАЛКОВА, Д. 1')
  [ "$got" = "$want" ] || fail "got [$got]"
  ;;
order_by_column)
  members
  # By phone: the phone column ascends (blank-padded numbers sort first).
  search --residential --name ИВАНОВ --order 1 | cut -f2 | tr -d ' -' >"$work/phones"
  sort -n -c "$work/phones" || fail "not ascending by phone"
  # By department: rows of one organisation name, departments ascending in
  # code page order.
  search --organisations --name "ЗАВОД" --order 3 | cut -f1 | head -3 | tr '\n' ' ' | grep -q '^1 2 3 ' || fail "row numbers"
  # A click on a column without an ordering keeps the default order.
  [ "$(search --residential --name ИВАНОВ --order 3)" = "$(search --residential --name ИВАНОВ)" ] || fail "column 3"
  # The same search twice gives the same order.
  [ "$(search --residential --phone '4*' --order 2)" = "$(search --residential --phone '4*' --order 2)" ] || fail "repeat"
  ;;
empty_result_exit_zero)
  members
  out=$(search --residential --name НЕТТАКОЙФАМИЛИИ)
  [ -z "$out" ] || fail "printed [$out]"
  ;;
bad_options_exit_two)
  members
  for args in "--residential" "--members $work/members" "--members $work/members --residential --organisations" \
              "--members $work/members --residential --order 4" "--members $work/members --residential --order x" \
              "--members $work/members --residential --bogus" "--members $work/members --residential --name"; do
    set +e
    # shellcheck disable=SC2086
    "$bin/zorvik-search" $args >/dev/null 2>"$work/err"
    rc=$?
    set -e
    [ $rc = 2 ] || fail "exit $rc for [$args]"
    grep -q usage "$work/err" || fail "no usage for [$args]"
  done
  set +e
  "$bin/zorvik-search" --members "$work/members" --residential --name "字" >/dev/null 2>&1
  rc=$?
  set -e
  [ $rc = 2 ] || fail "exit $rc for a name outside code page 1251"
  ;;
missing_or_damaged_members_exit_one)
  members
  mkdir -p "$work/broken"
  set +e
  "$bin/zorvik-search" --members "$work/nowhere" --residential >/dev/null 2>"$work/err"
  rc=$?
  set -e
  [ $rc = 1 ] || fail "exit $rc for a missing folder"
  grep -q "org.sdb" "$work/err" || fail "message: $(cat "$work/err")"
  for member in org.sdb flat.sdb indices.sdb; do
    cp "$work/members"/* "$work/broken/"
    head -c 777 "$work/members/$member" >"$work/broken/$member"
    set +e
    "$bin/zorvik-search" --members "$work/broken" --organisations >"$work/out" 2>"$work/err"
    rc=$?
    set -e
    [ $rc = 1 ] || fail "exit $rc for a cut $member"
    [ ! -s "$work/out" ] || fail "rows printed from a cut $member"
    grep -q "$member: Ошибка: Ошибка распаковки базы данных." "$work/err" || fail "message: $(cat "$work/err")"
  done
  ;;
members_folder_left_untouched)
  members
  before=$(cd "$work/members" && sha256sum *)
  search --residential --name ИВАНОВ >/dev/null
  search --organisations >/dev/null
  after=$(cd "$work/members" && sha256sum *)
  [ "$before" = "$after" ] || fail "the members folder changed"
  ;;
writer_refuses_bad_data)
  bad_town residents.txt '7s/^[0-9]*\t/123456\t/'
  expect_refusal "residents.txt:7" "a six-digit phone"
  bad_town residents.txt '8s/^\([0-9]*\t[^\t]*\t\)[^\t]*\t/\1\t/'
  expect_refusal "residents.txt:8" "a name without initials"
  bad_town residents.txt '9s/^\([0-9]*\t\)[^\t]*/\1ИВАНОВ字/'
  expect_refusal "residents.txt:9" "a character outside code page 1251"
  bad_town organisations.txt "6s/^\([0-9]*\t\)[^\t]*/\1$(printf 'Я%.0s' $(seq 300))/"
  expect_refusal "organisations.txt:6" "a name too long"
  bad_town organisations.txt '7s/^[0-9]*\t/2048\t/'
  expect_refusal "organisations.txt:7" "an organisation id out of range"
  bad_town streets.txt '5s/^[0-9]*\t/4096\t/'
  expect_refusal "streets.txt:5" "a street id out of range"
  bad_town residents.txt '10s/^\([0-9]*\t[^\t]*\t[^\t]*\t[0-9]*\t\)[^\t]*/\10/'
  expect_refusal "residents.txt:10" "house number 0"
  unused=$(awk -F'\t' '!/^#/{used[$1]=1} END{for(i=1;i<2048;i++) if(!(i in used)){print i; exit}}' "$source/data/town/organisations.txt")
  bad_town lines.txt "8s/\t[0-9]*\t/\t$unused\t/"
  expect_refusal "lines.txt:8" "a line of an organisation that does not exist"
  bad_town residents.txt '11s/\t/ /'
  expect_refusal "residents.txt:11" "a missing column"
  ;;
compressed_database_gives_the_same_rows)
  # The database compressed with the builder that picks, carried as the
  # payload of a file with a payload size record (zorvik-search itself).
  members
  "$bin/zorvik-database" --members "$work/members" --help-file "$source/README.md" --method 2 \
    --executable "$bin/zorvik-search" --out "$work/carrier" --archive "$work/database.vmo" >/dev/null
  "$bin/vemo" l "$work/database.vmo" | grep -q "compressed, method 2" || fail "the database is not compressed"
  for kind in --residential --organisations; do
    "$bin/zorvik-search" --database "$work/carrier" $kind >"$work/from-payload"
    search $kind >"$work/from-members"
    cmp -s "$work/from-payload" "$work/from-members" || fail "rows differ for $kind"
  done
  ;;
members_written_together)
  # flat.sdb cannot be replaced (a folder holds its name): nothing is.
  mkdir -p "$work/out/flat.sdb"
  echo old >"$work/out/indices.sdb"
  echo old >"$work/out/org.sdb"
  if "$bin/zorvik-members" --town "$source/data/town" --out "$work/out" 2>"$work/err"; then
    fail "zorvik-members wrote into a folder whose flat.sdb is a folder"
  fi
  grep -q "flat.sdb" "$work/err" || fail "message: $(cat "$work/err")"
  [ "$(cat "$work/out/indices.sdb")" = old ] && [ "$(cat "$work/out/org.sdb")" = old ] || fail "members replaced"
  [ "$(ls "$work/out" | wc -l)" = 3 ] || fail "files left: $(ls "$work/out")"
  # A folder that does not exist yet is made, parents included.
  "$bin/zorvik-members" --town "$source/data/town" --out "$work/a/new/folder" >/dev/null
  [ "$(cd "$work/a/new/folder" && ls | tr '\n' ' ')" = "flat.sdb indices.sdb org.sdb " ] || fail "new folder"
  ;;
town_needs_its_folder)
  # Without arguments zorvik-town only says how to use it: data/town stays.
  mkdir -p "$work/root/data"
  cp -r "$source/data/town" "$work/root/data/town"
  echo "# a hand edit" >>"$work/root/data/town/lines.txt"
  set +e
  (cd "$work/root" && "$bin/zorvik-town") >"$work/out" 2>"$work/err"
  rc=$?
  set -e
  [ $rc = 2 ] || fail "exit $rc"
  grep -q "usage: zorvik-town --out DIR" "$work/err" || fail "no usage: $(cat "$work/err")"
  tail -1 "$work/root/data/town/lines.txt" | grep -q "a hand edit" || fail "data/town rewritten"
  ;;
every_tool_answers_help)
  for tool in zorvik-members zorvik-town zorvik-database zorvik-payload zorvik-search vemo; do
    for option in -h --help; do
      "$bin/$tool" $option >"$work/out" 2>"$work/err" || fail "$tool $option exits non-zero"
      head -1 "$work/out" | grep -q "^usage: $tool" || fail "$tool $option: $(cat "$work/out")"
      [ ! -s "$work/err" ] || fail "$tool $option wrote to standard error"
    done
  done
  ;;
messages_are_utf8)
  bad_town residents.txt '10s/^\([0-9]*\t[^\t]*\t[^\t]*\t[0-9]*\t\)[^\t]*/\1ДОМ/'
  expect_refusal "residents.txt:10" "a house that cannot be stored"
  grep -q 'house "ДОМ" cannot be stored (.*ОБЩ. n, МОД. n, ДОРЖН.)' "$work/err" || fail "message: $(cat "$work/err")"
  bad_town residents.txt '12s/.*/40001\tИВАН\xc0\x89ОВ\tИ.\t1\t1\t/'
  expect_refusal "residents.txt:12: character 11 (column 2): not UTF-8: bytes C0 89" "an overlong tab"
  ;;
database_replaces_its_payload)
  # Three runs onto the same file leave the bytes of one run.
  members
  cp "$bin/zorvik-search" "$work/once"
  cp "$bin/zorvik-search" "$work/thrice"
  database() { "$bin/zorvik-database" --help-file "$source/README.md" --method 0 "$@" >/dev/null; }
  database --members "$work/members" --executable "$work/once" --out "$work/once"
  for run in 1 2 3; do
    database --members "$work/members" --executable "$work/thrice" --out "$work/thrice"
  done
  cmp -s "$work/once" "$work/thrice" || fail "three runs differ from one"
  [ -x "$work/thrice" ] || fail "the program lost its execute permission"
  # A resident deleted from the data is gone from the program.
  cp -r "$source/data/town" "$work/town"
  grep -v "ЗОРВИКОВ" "$source/data/town/residents.txt" >"$work/town/residents.txt"
  database --town "$work/town" --executable "$work/thrice" --out "$work/thrice"
  [ "$("$bin/zorvik-search" --database "$work/once" --residential --name ЗОРВИКОВ | wc -l)" = 1 ] || fail "once"
  [ -z "$("$bin/zorvik-search" --database "$work/thrice" --residential --name ЗОРВИКОВ)" ] || fail "still found"
  # Into another file too, from a program that carries a payload.
  database --members "$work/members" --executable "$work/thrice" --out "$work/other"
  cmp -s "$work/once" "$work/other" || fail "the old payload was kept in another file"
  ;;
release_tools_refuse_what_would_not_start)
  members
  mkdir -p "$work/random"
  for member in org.sdb flat.sdb indices.sdb; do head -c 5000 /dev/urandom >"$work/random/$member"; done
  refused() {
    local what=$1 message=$2
    shift 2
    set +e
    "$@" >/dev/null 2>"$work/err"
    rc=$?
    set -e
    [ $rc = 1 ] || fail "exit $rc for $what"
    grep -q "$message" "$work/err" || fail "message for $what: $(cat "$work/err")"
    [ ! -e "$work/release" ] || fail "a release written for $what"
  }
  refused "random members" "would not start with this database: Ошибка: Ошибка распаковки базы данных." \
    "$bin/zorvik-database" --members "$work/random" --help-file "$source/README.md" --method 0 \
    --executable "$bin/zorvik-search" --out "$work/release"
  refused "random members, archive only" "would not start" \
    "$bin/zorvik-database" --members "$work/random" --help-file "$source/README.md" --method 0 --archive "$work/x.vmo"
  [ ! -e "$work/x.vmo" ] || fail "the archive of random members was written"
  echo "not an archive" >"$work/text.vmo"
  refused "a text file" "Not a Vemo archive" "$bin/zorvik-payload" "$bin/zorvik-search" "$work/text.vmo" "$work/release"
  : >"$work/empty.vmo"
  refused "an empty archive" "would not start" "$bin/zorvik-payload" "$bin/zorvik-search" "$work/empty.vmo" "$work/release"
  cp "$source/README.md" "$work/members/help.chm"
  echo extra >"$work/members/extra.txt"
  (cd "$work/members" && "$bin/vemo" a -m0 "$work/extra.vmo" org.sdb flat.sdb indices.sdb help.chm extra.txt >/dev/null)
  refused "an extra member" "the archive holds extra.txt" \
    "$bin/zorvik-payload" "$bin/zorvik-search" "$work/extra.vmo" "$work/release"
  # The same archive without the extra member passes.
  (cd "$work/members" && "$bin/vemo" a -m0 "$work/good.vmo" org.sdb flat.sdb indices.sdb help.chm >/dev/null)
  "$bin/zorvik-payload" "$bin/zorvik-search" "$work/good.vmo" "$work/release"
  [ "$("$bin/zorvik-search" --database "$work/release" --organisations --phone 23456 | wc -l)" = 1 ] || fail "good"
  # The trial starts left nothing in the temporary directory.
  [ -z "$(ls -A "$TMPDIR")" ] || fail "left in the temporary directory: $(ls -A "$TMPDIR")"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo "ok: $case_name"
