#!/usr/bin/env bash
# zmr-rating as a user runs it: output lines and exit statuses.
set -u
bin=$1
failures=0
check() {  # check WHY EXPECTED_STATUS EXPECTED_OUTPUT -- ARGS...
  local why=$1 status=$2 expected=$3
  shift 4
  local out rc
  out=$("$bin" "$@" 2>/dev/null)
  rc=$?
  if [ "$rc" != "$status" ] || [ "$out" != "$expected" ]; then
    printf 'FAIL %s: status %s (want %s), output [%s] (want [%s])\n' "$why" "$rc" "$status" "$out" "$expected"
    failures=$((failures + 1))
  fi
}
T=$'\t'
check "a rating" 0 "rating${T}122.60" -- --separator , Фрегат 3000 2000 14,5 35,2 0,45 150 450 24
check "separator after the texts" 0 "rating${T}122.60" -- Фрегат 3000 2000 14.5 35.2 0.45 150 450 24 --separator .
check "the message" 1 "message${T}Не вбран тип корабля" -- --separator , "Тип корабля" 1 1 1 1 1 1 1 12
check "incomplete" 1 "incomplete" -- --separator , Фрегат "" 1 1 1 1 1 1 12
check "an error" 1 "error${T}EConvertError${T}'x' is not a valid floating point value" -- --separator , Фрегат x 1 1 1 1 1 1 12
check "a negative hull is a text, not an option" 0 "rating${T}96.10" -- --separator , Фрегат -2000 2000 14 35 0 150 450 24
check "too few texts" 2 "" -- --separator , Фрегат 1
check "unknown option" 2 "" -- --frobnicate
check "separator that is a digit" 2 "" -- --separator 5 Фрегат 1 1 1 1 1 1 1 12
check "separator of two characters" 2 "" -- --separator ,, Фрегат 1 1 1 1 1 1 1 12
check "batch takes no texts" 2 "" -- --batch Фрегат

"$bin" --help | grep -q '^usage: zmr-rating' || { echo "FAIL --help prints no usage"; failures=$((failures + 1)); }
"$bin" 2>&1 >/dev/null | grep -q '^usage: zmr-rating' || { echo "FAIL a usage error prints no usage on stderr"; failures=$((failures + 1)); }

# The locale's separator when none is given.
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf8$'; then
  out=$(LC_ALL=ru_RU.UTF-8 "$bin" Фрегат 3000 2000 14,5 35,2 0,45 150 450 24)
  [ "$out" = "rating${T}122.60" ] || { echo "FAIL ru_RU separator: [$out]"; failures=$((failures + 1)); }
fi
out=$(LC_ALL=C "$bin" Фрегат 3000 2000 14.5 35.2 0.45 150 450 24)
[ "$out" = "rating${T}122.60" ] || { echo "FAIL C locale separator: [$out]"; failures=$((failures + 1)); }

# Batch: one line per line, in order; a bad line is reported in place and
# the run goes on; the last line may lack its newline.
input=$'Фрегат\t3000\t2000\t14,5\t35,2\t0,45\t150\t450\t24\r\nbad line\nБаркас\t800\t300\t13,2\t50,5\t0,6\t40\t60\t12'
expected=$'rating\t122.60\ninvalid\texpected 9 tab-separated fields, got 1\nrating\t40.27'
out=$(printf '%s' "$input" | "$bin" --batch --separator ,)
rc=$?
[ "$out" = "$expected" ] && [ $rc = 1 ] || { echo "FAIL batch with a bad line: status $rc, [$out]"; failures=$((failures + 1)); }
out=$(printf 'Мановар\t12000\t5000\t11,7\t22,1\t0,3\t800\t999\t42\n' | "$bin" --batch --separator ,)
rc=$?
[ "$out" = $'rating\t194.83' ] && [ $rc = 0 ] || { echo "FAIL batch: status $rc, [$out]"; failures=$((failures + 1)); }
out=$(printf '' | "$bin" --batch --separator ,)
rc=$?
[ -z "$out" ] && [ $rc = 0 ] || { echo "FAIL empty batch: status $rc, [$out]"; failures=$((failures + 1)); }

if [ $failures -ne 0 ]; then echo "$failures failed"; exit 1; fi
echo "companion command line: all passed"
