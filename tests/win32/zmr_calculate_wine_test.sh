#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows calculator under wine on a virtual X desktop (Xvfb and
# openbox), driven from outside as a person would: clicks and keys through
# xdotool, what the window shows read by window_probe.exe, another Windows
# program that asks the window through the ordinary window functions.
# tools/cross-windows runs it, with the Windows build made:
#   zmr_calculate_wine_test.sh WINDOWS_BUILD
# wine runs in the build's own prefix (WINDOWS_BUILD/wine), its wineserver
# started afresh for the test's display and ended with the test.
set -u
test_name=zmr_calculate_wine_test
root=$(cd "$(dirname "$0")/../.." && pwd)
windows=$(realpath "$1")
calculator=$windows/app/zmr-calculate.exe
probe_exe=$windows/tests/win32/window_probe.exe
picture_exe=$windows/tests/win32/window_picture.exe
source "$root/tests/e2e/session_helpers.sh"
started=$SECONDS

need_tools Xvfb openbox xdotool xprop xwininfo wine wineserver
for program in "$calculator" "$probe_exe" "$picture_exe"; do
  [ -f "$program" ] || { echo "$test_name: $program is missing (tools/cross-windows builds it)"; exit 1; }
done

checks=0
# A failure leaves a screenshot where ZMR_SCREENSHOTS says, if anywhere.
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
  [ -n "${ZMR_SCREENSHOTS:-}" ] && [ -n "${DISPLAY:-}" ] && command -v xwdtopnm >/dev/null &&
    xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng >"$ZMR_SCREENSHOTS/wine-failure-$failures.png" 2>/dev/null
}
# same WHAT GOT EXPECTED: one check, one line.
same() {
  checks=$((checks + 1))
  if [ "$2" = "$3" ]; then echo "ok   $1"; else fail "$1: [$2], expected [$3]"; fi
}
# soon WHAT EXPECTED COMMAND...: COMMAND prints EXPECTED within a few seconds.
soon() {
  local what=$1 expected=$2 got deadline=$((SECONDS + 5))
  shift 2
  until got=$("$@" 2>&1) && [ "$got" = "$expected" ]; do
    [ $SECONDS -ge $deadline ] && break
    sleep 0.1
  done
  same "$what" "$got" "$expected"
}

# ---- wine in the build's prefix, on a display of the test's own --------------------
# tools/wine-run makes the prefix on first use (up to ten minutes, before the
# watchdog starts). A wineserver left running, by tools/cross-windows for
# one, has no display: the one here starts with the test's.
"$root/tools/wine-run" "$windows/wine" "$probe_exe" message >/dev/null 2>&1
export WINEPREFIX=$windows/wine WINEDEBUG=-all LC_ALL=C.UTF-8
# No start menu entries of the prefix in the user's desktop.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
stop_wine() {
  wineserver -k 2>/dev/null
  timeout 20 wineserver -w 2>/dev/null
}
stop_wine
at_exit+=(stop_wine)

# However the test hangs, it ends after a few minutes, and cleanup runs.
watchdog_seconds=240
(
  trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
  sleep "$watchdog_seconds" &
  sleeper=$!
  wait "$sleeper"
  echo "FAIL the test did not end within $watchdog_seconds seconds"
  kill -TERM $$
  pkill -TERM -P $$
) &
watchdog=$!
at_exit+=("kill $watchdog 2>/dev/null")
trap 'exit 1' TERM INT

own_display -screen 0 1280x1024x24 -nolisten tcp
# Openbox runs its --startup command once it takes windows.
openbox --sm-disable --startup "touch $work/wm-ready" >/dev/null 2>&1 &
pids+=($!)
until_ok 10 test -e "$work/wm-ready" || { echo "$test_name: openbox did not start"; exit 1; }

