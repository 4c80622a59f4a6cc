#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator on a real X desktop, driven only from outside as a person
# would: keys and clicks through xdotool, what the window shows read through
# the accessibility interface that screen readers use (AT-SPI).
#   desktop_session_test.sh ZMR_CALCULATE ATSPI_PROBE DESKTOP_TOOL
set -u
test_name=desktop_session_test
calculator=$1
probe=$2
desktop_tool=$3
app_name="ZMR calculate"
source "${BASH_SOURCE[0]%/*}/session_helpers.sh"

need_tools Xvfb openbox xdotool xprop xwininfo dbus-daemon gdbus

step "a display platform that cannot be loaded or started"
# Qt itself would abort with status 134 after a page of advice. Wayland with
# no compositor: an empty runtime folder of our own, which also keeps the
# Wayland library's own complaint about a missing one off standard error.
mkdir -m 0700 "$work/runtime"
env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=wayland \
  "$calculator" >"$work/platform.out" 2>"$work/platform.err"
status=$?
[ "$status" = 1 ] || fail "QT_QPA_PLATFORM=wayland: exit status $status"
[ "$(wc -l <"$work/platform.err")" = 1 ] && grep -q "wayland" "$work/platform.err" ||
  { fail "QT_QPA_PLATFORM=wayland: not one line naming the platform:"; cat "$work/platform.err"; }

