#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator in GNOME's Wayland session: mutter as a headless Wayland
# compositor with XWayland beside it, as on a GNOME desktop, driven from
# outside as in the X desktop test. There the calculator asks for X11, so
# that its place and "on top" hold; without X11 it says why it cannot start;
# put on Wayland by hand it says once what it cannot keep, and goes on.
#   wayland_session_test.sh ZMR_CALCULATE ATSPI_PROBE DESKTOP_TOOL
# Needs no systemd, logind or system bus: it runs as root in a bare chroot.
set -u
test_name=wayland_session_test
calculator=$1
probe=$2
desktop_tool=$3
app_name="ZMR calculate"
source "${BASH_SOURCE[0]%/*}/session_helpers.sh"
read_layout "$desktop_tool" layout

need_tools mutter Xwayland dbus-run-session setsid xdotool xprop xwininfo gdbus timeout ps
need_comma_locale

# Nothing of the desktop this may run from: its displays, its buses, its
# settings (a user's mutter settings could move or scale windows).
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM \
  XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP
export GSETTINGS_BACKEND=memory
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
  XDG_STATE_HOME=$work/state
# The session's sockets, its lock and XWayland's key go to a runtime folder of
# our own; no /run/user is needed.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# XWayland listens in /tmp/.X11-unix, which mutter wants world-writable and
# sticky, as the system sets it up at boot; a chroot may not have it yet.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null
if [ "$(stat -c %a /tmp/.X11-unix 2>/dev/null)" != 1777 ]; then
  echo "$test_name: /tmp/.X11-unix must exist with mode 1777 for XWayland's sockets"
  ls -ld /tmp/.X11-unix
  exit 1
fi

# The session in a process group of its own: dbus-run-session with its bus
# and mutter, which starts XWayland. The wrapper notes mutter's process and
# the bus before it becomes mutter.
wayland_display=wayland-zmr
session=""
mutter_pid=""
setsid dbus-run-session -- sh -c '
  echo "$$" >"$0/mutter.pid"
  printf "%s\n" "$DBUS_SESSION_BUS_ADDRESS" >"$0/bus"
  exec mutter --headless --wayland --virtual-monitor 1024x768 --wayland-display="$1" --sm-disable
' "$work" "$wayland_display" >"$work/mutter.log" 2>&1 &
session=$!
pids+=("$session")

# Whether any process of the session is left; one that has ended but was not
# yet reaped by its new parent does not count.
session_left() { ps -o stat= --sid "$session" 2>/dev/null | grep -qv '^Z'; }
# Mutter first, as at the end of a desktop session; then what is left of the
# group (XWayland, the bus and what it started), by force if need be; then
# the display locks and sockets that mutter, ended by force, leaves behind.
stop_session() {
  local lock n
  [ -n "$mutter_pid" ] && kill -TERM "$mutter_pid" 2>/dev/null
  until_ok 5 eval '! session_left'
  kill -TERM -- "-$session" 2>/dev/null
  until_ok 5 eval '! session_left' || kill -KILL -- "-$session" 2>/dev/null
  until_ok 5 eval '! session_left' || echo "$test_name: processes of the session are left"
  [ -n "$mutter_pid" ] || return 0
  for lock in /tmp/.X*-lock; do
    [ "$(tr -d ' \n' <"$lock" 2>/dev/null)" = "$mutter_pid" ] || continue
    n=${lock#/tmp/.X}
    n=${n%-lock}
    rm -f "$lock" "/tmp/.X11-unix/X$n"
  done
}
at_exit+=(stop_session)

# However long it takes, the test ends: after two minutes (ctest allows
# three) the session is stopped, which ends any tool still waiting for it,
# and then the test.
watchdog_seconds=${ZMR_WAYLAND_TEST_SECONDS:-120}
watchdog() {
  local sleeper
  trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
  sleep "$watchdog_seconds" &
  sleeper=$!
  wait "$sleeper"
  echo "FAIL: still running after $watchdog_seconds s: the session is stopped"
  kill -TERM -- "-$session" 2>/dev/null
  kill -TERM $$
}
watchdog &
pids+=($!)
trap 'exit 1' TERM

if [ "$(ps -o pgid= -p "$session" | tr -d ' ')" != "$session" ]; then
  echo "$test_name: the session did not get a process group of its own"
  exit 1
fi
until_ok 10 test -s "$work/mutter.pid" && mutter_pid=$(cat "$work/mutter.pid")
[ -n "$mutter_pid" ] || { echo "$test_name: mutter did not start"; cat "$work/mutter.log"; exit 1; }
# Mutter names the display it gave XWayland once that listens; a second one,
# for its own services, is not for clients.
started() { grep -q "Using public X11 display" "$work/mutter.log"; }
until_ok 30 started || { echo "$test_name: mutter did not start XWayland"; cat "$work/mutter.log"; exit 1; }
x_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/mutter.log" | head -n 1)
until_ok 10 test -S "$XDG_RUNTIME_DIR/$wayland_display" ||
  { echo "$test_name: no Wayland socket"; cat "$work/mutter.log"; exit 1; }
# X clients may connect with the key mutter wrote for XWayland.
until_ok 10 compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" ||
  { echo "$test_name: no XWayland key in $XDG_RUNTIME_DIR"; exit 1; }
export XAUTHORITY=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n 1)
# What GNOME's session tells its programs; Qt by itself would take Wayland.
export DISPLAY=$x_display WAYLAND_DISPLAY=$wayland_display XDG_SESSION_TYPE=wayland \
  XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
