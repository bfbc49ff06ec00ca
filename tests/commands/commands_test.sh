#!/usr/bin/env bash
# Whole-command tests: commands_test.sh CASE BIN_DIR SOURCE_DIR
set -euo pipefail
case_name=$1
bin=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
  "$bin/zorvik-database" --members "$work/members" --help "$source/README.md" --method 2 \
    --executable "$bin/zorvik-search" --out "$work/carrier" --archive "$work/database.vmo" >/dev/null
  "$bin/vemo" l "$work/database.vmo" | grep -q "compressed, method 2" || fail "the database is not compressed"
  for kind in --residential --organisations; do
    "$bin/zorvik-search" --database "$work/carrier" $kind >"$work/from-payload"
    search $kind >"$work/from-members"
    cmp -s "$work/from-payload" "$work/from-members" || fail "rows differ for $kind"
  done
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo "ok: $case_name"
