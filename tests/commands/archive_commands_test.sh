#!/usr/bin/env bash
# Whole-command tests of vemo, zorvik-payload, zorvik-database and
# zorvik-search --database: archive_commands_test.sh CASE BIN_DIR SOURCE_DIR
# In a Windows build folder (BIN_DIR holds vemo.exe) the commands run under
# Wine (cmake/wine-run.sh).
set -euo pipefail
case_name=$1
bin=$2
source=$3
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"
# The temporary directory the programs under test use.
temp_dir=$TMPDIR

if [ -e "$bin/vemo.exe" ]; then
  exe=.exe
  runner=(bash "$source/cmake/wine-run.sh")
  # Wine takes the Windows temporary directory from its registry, not from
  # this environment, so leftovers are checked by the in-process start-up
  # tests (test-startup) there instead.
  temp_dir=
else
  exe=
  runner=()
fi
# Runs one of the commands: run vemo ARGS...
run() {
  local command=$1
  shift
  "${runner[@]}" "$bin/$command$exe" "$@"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs a command that must fail with exit code $1 and print $2 on stderr.
expect_failure() {
  local code=$1 text=$2
  shift 2
  local got=0
  "$@" >"$work/out" 2>"$work/err" || got=$?
  [ "$got" = "$code" ] || fail "$* exited $got, expected $code: $(cat "$work/err")"
  [ -z "$text" ] || grep -qF -- "$text" "$work/err" || fail "$* did not print \"$text\": $(cat "$work/err")"
}

# A tree with names outside ASCII, an empty file, nested and empty folders,
# a read-only file and old times.
make_tree() {
  mkdir -p "$work/src/Папка/вложенная" "$work/src/пустая папка"
  printf 'привет\r\n' >"$work/src/Папка/файл.txt"
  : >"$work/src/пустой"
  head -c 700000 /dev/urandom >"$work/src/Папка/вложенная/big.bin"
  printf 'read only' >"$work/src/locked.txt"
  touch -d '2019-03-04 05:06:08' "$work/src/Папка/вложенная/big.bin" "$work/src/Папка/файл.txt" "$work/src/пустой"
  chmod a-w "$work/src/locked.txt"
}

# The members of the committed town data ($work/members), a help file
# ($work/help.chm) and zorvik-search carrying them as its payload
# ($work/program).
make_search_program() {
  mkdir -p "$work/members"
  run zorvik-members --town "$source/data/town" --out "$work/members" >/dev/null
  printf 'help' >"$work/help.chm"
  run zorvik-database --members "$work/members" --help-file "$work/help.chm" \
    --executable "$bin/zorvik-search$exe" --out "$work/program" >/dev/null
}

# Patches stored name number $2 of archive $1 to $3 (same length) and
# fixes the table CRC.
patch_name() {
  python3 - "$1" "$2" "$3" <<'PY'
import struct, sys, zlib
path, index, new = sys.argv[1], int(sys.argv[2]), sys.argv[3].encode('cp1251')
data = bytearray(open(path, 'rb').read())
count, table = struct.unpack_from('<II', data, 9)
crc_at = 18 + table
pos = crc_at + 4
for i in range(count):
    length = struct.unpack_from('>H', data, pos + 26)[0]
    if i == index:
        assert len(new) == length
        data[pos + 28:pos + 28 + length] = new
    pos += 28 + length
struct.pack_into('<I', data, crc_at, zlib.crc32(bytes(data[crc_at + 4:])))
open(path, 'wb').write(data)
PY
}

case $case_name in
vemo_round_trip)
  make_tree
  (cd "$work/src" && run vemo a "$work/tree.vmo" . >/dev/null)
  run vemo l "$work/tree" >"$work/list"
  grep -q 'Папка\\вложенная\\big.bin' "$work/list" || fail "listing lacks the nested file: $(cat "$work/list")"
  grep -q '2019-03-04 05:06:08' "$work/list" || fail "listing lacks the time"
  run vemo t "$work/tree.vmo" >"$work/test" || fail "vemo t failed"
  grep -q 'Tested 7 file(s)' "$work/test" || fail "vemo t summary: $(cat "$work/test")"
  [ ! -e "$work/x" ] || fail "vemo t wrote something"
  run vemo x "$work/tree.vmo" "$work/x" >/dev/null || fail "vemo x failed"
  diff -r "$work/src" "$work/x" || fail "extracted tree differs"
  [ ! -w "$work/x/locked.txt" ] || [ "$(stat -c %a "$work/x/locked.txt")" = 444 ] || fail "read-only lost"
  [ "$(stat -c %a "$work/x/locked.txt")" = 444 ] || fail "read-only lost: $(stat -c %a "$work/x/locked.txt")"
  for f in 'Папка/вложенная/big.bin' 'Папка/файл.txt' 'пустой'; do
    [ "$(stat -c %Y "$work/src/$f")" = "$(stat -c %Y "$work/x/$f")" ] || fail "time of $f differs"
  done
  run vemo e "$work/tree.vmo" "$work/e" '*.txt' '*.bin' >/dev/null || fail "vemo e failed"
  [ "$(cd "$work/e" && ls | sort | tr '\n' ' ')" = "big.bin locked.txt файл.txt " ] || fail "vemo e: $(ls "$work/e")"
  # List files hold names in code page 1251, as the archive does.
  printf 'Папка\\файл.txt\n' | iconv -f UTF-8 -t CP1251 >"$work/list.txt"
  run vemo x "$work/tree.vmo" "$work/l" "@$work/list.txt" >/dev/null || fail "vemo x with a list failed"
  [ "$(cd "$work/l" && find . -type f)" = "./Папка/файл.txt" ] || fail "list selection: $(cd "$work/l" && find .)"
  ;;
