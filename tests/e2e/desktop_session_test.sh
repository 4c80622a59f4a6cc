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
read_layout "$desktop_tool" layout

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

# A display of our own, large enough for the window at twice its size, as a
# 200 % desktop is.
own_display -screen 0 2560x1440x24 -nolisten tcp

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

step "the rating copied"
paste_from() { "$desktop_tool" paste "$1" 2>/dev/null; }
pasted_is() { [ "$(paste_from "$1")" = "$2" ]; }
# check_menu PROBE_OUTPUT OWNER STATE WHAT: the menu the probe met holds the
# form's items for OWNER's menu in STATE (desktop_tool menu), in order and
# with the same ones enabled.
check_menu() {
  local items enabled menu on
  { read -r items; read -r enabled; } < <("$desktop_tool" menu "$2" "$3")
  menu=$(awk -F'\t' '$2 == "menu item" || $2 == "separator" { print ($2 == "separator" ? "-" : $3) }' "$1" | paste -sd'|')
  [ "$menu" = "$items" ] || fail "$4 reads [$menu], not [$items]"
  on=$(awk -F'\t' '$2 == "menu item" && $7 == "enabled" { print $3 }' "$1" | paste -sd'|')
  [ "$on" = "$enabled" ] || fail "$4: enabled items [$on], not [$enabled]"
}
# A double click on the rating selects it for another program's middle click.
xdotool mousemove --window "$window" 98 265 click --repeat 2 --delay 80 1
until_ok 5 pasted_is selection 122.60 ||
  fail "the primary selection after a double click on the rating holds [$(paste_from selection)]"
# The focus stays in the calibre box, whose text part a screen reader names
# by its text.
[ "$(focused)" = "24" ] || fail "focus after the double click is on [$(focused)]"
run_probe --menu >"$work/label-menu" 2>"$work/label-menu-probe.err" &
menu_probe=$!
until_ok 5 grep -q listening "$work/label-menu" || fail "the menu probe does not listen"
xdotool mousemove --window "$window" 98 265 click 3  # the rating's context menu
sleep 0.3
key Down
wait "$menu_probe" || fail "no item of the rating's menu took the focus: $(head -c 2000 "$work/label-menu-probe.err")"
check_menu "$work/label-menu" rating text,selection,readonly "the rating's context menu, the rating selected"
copy=$("$desktop_tool" item copy)
read -r px py < <(awk -F'\t' -v item="$copy" '$2 == "menu item" && $3 == item { print $8, $9; exit }' "$work/label-menu")
xdotool mousemove "${px:-0}" "${py:-0}" click 1
until_ok 5 pasted_is clipboard 122.60 ||
  fail "the clipboard after the rating's \"$copy\" holds [$(paste_from clipboard)]"
[ "$(focused)" = "24" ] || fail "focus after the rating's menu is on [$(focused)]"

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
check_menu "$work/menu" input clipboard "the context menu of an empty field"
paste_item=$("$desktop_tool" item paste)
read -r px py < <(awk -F'\t' -v item="$paste_item" '$2 == "menu item" && $3 == item { print $8, $9; exit }' "$work/menu")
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