# probe ARGUMENT...: window_probe.exe in the same prefix, on the same display.
probe() { timeout --kill-after=5 30 wine "$probe_exe" "$@"; }
# texts: what the inputs and the rating show, ID=TEXT in ID order, on one line.
texts() {
  probe controls | awk -F'\t' '$1 ~ /^(10[1-9]|301)$/ { print $1 "=" $4 }' | sort -n | paste -sd' '
}
text_of() { probe text "$1"; }
# Checks for until_ok, which asks again at each try.
rating_is() { [ "$(text_of 301)" = "$1" ]; }
message_active() { probe message | grep -qx $'foreground\tyes'; }
no_message() { ! probe message; }
# The window as the form designs it, at 96 dpi.
read_layout probe layout

# ---- Start ------------------------------------------------------------------------
wine "$calculator" >"$work/calculator.log" 2>&1 &
calc=$!
pids+=($calc)
step "start: $DISPLAY, prefix $WINEPREFIX"
if ! probe --wait 60 main >"$work/main"; then
  fail "no window of class TForm1 within 60 seconds"
  cat "$work/main" "$work/calculator.log"
  exit 1
fi
fact() { awk -F'\t' -v n="$1" '$1 == n { print $2 }' "$work/main"; }
echo "   started in $((SECONDS - started)) s; $(fact outer | awk '{ print "outer " $1 "," $2 " " $3 "x" $4 }')"

step "the window as Windows and as the X desktop see it"
same "caption" "$(fact caption)" "ЗМР калькулятор v1.1.1 m3hd"
same "outer corner" "$(fact outer | cut -d' ' -f1,2)" "$place_x $place_y"
same "client size" "$(fact client | cut -d' ' -f3,4)" "$client_width $client_height"
same "always on top (WS_EX_TOPMOST)" "$(fact topmost)" yes
same "not resizable (no WS_THICKFRAME)" "$(fact resizable)" no
same "no maximize box" "$(fact "maximize box")" no
same "no system menu" "$(fact "system menu")" no
read -r client_x client_y _ < <(fact client)
client_x=${client_x:-0}
client_y=${client_y:-0}
window=""
until_ok 10 xdotool search --onlyvisible --pid "$calc" && window=$(xdotool search --onlyvisible --pid "$calc" | head -n 1)
if [ -n "$window" ]; then
  until_ok 5 sh -c "xprop -id $window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
  state=$(xprop -id "$window" _NET_WM_STATE)
  same "X11: kept above (_NET_WM_STATE_ABOVE)" "$(grep -o _NET_WM_STATE_ABOVE <<<"$state")" _NET_WM_STATE_ABOVE
  hints=$(xprop -id "$window" WM_NORMAL_HINTS)
  same "X11: not resizable (minimum and maximum size)" \
    "$(sed -n 's/.*program specified \(minimum\|maximum\) size: /\1 /p' <<<"$hints" | paste -sd' ')" \
    "minimum $client_width by $client_height maximum $client_width by $client_height"
  # The clicks below land at Windows' screen coordinates: they must be the X ones.
  geometry=$(xwininfo -id "$window")
  same "X11: the client area where Windows has it" \
    "$(sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' <<<"$geometry" | paste -sd' ')" \
    "$client_x $client_y $client_width $client_height"
else
  fail "no X window of the calculator's process"
fi

step "the controls"
# ID, class and place of each in the client area, as a person sees them.
# Each control's own window lies within its place, give or take the pixels
# of a frame drawn around it or of the height a drop-down box takes from
# its font, and holds its middle, where the clicks below land.
# The places are the form's (the probe prints them); the classes the window's.
designed=$(probe designed | tr -d '\r')
declare -A class=([101]=ComboBox [109]=ComboBox [201]=ZmrFlatButton [202]=ZmrFlatButton [301]=ZmrRatingLabel)
layout=$(while read -r id left top width height; do
  echo "$id ${class[$id]:-Edit} $left $top $width $height"
done <<<"$designed" | paste -sd'|')
declare -A place
while read -r id _ left top width height; do
  place[$id]="$left $top $width $height"