vemo_solid_and_plain)
  # -s: every file in one solid group; -p: the context model alone, which
  # the default picking never codes smaller than.
  make_tree
  (cd "$work/src" && run vemo a "$work/picked.vmo" . >/dev/null)
  for options in "-s" "-p" "-s -p" "-m6 -s"; do
    name=$(echo "$options" | tr -d ' -')
    (cd "$work/src" && run vemo a $options "$work/$name.vmo" . >/dev/null) || fail "vemo a $options failed"
    run vemo t "$work/$name.vmo" >"$work/test" || fail "vemo t after $options failed"
    grep -q 'Tested 7 file(s)' "$work/test" || fail "vemo t after $options: $(cat "$work/test")"
    run vemo x "$work/$name.vmo" "$work/x-$name" >/dev/null || fail "vemo x after $options failed"
    diff -r "$work/src" "$work/x-$name" || fail "tree extracted after $options differs"
    run vemo l "$work/$name.vmo" >"$work/list"
    # The groups of the files that have bytes (an empty file is stored
    # apart): column 7 of the listing, starred when compressed.
    groups=$(awk '$5 ~ /A$/ && $1 > 0 {print $7}' "$work/list" | sort -u | wc -l)
    case $options in
    *-s*) [ "$groups" = 1 ] || fail "$options: files in $groups groups: $(cat "$work/list")" ;;
    *) [ "$groups" -gt 1 ] || fail "$options: files in one group: $(cat "$work/list")" ;;
    esac
  done
  [ "$(stat -c %s "$work/picked.vmo")" -le "$(stat -c %s "$work/p.vmo")" ] ||
    fail "picked archive larger than the context model alone"
  ;;
