#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows zmr-rating under wine against the Linux one: for the same input,
# the same bytes on standard output and on standard error, and the same exit
# status; then what only Windows has (its locale, its console). tools/cross-windows
# runs it, with both builds made:
#   zmr_rating_wine_test.sh WINDOWS_BUILD NATIVE_BUILD
# Each start under wine costs half a second or more, so thousands of cases go
# through one start: a batch, and explain_cases for --explain's lines.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
windows=$(realpath "$1")
native=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# wine hands a program its arguments decoded in the locale's character set.
export LC_ALL=C.UTF-8
failures=0
fail() { printf 'FAIL %s\n' "$*"; failures=$((failures + 1)); }

win_exe="$windows/app/zmr-rating.exe"
linux_exe="$native/app/zmr-rating"
wine_run() { timeout --kill-after=10 300 "$root/tools/wine-run" "$windows/wine" "$@"; }
win() { wine_run "$win_exe" "$@"; }

# same WHY INPUT -- ARGS...: both programs on INPUT (a file, as standard
# input) with ARGS give the same standard output, standard error and status.
same() {
  local why=$1 input=$2
  shift 3
  "$linux_exe" "$@" <"$input" >"$work/linux.out" 2>"$work/linux.err"
  local linux_status=$?
  win "$@" <"$input" >"$work/windows.out" 2>"$work/windows.err"
  local windows_status=$?
  if [ "$linux_status" != "$windows_status" ] || ! cmp -s "$work/linux.out" "$work/windows.out" ||
     ! cmp -s "$work/linux.err" "$work/windows.err"; then
    fail "$why: status $windows_status (Linux $linux_status)"
    diff <(od -c "$work/linux.out" "$work/linux.err") <(od -c "$work/windows.out" "$work/windows.err") | head -n 8
    # What the Windows side said, which may be wine's own words.
    printf 'windows stdout: %q\nwindows stderr: %q\n' "$(head -c 300 "$work/windows.out")" \
      "$(head -c 300 "$work/windows.err")"
  fi
}
none=/dev/null

# ---- Thousands of cases -------------------------------------------------------
"$root/tools/rating-cases" 3000 >"$work/cases.tsv"
sheet="$root/tests/companion/spreadsheet_cases.tsv"
cat "$sheet" "$work/cases.tsv" >"$work/all.tsv"  # the worked examples come first
same "3000 cases and the worked examples, as a FILE" $none -- --batch --separator , "$work/all.tsv"
same "the same on standard input" "$work/all.tsv" -- --batch --separator ,
"$linux_exe" --batch --separator , <"$work/all.tsv" >"$work/linux.out" 2>/dev/null
cat "$work/all.tsv" | win --batch --separator , >"$work/windows.out" 2>/dev/null
cmp -s "$work/linux.out" "$work/windows.out" || fail "the same through a pipe"
# --explain's lines of every case (and of the worked examples), digit for digit.
"$native/tests/companion/explain_cases" <"$work/cases.tsv" >"$work/linux.explain"
wine_run "$windows/tests/companion/explain_cases.exe" <"$work/cases.tsv" >"$work/windows.explain"
cmp "$work/linux.explain" "$work/windows.explain" && [ -s "$work/linux.explain" ] ||
  fail "explain_cases: the --explain lines of $(wc -l <"$work/cases.tsv") cases differ"

# ---- One case from the command line ----------------------------------------------
for texts in "Фрегат 3000 14,5 35,2 0,45 2000 150 450 24" "Баркас 800 13,2 50,5 0,6 300 40 60 12" \
             "Мановар 12000 11,7 22,1 0,3 5000 800 999 42" \
             "Баркас 123456789012345678901234 1E-4940 0 0 0 187 0 12" "Мановар 1E4000 0 0 0 0 187 0 42" \
             "Фрегат 0 9E4931 -9E4931 0 0 187 0 42" "Frigate 0 0 0 0 0 187 0 42" "фрегат 3000 14,5 35,2 0,45 2000 150 450 24"; do
  # shellcheck disable=SC2086
  same "--explain $texts" $none -- --explain --separator , $texts
done
# Every hundredth case as a user would type it.
while IFS= read -r line; do
  mapfile -t texts < <(printf '%s\n' "$line" | tr '\t' '\n')
  same "--explain ${texts[*]}" $none -- --explain --separator , "${texts[@]}"
done < <(sed -n '1~100p' "$work/cases.tsv")
same "the message" $none -- --separator , "Тип корабля" 1 1 1 1 1 1 1 12
same "incomplete" $none -- --separator , Фрегат "" 1 1 1 1 1 1 12
same "control characters in a text" $none -- --separator , Фрегат $'1\e[2J\t' 1 1 1 1 1 1 12
same "a separator beyond ASCII" $none -- --separator ٫ Фрегат 3000 14٫5 35٫2 0٫45 2000 150 450 24
same "--separator=C" $none -- --separator=, Фрегат 3000 14,5 35,2 0,45 2000 150 450 24
for args in --help --version --classes "--frobnicate" "--classes Фрегат" "--batch --explain" "--separator 5" "Фрегат 1"; do
  # shellcheck disable=SC2086
  same "$args" $none -- $args