done < <(tr '|' '\n' <<<"$layout")
found=$(probe controls | awk -F'\t' '{ print $1, $2, $3 }' | sort -n)
same "IDs and classes" "$(awk '{ print $1, $2 }' <<<"$found" | paste -sd'|')" "$(tr '|' '\n' <<<"$layout" | awk '{ print $1, $2 }' | paste -sd'|')"
misplaced=""
while read -r id _ left top width height; do
  [ -n "${place[$id]:-}" ] || continue
  read -r pl pt pw ph <<<"${place[$id]}"
  mx=$((pl + pw / 2))
  my=$((pt + ph / 2))
  if ((left < pl - 2 || top < pt - 2 || left + width > pl + pw + 2 || top + height > pt + ph + 2 ||
       mx < left || mx >= left + width || my < top || my >= top + height)); then
    misplaced+=" $id at $left,$top ${width}x$height (place $pl,$pt ${pw}x$ph)"
  fi
done <<<"$found"
same "each control within its place, holding its middle" "${misplaced# }" ""
echo "   the controls' windows: $(awk '{ print $1 "@" $3 "," $4 "+" $5 "x" $6 }' <<<"$found" | paste -sd' ')"
initial="101=Тип корабля 102= 103= 104= 105= 106= 107= 108= 109= 301="
# picture NAME: the window's client area as the screen shows it, the
# mouse away from it, to $work/NAME.bmp, and to ZMR_SCREENSHOTS if set.
picture() {
  xdotool mousemove 0 0
  sleep 0.5
  timeout --kill-after=5 30 wine "$picture_exe" take "$(winepath -w "$work/$1.bmp")" || return 1
  [ -z "${ZMR_SCREENSHOTS:-}" ] || cp "$work/$1.bmp" "$ZMR_SCREENSHOTS/"
}
picture windows-96dpi || fail "no picture of the window at 96 dpi"
same "at the start: the class box's prompt, every field and the rating empty" "$(texts)" "$initial"

step "the names a screen reader reads"
# Through Active Accessibility, from this other program: each control's
# object (AccessibleObjectFromWindow), its name, role and value.
names_expected="101|Тип корабля|combo box
101/text|Тип корабля|text
102|Корпус|text
103|Скорость|text
104|Маневренность|text
105|Бейдевинд|text
106|Трюм|text
107|Команда м/о, слева|text
108|Команда м/о, справа|text
109|Вооружение|combo box
109/text|Вооружение|text
201|Очистить|push button
202|Выход|push button
301|Рейтинг|static text"
names() { probe names | awk -F'\t' '{ print $1 "|" $2 "|" $3 }' | sort; }
same "each control's name and role" "$(names | paste -sd';')" "$(sort <<<"$names_expected" | paste -sd';')"
rating_value() { probe names | awk -F'\t' '$1 == 301 { print $4 }'; }

