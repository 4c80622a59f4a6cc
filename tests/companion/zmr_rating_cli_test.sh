#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zmr-rating as a user runs it: standard output, standard error and exit
# status, as tables. zmr_rating_cli_test.sh PROGRAM FIXTURE_DIR VERSION
set -u
bin=$1
fixtures=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
T=$'\t'
fail() { printf 'FAIL %s\n' "$*"; failures=$((failures + 1)); }
CLASSES="Мановар, Бэттлшип, Линкор, Варшип, Фрегат, Т Галлеон, Корвет, Пинас, Галлеон, Бриг, Флейт, Каравелла, Шхуна, Люггер, Шлюп, Барк, Баркас"
EX1=(Фрегат 3000 14,5 35,2 0,45 2000 150 450 24)  # the window's order, top to bottom

# check WHY STATUS STDOUT STDERR STDIN -- ARGS...
# STDOUT and STDERR are exact, trailing newlines included; a STDERR ending
# in '*' is matched as a prefix. STDIN is fed through a pipe.
check() {
  local why=$1 status=$2 want_out=$3 want_err=$4 input=$5
  shift 6
  printf '%s' "$input" | "$bin" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  local out err
  out=$(cat "$work/out"; printf x) && out=${out%x}
  err=$(cat "$work/err"; printf x) && err=${err%x}
  local err_ok=1
  if [[ $want_err == *'*' ]]; then
    [[ $err == "${want_err%'*'}"* ]] || err_ok=0
  else
    [[ $err == "$want_err" ]] || err_ok=0
  fi
  if [ "$rc" != "$status" ] || [ "$out" != "$want_out" ] || [ $err_ok = 0 ]; then
    printf 'FAIL %s\n  status %s (want %s)\n  stdout [%s]\n  want   [%s]\n  stderr [%s]\n  want   [%s]\n' \
      "$why" "$rc" "$status" "$out" "$want_out" "$err" "$want_err"
    failures=$((failures + 1))
  fi
}
usage="*"  # a usage error: its reason, then the usage text
no_space="zmr-rating: cannot write standard output: No space left on device"$'\n'

# ---- One case --------------------------------------------------------------
check "the window's order: class, hull, speed, manoeuvrability, close-hauled, hold, crew, calibre" \
  0 $'rating\t122.60\n' "" "" -- --separator , "${EX1[@]}"
check "--separator=C works like --separator C" 0 $'rating\t122.60\n' "" "" -- --separator=, "${EX1[@]}"
check "options may follow the texts" 0 $'rating\t122.60\n' "" "" -- Фрегат 3000 14.5 35.2 0.45 2000 150 450 24 --separator .
check "the message" 1 $'message\tНе вбран тип корабля\n' "" "" -- --separator , "Тип корабля" 1 1 1 1 1 1 1 12
check "incomplete" 1 $'incomplete\n' "" "" -- --separator , Фрегат "" 1 1 1 1 1 1 12
check "a conversion error" 1 $'error\tEConvertError\t\'x\' is not a valid floating point value\n' "" "" \
  -- --separator , Фрегат x 1 1 1 1 1 1 12
check "a negative hull is a text, not an option" 0 $'rating\t96.10\n' "" "" \
  -- --separator , Фрегат -2000 14 35 0 2000 150 450 24
check "an unknown class: the outcome stays, standard error says why" 1 \
  $'error\tEZeroDivide\tFloating point division by zero\n' \
  "zmr-rating: no ship class named 'Frigate'; the classes are: $CLASSES"$'\n' "" \
  -- --separator , Frigate 3000 14,5 35,2 0,45 2000 150 450 24
check "lower case names no class" 1 $'error\tEZeroDivide\tFloating point division by zero\n' \
  "zmr-rating: no ship class named 'фрегат'; the classes are: $CLASSES"$'\n' "" \
  -- --separator , фрегат 3000 14,5 35,2 0,45 2000 150 450 24
check "neither does a trailing blank; a zero sum is an invalid operation" 1 \
  $'error\tEInvalidOp\tInvalid floating point operation\n' \
  "zmr-rating: no ship class named 'Фрегат '; the classes are: $CLASSES"$'\n' "" \
  -- --separator , "Фрегат " 0 0 0 0 0 187 0 12