step "the window scaled as a whole, in a full-stop locale"
# set_dpi DPI: the desktop's font setting, Xft.dpi, as GNOME and KDE write it
# for their scale (192 at 200 %); "-" for none.
set_dpi() {
  if [ "$1" = - ]; then
    xprop -root -remove RESOURCE_MANAGER
  else
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"$'\n'
  fi
}
# scaled_run FACTOR DPI [VAR=VALUE...]: the calculator in C.UTF-8 under that
# desktop font setting and those settings of the user. Its client area must
# be the form's client size times FACTOR device pixels, its outer corner at
# the form's place in the desktop's logical pixels, that is times FACTOR.
# Leaves it running as $scaled, its window $scaled_window.
scaled=""
scaled_window=""
scaled_run() {
  local factor=$1 dpi=$2 geometry width height x y left top
  shift 2
  set_dpi "$dpi"
  env "$@" LC_ALL=C.UTF-8 "$calculator" >"$work/calculator-scaled.log" 2>&1 &
  scaled=$!
  pids+=($scaled)
  until_ok 15 xdotool search --onlyvisible --pid "$scaled" || { fail "no window at $dpi dpi with $*"; return 1; }
  scaled_window=$(xdotool search --onlyvisible --pid "$scaled" | head -n 1)
  until_ok 5 xprop -id "$scaled_window" _NET_FRAME_EXTENTS
  geometry=$(xwininfo -id "$scaled_window")
  width=$(sed -n 's/^ *Width: //p' <<<"$geometry")
  height=$(sed -n 's/^ *Height: //p' <<<"$geometry")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
  read -r left _ top _ < <(xprop -id "$scaled_window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
  echo "   factor $factor (Xft.dpi $dpi${*:+, $*}): client area ${width}x$height, outer corner $((x - left)),$((y - top))"
  [ "${width}x$height" = "$((client_width * factor))x$((client_height * factor))" ] ||
    fail "Xft.dpi $dpi${*:+, $*}: client area ${width}x$height, not $factor times ${client_width}x$client_height"
  [ "$((x - left)),$((y - top))" = "$((place_x * factor)),$((place_y * factor))" ] ||
    fail "Xft.dpi $dpi${*:+, $*}: outer corner at $((x - left)),$((y - top)), not $factor times $place_x,$place_y"
}
end_scaled() {
  kill "$scaled" 2>/dev/null
  wait "$scaled" 2>/dev/null
}
# typed_run NAME FACTOR DPI: as scaled_run, then the first worked example
# typed with the keyboard, the message window met on the way, and three
# screenshots 0.4 s apart, NAME-1.png to NAME-3.png: the caret blinks every
# 0.5 s, so each set holds it both shown and hidden. The message window's
# client size is left in $message_size.
message_size=""
typed_run() {
  local name=$1 i message
  shift
  # The pointer off the window: over a button it would raise its edge.
  xdotool mousemove 0 0
  scaled_run "$@" || return
  xdotool windowactivate --sync "$scaled_window" >/dev/null 2>&1
  until_ok 10 focus_is "Тип корабля"
  key Tab; type_text 3000          # no class yet
  key Tab; type_text 14.5          # the full stop key
  key Tab; type_text 35,2          # the comma key types the locale's full stop
  key Tab; type_text 0.45
  key Tab; type_text 2000
  key Tab; type_text 150
  key Tab; type_text 450
  key Tab; key Down                # calibre 12: every value, but no class
  message_size=""
  if until_ok 10 xdotool search --onlyvisible --name "^$app_name\$"; then
    message=$(xdotool search --onlyvisible --name "^$app_name\$" | head -n 1)
    message_size=$(xwininfo -id "$message" | sed -n 's/^ *\(Width\|Height\): //p' | paste -sd x)
    key Return
    until_ok 5 sh -c "! xdotool search --onlyvisible --name '^$app_name\$'" || fail "$name: Enter did not close the message window"
  else
    fail "$name: no message window"
  fi
  key Tab; key Down Down Down Down Down  # the class box: Фрегат
  key shift+Tab; key Down Down           # calibre 24
  until_ok 5 result_is 122.60 || fail "$name: result [$(result)]"
  [ "$(edit "Скорость")" = "14.5" ] || fail "$name: speed field holds [$(edit "Скорость")]"
  [ "$(edit "Маневренность")" = "35.2" ] || fail "$name: the comma key gave [$(edit "Маневренность")]"
  for i in 1 2 3; do
    "$desktop_tool" grab "$scaled_window" "$work/$name-$i.png" 2>/dev/null
    sleep 0.4
  done
  end_scaled
}
# like SMALL LARGE FACTOR: the large screenshots, shrunk by FACTOR, are the
# small ones but where text is drawn anew (scaled_likeness.h): the best of
# the nine pairs. Here 3 pixels differ; a button's edge raised in one, 151.
like() {
  local a b n differing best=""
  for a in "$work/$1"-*.png; do
    for b in "$work/$2"-*.png; do
      read -r n differing < <("$desktop_tool" likeness "$a" "$b" 2>/dev/null)
      [ "${n:-0}" = "$3" ] || continue
      [ -z "$best" ] || [ "$differing" -lt "$best" ] && best=$differing
    done
  done
  echo "   $2 shrunk by $3 against $1: ${best:-no pair of that factor} pixels differ"
  [ -n "$best" ] && [ "$best" -le 100 ] || fail "$2 is not $1 at $3 times the size: ${best:-no pair of that factor}"
}

typed_run 1x 1 96
message_1x=$message_size
typed_run 2x 2 192
message_2x=$message_size
like 1x 2x 2
# Both sides may differ by the title's and text's hinting at each size.
read -r w1 h1 < <(tr x ' ' <<<"$message_1x")
read -r w2 h2 < <(tr x ' ' <<<"$message_2x")
echo "   the message window: $message_1x at 1x, $message_2x at 2x"
if [ -z "${w1:-}" ] || [ -z "${w2:-}" ] || (( w2 < 2 * w1 - 8 || w2 > 2 * w1 + 8 || h2 < 2 * h1 - 8 || h2 > 2 * h1 + 8 )); then
  fail "the message window is $message_2x at 2x, not twice its $message_1x at 1x"
fi
# 144 dpi, a 150 % desktop, rounds to 2.
typed_run 1.5x 2 144
like 1x 1.5x 2

# The user's own settings, and the rounding down of 120 dpi.
for run in "1 -" "1 120" "2 - QT_SCALE_FACTOR=2" "2 - QT_SCREEN_SCALE_FACTORS=screen=2;" \
           "2 192 QT_SCREEN_SCALE_FACTORS=screen=2;" "1 192 QT_ENABLE_HIGHDPI_SCALING=0"; do
  read -r -a words <<<"$run"
  scaled_run "${words[@]}" && end_scaled
done
set_dpi -
[ -n "${ZMR_SCREENSHOTS:-}" ] && cp "$work"/*.png "$ZMR_SCREENSHOTS"/ 2>/dev/null

if [ $failures -ne 0 ]; then
  echo "-- what the calculator printed"
  tail -n 60 "$work/calculator.log"
  echo "desktop session: $failures failed"
  exit 1
fi
echo "desktop session: all passed"