vemo_errors)
  make_tree
  # Stored, so that a changed data byte is a CRC mismatch and nothing else.
  (cd "$work/src" && run vemo a -m0 "$work/tree.vmo" Папка пустой >/dev/null)
  expect_failure 1 "Cannot open archive!" run vemo t "$work/missing.vmo"
  expect_failure 2 "usage" run vemo q "$work/tree.vmo"
  expect_failure 1 "only relative paths" run vemo a "$work/bad.vmo" "$work/src"
  cp "$work/tree.vmo" "$work/damaged.vmo"
  printf '\x00' | dd of="$work/damaged.vmo" bs=1 seek=$(( $(stat -c %s "$work/damaged.vmo") - 2 )) conv=notrunc 2>/dev/null
  expect_failure 1 "Header damage encountered!" run vemo t "$work/damaged.vmo"
  [ -e "$work/damaged.vmo" ] || fail "vemo deleted the archive"
  cp "$work/tree.vmo" "$work/crc.vmo"
  printf 'X' | dd of="$work/crc.vmo" bs=1 seek=100 conv=notrunc 2>/dev/null
  expect_failure 1 "" run vemo x "$work/crc.vmo" "$work/crc"
  grep -q "Several CRC errors detected." "$work/out" || fail "no CRC summary: $(cat "$work/out")"
  [ -s "$work/crc/Папка/вложенная/big.bin" ] || fail "the damaged member was not written"
  expect_failure 1 "I/O error" run vemo t "$work/tree.vmo" "@$work/no-such-list"
  [ -e "$work/tree.vmo" ] || fail "vemo deleted the archive after a list error"
  ;;
vemo_keeps_its_archive)
  # A folder backed up twice under one name: the second backup holds the
  # first. Extracting it into that folder, by its own name or through a
  # hard link, leaves the archive as it was.
  make_tree
  (cd "$work/src" && run vemo a -m0 backup.vmo . >/dev/null && run vemo a -m0 backup.vmo . >/dev/null)
  run vemo l "$work/src/backup.vmo" | tr -d '\r' | grep -q ' backup.vmo$' || fail "the first backup is not a member"
  cp "$work/src/backup.vmo" "$work/saved.vmo"
  ln "$work/src/backup.vmo" "$work/alias.vmo"
  for archive in "$work/src/backup.vmo" "$work/alias.vmo"; do
    expect_failure 1 "I/O error" run vemo x "$archive" "$work/src"
    cmp -s "$work/src/backup.vmo" "$work/saved.vmo" || fail "$archive: the archive changed"
  done
  ;;
vemo_refuses_links)
  # Links in the target that lead out of it: members are never written
  # through them. Wine shows a link to a file as that file, so the
  # Windows build is checked with the folder link only.
  mkdir -p "$work/src/link" "$work/outside" "$work/dest"
  printf 'evil' >"$work/src/link/evil.txt"
  printf 'evil' >"$work/src/f"
  printf 'precious' >"$work/outside/victim.txt"
  ln -s ../outside "$work/dest/link"
  ln -s ../outside/victim.txt "$work/dest/f"
  members=(link)
  [ -n "$exe" ] || members+=(f)
  for member in "${members[@]}"; do
    (cd "$work/src" && run vemo a "$work/$member.vmo" "$member" >/dev/null)
    expect_failure 1 "I/O error" run vemo x "$work/$member.vmo" "$work/dest"
    [ "$(ls "$work/outside")" = victim.txt ] || fail "$member: written outside: $(ls "$work/outside")"
    [ "$(cat "$work/outside/victim.txt")" = precious ] || fail "$member: the victim changed"
    [ -w "$work/outside/victim.txt" ] || fail "$member: the victim became read-only"
  done
  ;;
vemo_bounded_memory)
  # Nested list files that name each other a thousand times each select
  # from the thousand patterns they hold, not from 10^9.
  make_tree
  (cd "$work/src" && run vemo a -m0 "$work/tree.vmo" Папка >/dev/null)
  for i in $(seq 1000); do echo "p$i"; done >"$work/leaf.lst"
  for i in $(seq 1000); do echo "@$work/leaf.lst"; done >"$work/mid.lst"
  for i in $(seq 1000); do echo "@$work/mid.lst"; done >"$work/top.lst"
  # Natively under a memory limit (AddressSanitizer needs the address
  # space it reserves, so a sanitizer build runs without one).
  sanitized=
  # (ldd's output is read whole: grep -q leaving early would fail the pipe.)
  case $(ldd "$bin/vemo" 2>/dev/null || true) in *libasan*) sanitized=1 ;; esac
  limit=unlimited
  [ -n "$exe" ] || [ -n "$sanitized" ] || limit=400000
  (ulimit -v "$limit"; run vemo t "$work/tree.vmo" "@$work/top.lst" "*.txt" >"$work/out") || fail "nested lists: exit $?"
  grep -q "Tested" "$work/out" || fail "nested lists: $(cat "$work/out")"
  expect_failure 1 "I/O error" run vemo t "$work/tree.vmo" "@$work/src"
  # A file larger than the memory there is: the tool says so and exits 1.
  # The native address space is bounded for it. AddressSanitizer ends a
  # failed operator new itself, whatever its options, so a sanitizer build
  # cannot show this.
  if [ -n "$sanitized" ]; then
    echo "sanitizer build: the failed allocation is not tried"
  else
    if [ -n "$exe" ]; then
      truncate -s 1900M "$work/src/huge"
      limit=unlimited
    else
      truncate -s 1T "$work/src/huge"
      limit=4000000
    fi
    (ulimit -v "$limit"; cd "$work/src" && expect_failure 1 "Memory allocation error!" run vemo a "$work/huge.vmo" huge)
  fi
  ;;