# click_in ID [X_FROM_RIGHT]: a left click in a control, in its middle or
# that far from its right end (a drop-down box's arrow).
click_in() {
  local left top width height x
  read -r left top width height <<<"${place[$1]}"
  x=$((left + width / 2))
  [ $# -gt 1 ] && x=$((left + width - $2))
  xdotool mousemove "$((client_x + x))" "$((client_y + top + height / 2))" click 1
}
# fill ID TEXT: a click into a field, then the text typed.
fill() {
  click_in "$1"
  type_text "$2"
}
# choose ID N: the N-th item of a drop-down box's list, from its arrow. The
# open list covers the controls below its box: the next click waits until it
# has closed, or it would land on the list.
list_closed() { probe main | grep -qx 'dropped	-'; }
choose() {
  click_in "$1" 8
  local i
  for ((i = 0; i < $2; i++)); do key Down; done
  key Return
  if until_ok 5 list_closed; then
    same "Enter closes the list of $1" closed closed
  else
    # Closed with F4 instead, so that the checks that follow still see
    # what they test.
    fail "Enter does not close the list of $1"
    key F4
    until_ok 5 list_closed || fail "F4 does not close the list of $1 either"
  fi
}
clear_all() { click_in 201; }

# The seven fields of the first worked example.
fill_example_fields() {
  fill 102 3000
  fill 103 14.5
  fill 104 35.2
  fill 105 0.45
  fill 106 2000
  fill 107 150
  fill 108 450
}

step "the first worked example"
choose 101 5   # Мановар, Бэттлшип, Линкор, Варшип, Фрегат
soon "the class box's list: the fifth class is Фрегат" "Фрегат" text_of 101
fill_example_fields
choose 109 3   # 12, 16, 24
soon "Фрегат 3000 14.5 35.2 0.45 2000 150 450 24 rates 122.60" 122.60 text_of 301
same "the inputs as typed" "$(texts)" "101=Фрегат 102=3000 103=14.5 104=35.2 105=0.45 106=2000 107=150 108=450 109=24 301=122.60"
soon "the rating's value, as a screen reader reads it" 122.60 rating_value

step "Clear"
clear_all
soon "\"Очистить\": the class box's prompt, every field and the rating empty" "$initial" texts
focus=$(probe main | awk -F'\t' '$1 == "focus" { print $2 }')
case $focus in
  201 | 202 | - | "") fail "after \"Очистить\" the focus is on [$focus]: a button took it, or nothing has it" ;;
  *) same "the buttons never take the focus" "$focus" "$focus" ;;
esac

step "what the fields take"
# ID|TYPED|SHOWN|WHY, each into a cleared window.
filters=(
  "103|1a2.3.4|12.34|a decimal field drops letters and a second decimal mark"
  "104|3,5|3.5|the comma key types the user's decimal mark, here a full stop"
  "105|.45|.45|a decimal field takes a leading decimal mark"
  "102|3x0.0,0|3000|a digits field drops letters and decimal marks"
  "103|123456|12345|a decimal field takes five characters"
  "106|123456|1234|the hold takes four digits"
  "108|1234|123|a crew field takes three digits"
  "101|abc|Тип корабля|the class box drops typed characters"
  "109|24||the calibre box drops typed characters"
)
for case in "${filters[@]}"; do
  IFS='|' read -r id typed shown why <<<"$case"
  clear_all
  until_ok 5 rating_is ""
  if [ "$id" = 101 ] || [ "$id" = 109 ]; then
    click_in "$id" 30  # the box's text part, left of its arrow
    type_text "$typed"
  else
    fill "$id" "$typed"
  fi
  soon "$why: $typed gives [$shown]" "$shown" text_of "$id"
done
clear_all
fill 102 123
key BackSpace
type_text 4
soon "Backspace passes a digits field's filter: 123, Backspace, 4 gives [124]" 124 text_of 102

step "all values without a class: the message"
clear_all
soon "cleared again" "$initial" texts
fill_example_fields
# The calibre from the keyboard, its list closed: Down in the box's text part
# picks 12. No Enter, which the message box would take.
click_in 109 30
key Down
if probe --wait 10 message >"$work/message"; then
  message_fact() { awk -F'\t' -v n="$1" '$1 == n { print $2 }' "$work/message"; }
  same "the message box's title" "$(message_fact title)" "ZMR calculate"
  same "the message box's text" "$(message_fact text)" "Не вбран тип корабля"
  same "the message box is owned by the calculator" "$(message_fact owner)" main
  # Enter goes where the keyboard is: the message box must have it.
  until_ok 5 message_active
  same "the message box is the active window" "$(probe message | awk -F'\t' '$1 == "foreground" { print $2 }')" yes
  key Return
  if until_ok 5 no_message; then
    same "Enter closes the message box" closed closed
  else
    fail "Enter did not close the message box"
  fi
else
  fail "no message box titled \"ZMR calculate\" within 10 seconds; the window shows $(texts)"
