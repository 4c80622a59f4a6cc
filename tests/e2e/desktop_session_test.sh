#!/usr/bin/env bash
# The calculator on a real X desktop, driven only from outside as a person
# would: keys and clicks through xdotool, what the window shows read through
# the accessibility interface that screen readers use (AT-SPI).
#   desktop_session_test.sh ZMR_CALCULATE ATSPI_PROBE
set -u
calculator=$1
probe=$2
app_name="ZMR calculate"

work=$(mktemp -d)
pids=()
failures=0
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
step() { echo "-- $*"; }
# until SECONDS COMMAND...: retries a check for a while.
until_ok() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

for tool in Xvfb openbox xdotool xprop xwininfo dbus-daemon gdbus; do
  command -v "$tool" >/dev/null || { echo "desktop_session_test: $tool is missing (tools/install-deps installs it)"; exit 1; }
done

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
launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher 2>/dev/null | head -n 1)
[ -n "$launcher" ] || { echo "desktop_session_test: at-spi-bus-launcher is missing"; exit 1; }
"$launcher" >/dev/null 2>&1 &
pids+=($!)
until_ok 10 gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' ||
  { echo "desktop_session_test: the accessibility bus did not start"; exit 1; }

# Openbox names itself on the root window before it is ready to take new
# windows; a window mapped in between is lost. It runs its --startup command
# once it is ready.
openbox --sm-disable --startup "touch $work/wm-ready" >/dev/null 2>&1 &
pids+=($!)
until_ok 10 test -e "$work/wm-ready" || { echo "desktop_session_test: openbox did not start"; exit 1; }

# A locale whose decimal separator is a comma.
locale -a 2>/dev/null | grep -qx 'ru_RU.utf8' ||
  { echo "desktop_session_test: the ru_RU.UTF-8 locale is missing (tools/install-deps generates it)"; exit 1; }

step "start"
LC_ALL=ru_RU.UTF-8 "$calculator" >"$work/calculator.log" 2>&1 &
calc=$!
pids+=($calc)
until_ok 15 xdotool search --onlyvisible --pid "$calc" || { fail "no window"; cat "$work/calculator.log"; exit 1; }
window=$(xdotool search --onlyvisible --pid "$calc" | head -n 1)

# tree: what a screen reader finds now.
tree() { "$probe" "$app_name" 2>/dev/null; }
edit() { tree | awk -F'\t' -v n="$1" '$2 == "text" && $3 == n { print $5; exit }'; }
result() { tree | awk -F'\t' '$3 == "Рейтинг" { print $4; exit }'; }
focused() { tree | awk -F'\t' '$6 == "focused" && $3 != "" { print $3; exit }'; }
until_ok 10 test -n "$(tree)" || fail "the window is not visible to screen readers"

step "the window as the desktop sees it"
caption=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/.* = "\(.*\)"$/\1/p')
[ "$caption" = "ЗМР калькулятор v1.1.1 m3hd" ] || fail "caption [$caption]"
geometry=$(xwininfo -id "$window")
width=$(sed -n 's/^ *Width: //p' <<<"$geometry")
height=$(sed -n 's/^ *Height: //p' <<<"$geometry")
[ "$width x $height" = "196 x 317" ] || fail "client area $width x $height"
x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
until_ok 5 xprop -id "$window" _NET_FRAME_EXTENTS
read -r left _ top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
[ "$((x - left)),$((y - top))" = "394,212" ] || fail "outer corner at $((x - left)),$((y - top))"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not kept on top"
# Motif hints: which functions the title bar may offer. Minimise (8),
# maximise (16) and close (32) must all be missing.
read -r flags functions _ < <(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.* = //p' | tr -d ,)
if [ -z "${functions:-}" ] || (( (flags & 1) == 0 || (functions & (1 | 8 | 16 | 32)) != 0 )); then
  fail "title bar functions: flags ${flags:-none}, functions ${functions:-none}"
fi
[ "$(focused)" = "Тип корабля" ] || fail "focus after start-up is on [$(focused)]"

step "the first worked example from the keyboard"
# Keys go where a person's keys go: to the active window, through XTEST.
xdotool windowactivate --sync "$window" >/dev/null 2>&1
key() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 30 "$1"; }
key Down Down Down Down Down     # Мановар, Бэттлшип, Линкор, Варшип, Фрегат
key Tab; type_text 3000          # hull
key Tab; type_text 14.5          # speed: the full stop arrives as a comma
key Tab; type_text 35.2          # manoeuvrability
key Tab; type_text 0.45          # close-hauled
key Tab; type_text 2000          # hold
key Tab; type_text 150           # crew
key Tab; type_text 450
key Tab; key Down Down Down      # calibre 12, 16, 24
until_ok 5 test "$(result)" = "122.60" || fail "result [$(result)] after the first example"
[ "$(edit "Скорость")" = "14,5" ] || fail "speed field holds [$(edit "Скорость")]"

step "Clear with the mouse"
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
click 53 298                     # "Очистить"
until_ok 5 test -z "$(result)" || fail "result [$(result)] after Clear"
[ "$(focused)" = "Тип корабля" ] || fail "focus after Clear is on [$(focused)]"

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
status=""
if until_ok 10 sh -c "! kill -0 $calc"; then
  wait "$calc"
  status=$?
  [ "$status" = 0 ] || fail "exit status $status"
else
  fail "the program did not end after \"Выход\""
fi

if [ $failures -ne 0 ]; then
  echo "-- what the calculator printed"
  tail -n 60 "$work/calculator.log"
  echo "desktop session: $failures failed"
  exit 1
fi
echo "desktop session: all passed"