check "bytes that are not UTF-8 are shown as \\xHH" 1 \
  $'error\tEConvertError\t\'\\xFF1\' is not a valid floating point value\n' "" "" \
  -- --separator , Фрегат $'\xff1' 1 1 1 1 1 1 12
check "so are control characters, but not tab" 1 \
  $'error\tEConvertError\t\'1\\x1B[2J\t\' is not a valid floating point value\n' "" "" \
  -- --separator , Фрегат $'1\e[2J\t' 1 1 1 1 1 1 12
check "--explain: the outcome, then t1 .. t9, S, R80 and R" 0 \
"rating${T}122.60
t1${T}96.3636363636363636395${T}0xc.0ba2e8ba2e8ba2fp+3
t2${T}24.0522875816993464051${T}0xc.06b15c06b15c06bp+1
t3${T}138.327721661054994395${T}0x8.a53e591186c080cp+4
t4${T}53.4857142857142857165${T}0xd.5f15f15f15f15f2p+2
t5${T}1.2681818181818181818${T}0xa.253c8253c8253c8p-3
t6${T}2${T}0x8p-2
t7${T}54.0192926045016077186${T}0xd.813c170c58e67b8p+2
t8${T}92.0000000000000087569${T}0xb.8000000000004eep+3
t9${T}310.874999999999968026${T}0x9.b6ffffffffffb8p+5
S${T}772.391834314788392812${T}0xc.11913d03bdddeaep+6
R80${T}122.60187846266483204${T}0xf.5342969f29fda12p+3
R${T}122.60187846266483${T}0x1.ea6852d3e53fbp+6
" "" "" -- --explain --separator , "${EX1[@]}"
# t6 is (187 - 187) / -1.85 * 0.1 = -0; t9 is 75 x 4.6, the double below 4.6.
check "--explain after a division by zero: the values up to S" 1 \
"error${T}EZeroDivide${T}Floating point division by zero
t1${T}0${T}0x0p+0
t2${T}0${T}0x0p+0
t3${T}0${T}0x0p+0
t4${T}0${T}0x0p+0
t5${T}0${T}0x0p+0
t6${T}-0${T}-0x0p+0
t7${T}0${T}0x0p+0
t8${T}0${T}0x0p+0
t9${T}344.999999999999973355${T}0xa.c7ffffffffffc4p+5
S${T}344.999999999999973355${T}0xa.c7ffffffffffc4p+5
" "*" "" -- --explain --separator , Frigate 0 0 0 0 0 187 0 42
check "--explain with nothing computed: the outcome alone" 1 $'incomplete\n' "" "" \
  -- --explain --separator , Фрегат "" 1 1 1 1 1 1 12

# ---- Options and usage errors ----------------------------------------------
check "--version is the project's" 0 "zmr-rating $version"$'\n' "" "" -- --version
check "too few texts" 2 "" "zmr-rating: expected 9 texts, got 2
usage: zmr-rating $usage" "" -- --separator , Фрегат 1
check "unknown option" 2 "" "zmr-rating: unknown option --frobnicate
usage: zmr-rating $usage" "" -- --frobnicate
check "--explain is for one case" 2 "" "zmr-rating: --explain rates a single case, not a batch
$usage" "" -- --batch --explain
check "--classes takes nothing else" 2 "" "zmr-rating: --classes takes nothing else
$usage" "" -- --classes Фрегат
check "-h after -- is a text" 2 "" "zmr-rating: expected 9 texts, got 1
$usage" "" -- -- -h
for bad in 5 ,, E - "" $'\xff' ' '; do
  check "separator [$bad] refused" 2 "" "zmr-rating: --separator takes one character that is not a digit, sign, E, e or blank
$usage" "" -- --separator "$bad" "${EX1[@]}"
  check "separator=[$bad] refused" 2 "" "zmr-rating: --separator takes one character that is not a digit, sign, E, e or blank
$usage" "" -- "--separator=$bad" "${EX1[@]}"
done
check "--separator without its character" 2 "" "zmr-rating: --separator needs a character
$usage" "" -- --separator

for help in -h --help; do
  "$bin" $help >"$work/help" 2>&1 && head -n1 "$work/help" | grep -q '^usage: zmr-rating' \
    || fail "$help prints no usage on standard output with status 0"
