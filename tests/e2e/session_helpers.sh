# SPDX-License-Identifier: MIT
# What the desktop session tests share, sourced by each: a folder of their
# own that goes when they end, with every process they started; checks that
# count their failures; the accessibility bus and the screen reader's view
# of the calculator; keys and clicks as a person gives them.
# Set before sourcing: test_name (for messages), probe (atspi-probe) and
# app_name (the application's accessible name).

source "${BASH_SOURCE[0]%/*}/../../tools/xvfb.sh"

work=$(mktemp -d)
pids=()
failures=0
# Commands run first when the test ends, however it ends, last added first.
at_exit=()
cleanup() {
  local i
  for ((i = ${#at_exit[@]} - 1; i >= 0; i--)); do eval "${at_exit[i]}"; done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
step() { echo "-- $*"; }
# until_ok SECONDS COMMAND...: retries a check for a while.
until_ok() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}
# need_tools TOOL...: the test cannot run without them.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$test_name: $tool is missing (tools/install-deps installs it)"; exit 1; }
  done
}
# own_display XVFB_ARGUMENT...: an Xvfb of the test's own, on a display
# number the server picks (tools/xvfb.sh), as DISPLAY; it ends with the test.
own_display() {
  start_xvfb "$work/xvfb.log" "$@" || { echo "$test_name: Xvfb did not start"; exit 1; }
  pids+=("$xvfb_pid")
}
# A locale whose decimal separator is a comma.
need_comma_locale() {
  locale -a 2>/dev/null | grep -qx 'ru_RU.utf8' ||
    { echo "$test_name: the ru_RU.UTF-8 locale is missing (tools/install-deps generates it)"; exit 1; }
}

# On the session bus DBUS_SESSION_BUS_ADDRESS names, the accessibility bus,
# switched on as a screen reader does.
start_accessibility_bus() {
  local launcher
  launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher 2>/dev/null | head -n 1)
  [ -n "$launcher" ] || { echo "$test_name: at-spi-bus-launcher is missing"; exit 1; }
  "$launcher" >/dev/null 2>&1 &
  pids+=($!)
  until_ok 10 gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' ||
    { echo "$test_name: the accessibility bus did not start"; exit 1; }
}

# tree: what a screen reader finds now.
# The probe is a reader built on libatspi, whose GLib objects outlive it by
# design: in a sanitizer build its leak check is off, the calculator's stays on.
run_probe() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$probe" "$@"; }
tree() { run_probe "$app_name" 2>/dev/null; }
edit() { tree | awk -F'\t' -v n="$1" '$2 == "text" && $3 == n { print $5; exit }'; }
result() { tree | awk -F'\t' '$3 == "Рейтинг" { print $4; exit }'; }
focused() { tree | awk -F'\t' '$6 == "focused" && $3 != "" { print $3; exit }'; }
# Checks for until_ok, which must ask again at each try: an argument such
# as "$(result)" is worked out once, before the first.
shows_tree() { [ -n "$(tree)" ]; }
result_is() { [ "$(result)" = "$1" ]; }
edit_is() { [ "$(edit "$1")" = "$2" ]; }
focus_is() { [ "$(focused)" = "$1" ]; }

# Keys go where a person's keys go: to the active window, through XTEST.
key() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 30 "$1"; }
# click X Y [BUTTON]: in the calculator's window, $window.
click() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; }

# read_layout COMMAND...: the window as the form designs it, as COMMAND
# prints it ("X Y WIDTH HEIGHT"): the outer corner of its frame on the
# screen ($place_x, $place_y) and its client size ($client_width by
# $client_height). Ends the test when COMMAND cannot say.
read_layout() {
  read -r place_x place_y client_width client_height < <("$@" | tr -d '\r')
  [ -n "${client_height:-}" ] || { echo "$test_name: $* cannot say the window's layout"; exit 1; }
}

# The calculator's window $window where the window manager put it: a client
# area of the form's size whose frame has its outer corner at the form's
# place, kept above the other windows.
check_place_and_on_top() {
  local geometry width height x y left top
  geometry=$(xwininfo -id "$window")
  width=$(sed -n 's/^ *Width: //p' <<<"$geometry")
  height=$(sed -n 's/^ *Height: //p' <<<"$geometry")
  [ "$width x $height" = "$client_width x $client_height" ] ||
    fail "client area $width x $height, not $client_width x $client_height"
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
  until_ok 5 xprop -id "$window" _NET_FRAME_EXTENTS
  read -r left _ top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
  [ "$((x - left)),$((y - top))" = "$place_x,$place_y" ] ||
    fail "outer corner at $((x - left)),$((y - top)), not $place_x,$place_y"
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not kept on top"
}

# expect_exit PID WHAT: the calculator ends after WHAT, with status 0.
expect_exit() {
  local status
  if until_ok 10 sh -c "! kill -0 $1"; then
    wait "$1"
    status=$?
    [ "$status" = 0 ] || fail "exit status $status after $2"
  else
    fail "the program did not end after $2"
  fi
}

# The first worked example from the keyboard into the active calculator, in
# a locale whose decimal separator is a comma: it rates 122.60.
type_first_example() {
  key Down Down Down Down Down     # Мановар, Бэттлшип, Линкор, Варшип, Фрегат
  key Tab; type_text 3000          # hull
  key Tab; type_text 14.5          # speed: the full stop arrives as a comma
  key Tab; type_text 35.2          # manoeuvrability
  key Tab; type_text 0.45          # close-hauled
  key Tab; type_text 2000          # hold
  key Tab; type_text 150           # crew
  key Tab; type_text 450
  key Tab; key Down Down Down      # calibre 12, 16, 24
}