fi
same "the window is still there, its class box untouched" "$(text_of 101)" "Тип корабля"

step "Exit"
click_in 202
if until_ok 10 sh -c "! kill -0 $calc"; then
  wait "$calc"
  same "\"Выход\" ends the program with status 0" "$?" 0
else
  fail "the program did not end within 10 seconds of \"Выход\""
fi

step "Closed from outside"
# WM_CLOSE, as a taskbar's "Close window" sends it.
wine "$calculator" >>"$work/calculator.log" 2>&1 &
calc=$!
pids+=($calc)
if probe --wait 60 main >/dev/null && probe close; then
  if until_ok 10 sh -c "! kill -0 $calc"; then
    wait "$calc"
    same "WM_CLOSE ends the program with status 0" "$?" 0
  else
    fail "the program did not end within 10 seconds of WM_CLOSE"
  fi
else
  fail "no window to close"
fi

step "At other densities of the screen"
# The program is aware of each screen's density and draws itself at a
# whole factor of it: 144 dpi (150 %) and 192 dpi (200 %) both give 2, the
# window twice its size and its place twice as far from the screen's
# corner. The prefix's density, read by each program as it starts, is put
# back however the test ends.
set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
at_exit+=("set_dpi 96")
for dpi in 144 192; do
  set_dpi "$dpi"
  wine "$calculator" >>"$work/calculator.log" 2>&1 &
  calc=$!
  pids+=($calc)
  if probe --wait 60 main >"$work/main"; then
    same "$dpi dpi: client size" "$(fact client | cut -d' ' -f3,4)" "$((2 * client_width)) $((2 * client_height))"
    same "$dpi dpi: outer corner's x, twice the designed" "$(fact outer | cut -d' ' -f1)" "$((2 * place_x))"
    # Every control at twice its designed place, as at 96 dpi above.
    doubled=$(probe controls | awk -F'\t' '$1 ~ /^(101|109|201|202|301)$/ { print $1, $3 }' | sort -n | paste -sd'|')
    same "$dpi dpi: the boxes, the buttons and the rating at twice their places" "$doubled" \
      "$(awk '$1 ~ /^(101|109|201|202|301)$/ { print $1, 2 * $2, 2 * $3, 2 * $4, 2 * $5 }' <<<"$designed" | paste -sd'|')"
    if [ "$dpi" = 192 ]; then
      if picture windows-192dpi; then
        # Text is drawn anew at each size, so a little differs; a control,
        # a font or the picture left at its 1x size differs a lot.
        likeness=$(timeout 30 wine "$picture_exe" likeness "$(winepath -w "$work/windows-96dpi.bmp")" \
          "$(winepath -w "$work/windows-192dpi.bmp")" | tr -d '\r')
        same "192 dpi: the picture is the 96-dpi one at twice the size" \
          "$(sed -n 's/^factor //p' <<<"$likeness")" 2
        mean=$(sed -n 's/^mean //p' <<<"$likeness")
        echo "   192 dpi halved against 96 dpi: a mean difference of ${mean:-?} of 255 per channel"
        same "192 dpi halved looks as 96 dpi (mean difference under 2 of 255)" \
          "$(awk -v m="${mean:-999}" 'BEGIN { print (m < 2) ? "yes" : "no (" m ")" }')" yes
      else
        fail "no picture of the window at 192 dpi"
      fi
    fi
    probe close
    until_ok 10 sh -c "! kill -0 $calc" || fail "$dpi dpi: the program did not end on WM_CLOSE"
  else
    fail "$dpi dpi: no window within 60 seconds"
  fi
done
set_dpi 96

echo "   $((SECONDS - started)) s"
if [ $failures -ne 0 ]; then
  echo "-- what the calculator printed"
  tail -n 40 "$work/calculator.log"
  echo "zmr-calculate.exe under wine: $failures of $checks checks failed"
  exit 1
fi
echo "zmr-calculate.exe under wine: all $checks checks passed"