vemo_prints_names_escaped)
  # A stored name carrying a terminal escape sequence is shown escaped, in
  # the listing and in the progress text; natively the progress text is
  # UTF-8.
  mkdir -p "$work/src"
  printf 'x' >"$work/src/abcdef"
  printf 'y' >"$work/src/Имя"
  (cd "$work/src" && run vemo a "$work/a.vmo" abcdef Имя >/dev/null)
  patch_name "$work/a.vmo" 0 $'\e[2Jzz'
  run vemo l "$work/a.vmo" >"$work/list"
  run vemo t "$work/a.vmo" >"$work/test"
  for out in list test; do
    grep -qF '\x1B[2Jzz' "$work/$out" || fail "$out: no escaped name: $(cat -v "$work/$out")"
    ! grep -q $'\e' "$work/$out" || fail "$out: a raw escape byte: $(cat -v "$work/$out")"
  done
  grep -q 'Имя' "$work/list" || fail "listing not in UTF-8: $(cat -v "$work/list")"
  [ -n "$exe" ] || grep -q ' -> Имя ' "$work/test" || fail "progress not in UTF-8: $(cat -v "$work/test")"
  ;;
vemo_stores_files_and_folders_only)
  # A link to a file stores the file; a link to a folder (here a loop) is
  # not entered; FIFOs and sockets (native only) are skipped; each skip is
  # one line. The timeout turns a blocked read into a failure.
  mkdir -p "$work/src/dir"
  printf 'data' >"$work/src/dir/file.txt"
  ln -s dir/file.txt "$work/src/file-link"
  ln -s .. "$work/src/dir/loop"
  skipped=(loop)
  if [ -z "$exe" ]; then
    mkfifo "$work/src/fifo"
    python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/src/sock"
    skipped+=(fifo sock)
  fi
  (cd "$work/src" && timeout 120 "${runner[@]}" "$bin/vemo$exe" a "$work/t.vmo" . >"$work/out" 2>"$work/err") ||
    fail "vemo a failed: $(cat "$work/err")"
  for name in "${skipped[@]}"; do
    grep -q "skipped .*$name: " "$work/err" || fail "no warning for $name: $(cat "$work/err")"
  done
  [ "$(grep -c skipped "$work/err")" = "${#skipped[@]}" ] || fail "warnings: $(cat "$work/err")"
  run vemo l "$work/t.vmo" | tr -d '\r' >"$work/list"
  grep -q ' dir\\file.txt$' "$work/list" && grep -q ' file-link$' "$work/list" || fail "listing: $(cat "$work/list")"
  ! grep -qE ' (dir\\loop|fifo|sock)' "$work/list" || fail "stored what it should skip: $(cat "$work/list")"
  run vemo x "$work/t.vmo" "$work/x" >/dev/null
  [ "$(cat "$work/x/file-link")" = data ] && [ ! -L "$work/x/file-link" ] || fail "the linked file was not stored"
  ;;