# Mutter manages X windows once it names itself on the root window.
managing() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
until_ok 20 managing || { echo "$test_name: mutter does not manage X windows"; cat "$work/mutter.log"; exit 1; }
start_accessibility_bus
echo "-- mutter on Wayland display $WAYLAND_DISPLAY, XWayland on $DISPLAY"

step "only Wayland, no X11: a clear message"
env -u DISPLAY timeout 20 "$calculator" >"$work/no-x11.out" 2>"$work/no-x11.err"
status=$?
[ "$status" = 1 ] || fail "without DISPLAY: exit status $status"
[ "$(wc -l <"$work/no-x11.err")" = 1 ] && grep -q "^zmr-calculate: .*Wayland.*X11" "$work/no-x11.err" ||
  { fail "without DISPLAY: not one line about Wayland and X11:"; cat "$work/no-x11.err"; }

step "start in the Wayland session"
LC_ALL=ru_RU.UTF-8 "$calculator" >"$work/calculator.log" 2>"$work/calculator.err" &
calc=$!
pids+=("$calc")
until_ok 20 xdotool search --onlyvisible --pid "$calc" ||
  { fail "no X11 window"; cat "$work/calculator.err"; exit 1; }
window=$(xdotool search --onlyvisible --pid "$calc" | head -n 1)
until_ok 10 shows_tree || fail "the window is not visible to screen readers"

step "placed and kept on top through XWayland"
check_place_and_on_top
grep -q "^zmr-calculate: " "$work/calculator.err" &&
  { fail "through X11 it complains:"; cat "$work/calculator.err"; }

step "the first worked example from the keyboard"
timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || fail "the window cannot be activated"
type_first_example
until_ok 5 result_is 122.60 || fail "result [$(result)] after the first example"

step "Exit with the mouse"
click 145 298                    # "Выход"
expect_exit "$calc" "\"Выход\""

step "Wayland chosen by hand: said once, then on without place and top"
# Qt's Wayland platform leaves some of libwayland-client's objects to the
# end of the process: in a sanitizer build their leak report is left out,
# the leak check of the rest stays on.
printf 'leak:libwayland-client.so\n' >"$work/wayland-leaks.supp"
QT_QPA_PLATFORM=wayland LC_ALL=ru_RU.UTF-8 \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/wayland-leaks.supp:print_suppressions=0" \
  "$calculator" >"$work/wayland.log" 2>"$work/wayland.err" &
calc=$!
pids+=("$calc")
# on_wayland_one_line WHEN: standard error holds the one line, nothing else.
on_wayland_one_line() {
  if [ "$(wc -l <"$work/wayland.err")" != 1 ] || ! grep -q "^zmr-calculate: .*Wayland.*on top" "$work/wayland.err"; then
    fail "QT_QPA_PLATFORM=wayland, $1: not the one line about Wayland:"
    cat "$work/wayland.err"
    grep -q "cannot be loaded or started" "$work/wayland.err" &&
      echo "(Qt's Wayland plugin may be missing: tools/install-deps test installs qt6-wayland)"
  fi
}
if until_ok 20 shows_tree; then
  kill -0 "$calc" 2>/dev/null || fail "QT_QPA_PLATFORM=wayland: the program ended"
  on_wayland_one_line "once shown"
  [ -z "$(xdotool search --pid "$calc" 2>/dev/null)" ] || fail "QT_QPA_PLATFORM=wayland: an X11 window"
  # No X11 tool reaches a Wayland window; a screen reader presses the button.
  run_probe --press "$app_name" "Выход" || fail "QT_QPA_PLATFORM=wayland: \"Выход\" cannot be pressed"
  expect_exit "$calc" "\"Выход\" on Wayland"
  on_wayland_one_line "at the end"
else
  fail "QT_QPA_PLATFORM=wayland: no window visible to screen readers"
  on_wayland_one_line "without a window"
fi

if [ $failures -ne 0 ]; then
  echo "-- what the calculator printed"
  tail -n 60 "$work/calculator.err"
  echo "wayland session: $failures failed"
  exit 1
fi
echo "wayland session: all passed"