done

# ---- Batch details ---------------------------------------------------------------
same "a spreadsheet export: byte-order mark, header, CR LF" $none -- --batch --separator , "$sheet"
same "the same on standard input" "$sheet" -- --batch --separator ,
# Standard input is bytes: no CR LF folding, and Ctrl+Z (0x1A) does not end it.
frigate=$(sed -n 2p "$sheet" | tr -d '\r')
printf '%s\r\r\n\x1a%s\n%s\n' "$frigate" "$frigate" "$frigate" >"$work/bytes.tsv"
same "standard input in binary mode" "$work/bytes.tsv" -- --batch --separator ,
{ head -c $((1048576 * 2)) /dev/zero | tr '\0' 7; printf '\n'; sed -n 2p "$sheet"; } >"$work/long.tsv"
same "a line longer than 1 MiB, then a case" $none -- --batch --separator , "$work/long.tsv"
named="$work/корабли и шлюпы.tsv"
cp "$work/cases.tsv" "$named"
same "a FILE with a Cyrillic name (the note on its unknown class names it)" $none -- --batch --separator , "$named"
same "a FILE that is not there, named in Cyrillic" $none -- --batch --separator , "$named" "$work/нет.tsv"
mkdir "$work/папка"
same "a folder is not a FILE" $none -- --batch --separator , "$work/папка"

# ---- Output that cannot be written ---------------------------------------------
yes "$(sed -n 2p "$sheet")" | head -n 20000 >"$work/many.tsv"
for args in "--separator , Фрегат 3000 14,5 35,2 0,45 2000 150 450 24" "--classes" \
            "--batch --separator , $work/many.tsv"; do
  # shellcheck disable=SC2086
  win $args >/dev/full 2>"$work/err"
  status=$?
  [ $status = 2 ] && [ "$(cat "$work/err")" = "zmr-rating: cannot write standard output: No space left on device" ] ||
    fail "> /dev/full, $args: status $status, [$(cat "$work/err")]"
done
win --classes >&- 2>"$work/err"
status=$?
[ $status = 2 ] && [ "$(cat "$work/err")" = "zmr-rating: cannot write standard output: Bad file descriptor" ] ||
  fail "closed standard output: status $status, [$(cat "$work/err")]"

# ---- Windows' own: the user's decimal symbol, the console ------------------------
# wine takes the user's regional format from the Unix locale.
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf8$'; then
  got=$(LC_ALL=ru_RU.UTF-8 win Фрегат 3000 14,5 35,2 0,45 2000 150 450 24 2>&1)
  [ "$got" = $'rating\t122.60' ] || fail "a Russian user's decimal symbol is a comma: [$got]"
  # The user's own decimal symbol, set in the regional settings, wins.
  international='HKCU\Control Panel\International'
  LC_ALL=ru_RU.UTF-8 wine_run reg add "$international" /v sDecimal /d ';' /f >/dev/null 2>&1
  got=$(LC_ALL=ru_RU.UTF-8 win Фрегат 3000 '14;5' '35;2' '0;45' 2000 150 450 24 2>&1)
  LC_ALL=ru_RU.UTF-8 wine_run reg delete "$international" /v sDecimal /f >/dev/null 2>&1
  [ "$got" = $'rating\t122.60' ] || fail "the user's own decimal symbol ';': [$got]"
fi
got=$(win Фрегат 3000 14.5 35.2 0.45 2000 150 450 24 2>&1)
[ "$got" = $'rating\t122.60' ] || fail "an English user's decimal symbol is a full stop: [$got]"
# On a console (script gives wine a terminal) the classes come as characters:
# written as UTF-8 bytes instead, the console would show them in its own
# code page, as mojibake.
on_console() {
  timeout --kill-after=10 120 script -qec "$(printf '%q ' "$root/tools/wine-run" "$windows/wine" "$win_exe" "$@")" \
    /dev/null </dev/null >"$work/console" 2>&1
}
on_console --classes
grep -q 'Мановар' "$work/console" && grep -q 'Баркас' "$work/console" ||
  fail "on a console the classes do not read as Cyrillic: $(head -c 120 "$work/console" | od -c | head -n 3)"
# Standard error too: the note on an unknown class lists the classes.
on_console --separator , Frigate 1 1 1 1 1 1 1 12
grep -q 'no ship class named .Frigate.; the classes are: Мановар' "$work/console" ||
  fail "on a console the note does not read as Cyrillic: $(head -c 120 "$work/console" | od -c | head -n 3)"

if [ $failures -ne 0 ]; then echo "$failures failed"; exit 1; fi
echo "zmr-rating.exe under wine: the same bytes as on Linux ($(wc -l <"$work/all.tsv") batch lines," \
  "$(wc -l <"$work/linux.explain") --explain lines, $(($(wc -l <"$work/cases.tsv") / 100 + 8)) cases from the" \
  "command line), its locale and its console: all passed"