vemo_refuses_unsafe_names)
  mkdir -p "$work/src/aa/bb"
  printf 'x' >"$work/src/aa/bb/cc"
  printf 'y' >"$work/src/zz"
  (cd "$work/src" && run vemo a "$work/a.vmo" zz aa >/dev/null)
  mkdir "$work/dest"
  for name in '..\..\cc' '\aa\bb\c' 'C:\aa\cc' 'aa\..\zz'; do
    cp "$work/a.vmo" "$work/unsafe.vmo"
    patch_name "$work/unsafe.vmo" 3 "$name"
    run vemo l "$work/unsafe.vmo" >/dev/null || fail "the patched archive does not list"
    for command in x e; do
      rm -rf "$work/dest"/*
      expect_failure 1 "I/O error" run vemo "$command" "$work/unsafe.vmo" "$work/dest"
      [ "$(ls "$work")" = "$(printf 'a.vmo\ndest\nerr\nout\nsrc\ntmp\nunsafe.vmo')" ] || fail "$name: written outside: $(ls "$work")"
      [ ! -e "$work/cc" ] && [ ! -e /cc ] || fail "$name: escaped"
    done
  done
  ;;
search_database_matches_members)
  make_search_program
  for kind in --residential --organisations; do
    run zorvik-search --members "$work/members" $kind >"$work/a"
    run zorvik-search --database "$work/program" $kind >"$work/b"
    [ -s "$work/a" ] || fail "no rows"
    cmp -s "$work/a" "$work/b" || fail "$kind rows differ between --members and --database"
  done
  [ -z "$temp_dir" ] || [ -z "$(ls "$temp_dir")" ] || fail "temporary files left: $(ls "$temp_dir")"
  # The payload tool gives the same file from the archive alone.
  run zorvik-database --members "$work/members" --help-file "$work/help.chm" --archive "$work/db.vmo" >/dev/null
  run zorvik-payload "$bin/zorvik-search$exe" "$work/db.vmo" "$work/program2"
  cmp -s "$work/program" "$work/program2" || fail "zorvik-payload differs from zorvik-database"
  ;;
search_database_concurrent_starts)
  # Eight starts of one release at once: each expands the payload into a
  # folder of its own, so all succeed alike and none leaves anything.
  make_search_program
  [ -z "$temp_dir" ] || : >"$temp_dir/org.sdb"  # a stranger's file is left alone
  before=$([ -z "$temp_dir" ] || ls -A "$temp_dir")
  pids=()
  for i in 1 2 3 4 5 6 7 8; do
    run zorvik-search --database "$work/program" --organisations --name 'А*' >"$work/rows$i" 2>"$work/err$i" &
    pids+=($!)
  done
  for i in 1 2 3 4 5 6 7 8; do
    wait "${pids[$((i - 1))]}" || fail "run $i failed: $(cat "$work/err$i")"
  done
  [ -s "$work/rows1" ] || fail "no rows"
  for i in 2 3 4 5 6 7 8; do cmp -s "$work/rows1" "$work/rows$i" || fail "run $i printed other rows"; done
  [ -z "$temp_dir" ] || [ "$(ls -A "$temp_dir")" = "$before" ] || fail "temporary folder changed: $(ls -A "$temp_dir")"
  ;;
search_database_failures)
  make_search_program
  size=$(stat -c %s "$work/program")
  cp "$work/program" "$work/damaged"
  printf 'X' | dd of="$work/damaged" bs=1 seek=$((size - 3)) conv=notrunc 2>/dev/null
  expect_failure 1 "База данных повреждена." run zorvik-search --database "$work/damaged" --residential
  expect_failure 1 "Неверный размер базы данных." run zorvik-search --database "$work/help.chm" --residential
  expect_failure 1 "Ошибка открытия файла базы данных." run zorvik-search --database "$work/none" --residential
  [ -z "$temp_dir" ] || [ -z "$(ls "$temp_dir")" ] || fail "temporary files left: $(ls "$temp_dir")"
  : >"$work/members/org.sdb"
  expect_failure 1 "zorvik-database: org.sdb is empty" \
    run zorvik-database --members "$work/members" --help-file "$work/help.chm" --archive "$work/x.vmo"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