# A display of our own.
display=""
for n in $(seq 60 99); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "desktop_session_test: no free display"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
until_ok 10 xprop -root >/dev/null || { echo "desktop_session_test: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

# A session bus with the accessibility bus, switched on as a screen reader does.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
pids+=($!)
until_ok 10 test -s "$work/bus" || { echo "desktop_session_test: no session bus"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
start_accessibility_bus

# Openbox names itself on the root window before it is ready to take new
# windows; a window mapped in between is lost. It runs its --startup command
# once it is ready.
openbox --sm-disable --startup "touch $work/wm-ready" >/dev/null 2>&1 &
pids+=($!)
until_ok 10 test -e "$work/wm-ready" || { echo "desktop_session_test: openbox did not start"; exit 1; }

need_comma_locale

step "start"
LC_ALL=ru_RU.UTF-8 "$calculator" >"$work/calculator.log" 2>&1 &
calc=$!
pids+=($calc)
until_ok 15 xdotool search --onlyvisible --pid "$calc" || { fail "no window"; cat "$work/calculator.log"; exit 1; }
window=$(xdotool search --onlyvisible --pid "$calc" | head -n 1)

until_ok 10 shows_tree || fail "the window is not visible to screen readers"

step "the window as the desktop sees it"
caption=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/.* = "\(.*\)"$/\1/p')
[ "$caption" = "ЗМР калькулятор v1.1.1 m3hd" ] || fail "caption [$caption]"
check_place_and_on_top
# What taskbars that show the icon name show.
icon_name=$(xprop -id "$window" _NET_WM_ICON_NAME | sed -n 's/.* = "\(.*\)"$/\1/p')
[ "$icon_name" = "$app_name" ] || fail "icon name [$icon_name]"
# Motif hints: which functions the title bar may offer. Minimise (8),
# maximise (16) and close (32) must all be missing.
read -r flags functions _ < <(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.* = //p' | tr -d ,)
if [ -z "${functions:-}" ] || (( (flags & 1) == 0 || (functions & (1 | 8 | 16 | 32)) != 0 )); then
  fail "title bar functions: flags ${flags:-none}, functions ${functions:-none}"
fi
[ "$(focused)" = "Тип корабля" ] || fail "focus after start-up is on [$(focused)]"

step "the first worked example from the keyboard"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
type_first_example
until_ok 5 result_is 122.60 || fail "result [$(result)] after the first example"
[ "$(edit "Скорость")" = "14,5" ] || fail "speed field holds [$(edit "Скорость")]"

step "Clear with the mouse"
click 53 298                     # "Очистить"
until_ok 5 result_is "" || fail "result [$(result)] after Clear"
[ "$(focused)" = "Тип корабля" ] || fail "focus after Clear is on [$(focused)]"

# fields_whole WHY: a screenshot shows every field's text whole, clear of
# its border. A text too wide for its field scrolls, and its first or last
# character is cut off right at the border.
fields=("Корпус 138 38 48" "Скорость 138 69 48" "Маневренность 138 99 48" "Бейдевинд 138 130 48"
        "Трюм 138 162 48" "Команда_слева 117 193 31" "Команда_справа 154 193 31")
fields_whole() {
  local shot=$work/fields.png entry name x y w first last
  "$desktop_tool" grab "$window" "$shot" 2>/dev/null || { fail "no screenshot ($1)"; return; }
  for entry in "${fields[@]}"; do
    read -r name x y w <<<"$entry"
    read -r first last < <("$desktop_tool" ink "$shot" "$x" "$y" "$w" 22 2>/dev/null)
    if [ "${first:--1}" -lt 3 ] || [ "${last:-99}" -gt $((w - 4)) ]; then
      fail "$name, $1: text in columns ${first:-?} to ${last:-?} of $w"
    fi
  done
}

step "the third worked example: full-length values show whole"
key Down                         # Мановар
key Tab; type_text 12000
key Tab; type_text 11.7
key Tab; type_text 22.1
key Tab; type_text 0.3
key Tab; type_text 5000
key Tab; type_text 800
key Tab; type_text 999
key Tab; key Down Down Down Down Down  # 42
until_ok 5 result_is 194.83 || fail "result [$(result)] after the third example"
fields_whole "the third example, caret at the end"
key Tab; key Tab; type_text 88888
key Tab; type_text 88888
key Tab; type_text 88888
key Tab; type_text 88888
key Tab; type_text 8888
key Tab; type_text 888
key Tab; type_text 888
key Tab
fields_whole "every field full, caret at the end"
for _ in 1 2 3 4 5 6 7; do key shift+Tab Home; done
key shift+Tab
fields_whole "every field full, caret at the start"

step "pastes keep the first line"
owner=""
own_clipboard() {
  [ -n "$owner" ] && { kill "$owner" 2>/dev/null; wait "$owner" 2>/dev/null; }
  "$desktop_tool" clipboard "$1" >"$work/owner.out" 2>/dev/null &
  owner=$!
  pids+=($owner)
  until_ok 5 grep -q ready "$work/owner.out" || fail "no clipboard owner"
}
click 53 298                     # Clear
own_clipboard $'3000\n'
key Tab shift+Insert             # Edit1
until_ok 5 edit_is "Корпус" 3000 || fail "Shift+Insert of \"3000\\n\" gave [$(edit "Корпус")]"
own_clipboard $'450\r\n'
# The menu as a screen reader meets it: its items take the focus in turn.
run_probe --menu >"$work/menu" 2>"$work/menu-probe.err" &
menu_probe=$!
until_ok 5 grep -q listening "$work/menu" || fail "the menu probe does not listen"
xdotool mousemove --window "$window" 170 204 click 3  # Edit7's context menu
sleep 0.3
key Down
wait "$menu_probe" || fail "no context menu item took the focus: $(head -c 2000 "$work/menu-probe.err")"
menu=$(awk -F'\t' '$2 == "menu item" || $2 == "separator" { print ($2 == "separator" ? "-" : $3) }' "$work/menu" | paste -sd'|')
[ "$menu" = "Отменить|-|Вырезать|Копировать|Вставить|Удалить|-|Выделить все" ] ||
  fail "the context menu reads [$menu]"
enabled=$(awk -F'\t' '$2 == "menu item" && $7 == "enabled" { print $3 }' "$work/menu" | paste -sd'|')
[ "$enabled" = "Вставить" ] || fail "enabled menu items in an empty field: [$enabled]"
read -r px py < <(awk -F'\t' '$2 == "menu item" && $3 == "Вставить" { print $8, $9; exit }' "$work/menu")
xdotool mousemove "${px:-0}" "${py:-0}" click 1
until_ok 5 edit_is "Команда м/о, справа" 450 ||
  fail "the menu's paste of \"450\\r\\n\" gave [$(edit "Команда м/о, справа")]"
own_clipboard $'12\n34'
click 150 173 2                  # middle click into Edit2: the primary selection
until_ok 5 edit_is "Трюм" 12 || fail "the middle click's paste of \"12\\n34\" gave [$(edit "Трюм")]"
kill "$owner" 2>/dev/null
click 53 298                     # Clear
until_ok 5 focus_is "Тип корабля" || fail "focus after Clear is on [$(focused)]"

step "all values without a class: the message window"
key Tab; type_text 3000
key Tab; type_text 14.5
key Tab; type_text 35.2
key Tab; type_text 0.45
key Tab; type_text 2000
key Tab; type_text 150
key Tab; type_text 450
key Tab; key Down
message=""
if until_ok 10 xdotool search --onlyvisible --name "^$app_name\$"; then
  message=$(xdotool search --onlyvisible --name "^$app_name\$" | head -n 1)
  tree | grep -q "Не вбран тип корабля" || fail "the message window does not say \"Не вбран тип корабля\""
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && fail "the calculator stays above its message"
  [ "$(xdotool getactivewindow)" = "$message" ] || fail "the message window is not the active window"
  key Return
  until_ok 5 sh -c "! xdotool search --onlyvisible --name '^$app_name\$'" || fail "Enter did not close the message window"
  until_ok 5 sh -c "xprop -id $window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" || fail "the calculator is not on top again"
else
  fail "no message window titled \"$app_name\""
fi

step "Exit with the mouse"
click 145 298                    # "Выход"
expect_exit "$calc" "\"Выход\""

step "the same pixels at 96 and 192 dots per inch, in a full-stop locale"
# dpi_run DPI: the first worked example typed in C.UTF-8 under that desktop
# font setting, with three screenshots 0.4 s apart: the caret blinks every
# 0.5 s, so each set holds it both shown and hidden.
dpi_run() {
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"$'\n'
  LC_ALL=C.UTF-8 "$calculator" >"$work/calculator-$1.log" 2>&1 &
  local pid=$! id i
  pids+=($pid)
  until_ok 15 xdotool search --onlyvisible --pid "$pid" || { fail "no window at $1 dpi"; return; }
  id=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
  xdotool windowactivate --sync "$id" >/dev/null 2>&1
  until_ok 10 focus_is "Тип корабля"
  key Down Down Down Down Down
  key Tab; type_text 3000
  key Tab; type_text 14.5        # the full stop key
  key Tab; type_text 35,2        # the comma key types the locale's full stop
  key Tab; type_text 0.45
  key Tab; type_text 2000
  key Tab; type_text 150
  key Tab; type_text 450
  key Tab; key Down Down Down
  until_ok 5 result_is 122.60 || fail "C.UTF-8 at $1 dpi: result [$(result)]"
  [ "$(edit "Скорость")" = "14.5" ] || fail "C.UTF-8: speed field holds [$(edit "Скорость")]"
  [ "$(edit "Маневренность")" = "35.2" ] || fail "C.UTF-8: the comma key gave [$(edit "Маневренность")]"
  for i in 1 2 3; do
    "$desktop_tool" grab "$id" "$work/dpi$1-$i.png" 2>/dev/null
    sleep 0.4
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
dpi_run 96
dpi_run 192
same=false
for a in "$work"/dpi96-*.png; do
  for b in "$work"/dpi192-*.png; do cmp -s "$a" "$b" && same=true; done
done
$same || fail "the window draws other pixels at 192 dpi than at 96"
[ -n "${ZMR_SCREENSHOTS:-}" ] && cp "$work"/*.png "$ZMR_SCREENSHOTS"/ 2>/dev/null

if [ $failures -ne 0 ]; then
  echo "-- what the calculator printed"
  tail -n 60 "$work/calculator.log"
  echo "desktop session: $failures failed"
  exit 1
fi
echo "desktop session: all passed"