done
grep -q -- '--explain' "$work/help" && grep -q -- '--classes' "$work/help" && grep -q -- '--version' "$work/help" \
  && grep -q 'CLASS HULL SPEED MANOEUVRABILITY CLOSE_HAULED HOLD CREW1 CREW2 CALIBRE' "$work/help" \
  || fail "--help leaves out an option or the order"

"$bin" --classes >"$work/classes"; rc=$?
[ $rc = 0 ] && [ "$(wc -l <"$work/classes")" = 17 ] \
  && [ "$(head -n1 "$work/classes")" = "Мановар${T}0.7${T}2.24${T}3.557${T}3.809${T}4.145${T}4.18${T}102" ] \
  && [ "$(tail -n1 "$work/classes")" = "Баркас${T}1.3${T}0.16${T}2.95${T}3.45${T}3.95${T}4${T}8" ] \
  && [ "$(cut -f1 "$work/classes" | paste -sd, | sed 's/,/, /g')" = "$CLASSES" ] \
  || fail "--classes: status $rc, $(head -n2 "$work/classes")"

# ---- Batch -----------------------------------------------------------------
ex1=$(IFS=$T; echo "${EX1[*]}")
ex2="Баркас${T}800${T}13,2${T}50,5${T}0,6${T}300${T}40${T}60${T}12"
r1=$'rating\t122.60'
r2=$'rating\t40.27'
div0=$'error\tEZeroDivide\tFloating point division by zero'
check "every case rated" 0 "$r1"$'\n'"$r2"$'\n' "" "$ex1"$'\n'"$ex2"$'\n' -- --batch --separator ,
check "a last line without its newline" 0 "$r1"$'\n'"$r2"$'\n' "" "$ex1"$'\n'"$ex2" -- --batch --separator ,
check "no case rated is status 1, not 0" 1 "$div0"$'\n'"$div0"$'\n' "*" \
  "Frigate${ex1#Фрегат}"$'\n'"Frigate${ex1#Фрегат}"$'\n' -- --batch --separator ,
check "a bad line is answered in place and the run goes on" 1 \
  "$r1"$'\ninvalid\texpected 9 tab-separated fields, got 1\n'"$r2"$'\n' "" "$ex1"$'\nbad line\n'"$ex2"$'\n' \
  -- --batch --separator ,
check "an empty batch" 0 "" "" "" -- --batch --separator ,
check "an empty line is answered with an empty line" 0 "$r1"$'\n\n\n'"$r2"$'\n' "" "$ex1"$'\n\r\n\n'"$ex2"$'\n' \
  -- --batch --separator ,
check "CR LF line ends" 0 "$r1"$'\n'"$r2"$'\n' "" "$ex1"$'\r\n'"$ex2"$'\r\n' -- --batch --separator ,
check "only one CR belongs to the line end" 1 $'error\tEConvertError\t\'24\\x0D\' is not a valid floating point value\n' \
  "" "$ex1"$'\r\r\n' -- --batch --separator ,
check "byte-order mark and header row" 0 $'outcome\n'"$r1"$'\n' "" \
  $'\xEF\xBB\xBFclass\thull\n'"$ex1"$'\n' -- --batch --separator ,
check "a header in capitals, alone" 0 $'outcome\n' "" $'CLASS\tHULL\tSPEED\tMANOEUVRABILITY\tCLOSE_HAULED\tHOLD\tCREW1\tCREW2\tCALIBRE\r\n' \
  -- --batch --separator ,
check "a byte-order mark further down is part of the class text" 1 "$r1"$'\n'"$div0"$'\n' \
  "zmr-rating: standard input:2: no ship class named '"$'\xEF\xBB\xBF'"Фрегат'; the classes are: $CLASSES"$'\n' \
  "$ex1"$'\n\xEF\xBB\xBF'"$ex1"$'\n' -- --batch --separator ,
check "only the first line can be the header" 1 "$r1"$'\ninvalid\texpected 9 tab-separated fields, got 2\n' "" \
  "$ex1"$'\nclass\thull\n' -- --batch --separator ,
check "one note per distinct unknown class, at its first line" 1 \
  "$div0"$'\n'"$div0"$'\n'"$r1"$'\n'"$div0"$'\n'"$div0"$'\n' \
  "zmr-rating: standard input:1: no ship class named 'Frigate'; the classes are: $CLASSES
zmr-rating: standard input:4: no ship class named 'Barque'; the classes are: $CLASSES"$'\n' \
  "Frigate${ex1#Фрегат}"$'\n'"Frigate${ex1#Фрегат}"$'\n'"$ex1"$'\n'"Barque${ex1#Фрегат}"$'\n'"Frigate${ex1#Фрегат}"$'\n' \
  -- --batch --separator ,
check "bytes that are not UTF-8 inside a batch" 1 $'error\tEConvertError\t\'\\xC3(\' is not a valid floating point value\n' "" \
  $'Фрегат\t\xc3(\t1\t1\t1\t1\t1\t1\t12\n' -- --batch --separator ,

# Lines around the 1 MiB bound; each is followed by a case, which must be
# rated as usual.
mib=1048576
for row in "$mib:LF:invalid${T}expected 9 tab-separated fields, got 1:the longest line kept" \
            "$mib:CRLF:invalid${T}expected 9 tab-separated fields, got 1:its CR is the line end, not the line" \
            "$((mib + 1)):LF:invalid${T}line longer than 1 MiB:one byte more" \
            "$((mib * 3 + 12345)):LF:invalid${T}line longer than 1 MiB:several MiB"; do
  IFS=: read -r length end want why <<<"$row"
  { head -c "$length" /dev/zero | tr '\0' 7; [ "$end" = CRLF ] && printf '\r'; printf '\n%s\n' "$ex1"; } >"$work/long"
  "$bin" --batch --separator , "$work/long" >"$work/out" 2>"$work/err"; rc=$?
  [ $rc = 1 ] && [ "$(cat "$work/out")" = "$want"$'\n'"$r1" ] && [ ! -s "$work/err" ] \
    || fail "line of $length bytes ($why): status $rc, $(cut -c1-60 "$work/out")"
done
# The reader takes 64 KiB at a time: after a first line of 65534 bytes and
# its LF, a line of 1 MiB ends its 17th read with the CR, and the LF starts
# the next read.
{ head -c 65534 /dev/zero | tr '\0' 7; printf '\n'; head -c "$mib" /dev/zero | tr '\0' 7; printf '\r\n%s\n' "$ex1"; } \
  >"$work/split"
check "a CR LF split between two reads after a line of 1 MiB" 1 \
  "invalid${T}expected 9 tab-separated fields, got 1"$'\n'"invalid${T}expected 9 tab-separated fields, got 1"$'\n'"$r1"$'\n' \
  "" "" -- --batch --separator , "$work/split"
{ head -c $((mib * 2)) /dev/zero | tr '\0' 7; } >"$work/long-last"
check "a long last line without its newline" 1 $'invalid\tline longer than 1 MiB\n' "" "" \
  -- --batch --separator , "$work/long-last"

# A spreadsheet's own export: byte-order mark, header row, CR LF, an empty
# row, and every kind of outcome; the answers line up with the rows.
sheet="$fixtures/spreadsheet_cases.tsv"
sheet_out="outcome
$r1
$r2
rating${T}194.83

$div0
message${T}Не вбран тип корабля
error${T}EConvertError${T}'14.5' is not a valid floating point value
"
check "a spreadsheet export as FILE" 1 "$sheet_out" \
  "zmr-rating: $sheet:6: no ship class named 'Frigate'; the classes are: $CLASSES"$'\n' "" \
  -- --batch --separator , "$sheet"
check "the same on standard input" 1 "$sheet_out" \
  "zmr-rating: standard input:6: no ship class named 'Frigate'; the classes are: $CLASSES"$'\n' "$(cat "$sheet")" \
  -- --batch --separator ,
"$bin" --batch --separator , "$sheet" >"$work/results.tsv" 2>/dev/null
paste "$sheet" "$work/results.tsv" >"$work/pasted.tsv"
[ "$(wc -l <"$work/pasted.tsv")" = "$(wc -l <"$sheet")" ] \
  && [ "$(sed -n 2p "$work/pasted.tsv")" = "$(sed -n 2p "$sheet")${T}${r1}" ] \
  || fail "paste cases results does not keep each row beside its answer"

# Several inputs, in order; '-' is standard input; each FILE may have its
# own byte-order mark and header.
printf '%s\n' "$ex2" >"$work/two.tsv"
check "FILEs in order, '-' among them" 1 "$sheet_out$r2"$'\n'"$r1"$'\n'"$sheet_out" "*" "$ex1"$'\n' \
  -- --batch --separator , "$sheet" "$work/two.tsv" - "$sheet"
check "a FILE that is not there: what came before stays, then status 2" 2 "$r2"$'\n' \
  "zmr-rating: cannot read $work/none.tsv: No such file or directory"$'\n' "" \
  -- --batch --separator , "$work/two.tsv" "$work/none.tsv" "$work/two.tsv"
check "a folder is not a FILE" 2 "" "zmr-rating: cannot read $work: Is a directory"$'\n' "" \
  -- --batch --separator , "$work"
mkdir "$work/"$'\xff' && check "a name that is not UTF-8 is shown as \\xHH" 2 "" \
  "zmr-rating: cannot read $work/\\xFF: Is a directory"$'\n' "" -- --batch --separator , "$work/"$'\xff'

# ---- Output that cannot be written -----------------------------------------
full() {  # full WHY ARGS...: with standard output on a full disk
  local why=$1
  shift
  printf '%s\n%s\n' "$ex1" "$ex2" | "$bin" "$@" >/dev/full 2>"$work/err"
  local rc=$?
  # One line about the failure, the last; notes on unknown classes may come first.
  [ $rc = 2 ] && [ "$(grep -v ': no ship class named ' "$work/err"; printf x)" = "${no_space}x" ] \
    || fail "> /dev/full, $why: status $rc, stderr [$(cat "$work/err")]"
}
full "one case" --separator , "${EX1[@]}"
full "one case that is not rated" --separator , Frigate 1 1 1 1 1 1 1 12
full "--explain" --explain --separator , "${EX1[@]}"
full "--help" --help
full "-h" -h
full "--version" --version
full "--classes" --classes
full "a batch on standard input" --batch --separator ,
full "a batch from a FILE" --batch --separator , "$sheet"
for i in $(seq 20000); do printf '%s\n' "$ex1"; done >"$work/many.tsv"
full "a batch larger than any buffer stops at the first failed write" --batch --separator , "$work/many.tsv"
"$bin" --batch --separator , "$work/many.tsv" >&- 2>"$work/err"; rc=$?
[ $rc = 2 ] && grep -q '^zmr-rating: cannot write standard output: ' "$work/err" \
  || fail "closed standard output: status $rc, [$(cat "$work/err")]"

# ---- Valid UTF-8 out, whatever comes in --------------------------------------
printf 'Фрегат\t\xff\xfe\x80\t1\t1\t1\t1\t1\t1\t12\n\xd0\t1\t1\t1\t1\t1\t1\t1\t1\n' \
  | "$bin" --batch --separator , >"$work/out" 2>"$work/err"
iconv -f UTF-8 -t UTF-8 "$work/out" >/dev/null 2>&1 && iconv -f UTF-8 -t UTF-8 "$work/err" >/dev/null 2>&1 \
  || fail "output or standard error is not valid UTF-8: $(od -c "$work/out" | head -3)"

# ---- The locale's separator when none is given -----------------------------
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf8$'; then
  out=$(LC_ALL=ru_RU.UTF-8 "$bin" "${EX1[@]}")
  [ "$out" = "$r1" ] || fail "ru_RU separator: [$out]"
fi
out=$(LC_ALL=C "$bin" Фрегат 3000 14.5 35.2 0.45 2000 150 450 24)
[ "$out" = "$r1" ] || fail "C locale separator: [$out]"
# A locale that is not installed tells no separator: the window's comma.
out=$(LC_ALL=xx_YY.UTF-8 "$bin" "${EX1[@]}" 2>/dev/null)
[ "$out" = "$r1" ] || fail "no such locale, the comma: [$out]"

if [ $failures -ne 0 ]; then echo "$failures failed"; exit 1; fi
echo "companion command line: all passed"
