#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under wine, as a user without administrator rights
# meets it: its window in Russian, cancelled; a silent install into a fresh
# prefix, the files, the Start-menu entry and the entry in "Installed apps";
# the companion and the window started from where they were installed, the
# window closed with its "Выход" button; then a silent uninstall, after which
# nothing of ours is left.
# tools/cross-windows runs it after building the installer:
#   installer_wine_test.sh SETUP_EXE WORK_DIR
# The prefix is WORK_DIR/installer-wine, made afresh each run.
set -u
test_name=installer_wine_test
root=$(cd "$(dirname "$0")/../.." && pwd)
setup=$(realpath "$1")
mkdir -p "$2"
workdir=$(realpath "$2")
version=$(sed -n 's/.*zmr-calculate-\(.*\)-setup\.exe$/\1/p' <<<"$setup")
source "$root/tests/e2e/session_helpers.sh"
need_tools wine wineserver winepath Xvfb openbox xdotool xprop strings wrestool icotool
[ -f "$setup" ] || { echo "$test_name: no installer $setup"; exit 1; }

# wine hands a program its arguments decoded in the locale's character set.
export LC_ALL=C.UTF-8
export WINEPREFIX="$workdir/installer-wine" WINEDEBUG=-all
# No Mono or Gecko (their installers would ask), and no menu entries of the
# Linux desktop made from the Start menu's shortcuts: those would land in the
# real home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Every program of the prefix, whether or not it has ended, before the
# display goes.
at_exit+=("wineserver -k 2>/dev/null; timeout 30 wineserver -w 2>/dev/null")
# expect_end PID STATUS ENDED NOT_ENDED: the process ends within 20 seconds
# with STATUS. Otherwise fails with ENDED (its %s the status) or NOT_ENDED;
# one still running is ended, so that what follows meets no running program.
expect_end() {
  local status
  if until_ok 20 sh -c "! kill -0 $1"; then
    wait "$1"
    status=$?
    # shellcheck disable=SC2059
    [ "$status" = "$2" ] || fail "$(printf "$3" "$status")"
  else
    fail "$4"
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
  fi
}
# w COMMAND...: a wine program that must end within two minutes; prints its
# output without the CRs of a Windows console.
w() { timeout --kill-after=10 120 wine "$@" 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# A display of our own, with a window manager as a desktop has: the window
# is driven by clicks.
own_display -screen 0 1280x1024x24 -nolisten tcp
# Openbox runs its --startup command once it takes windows.
openbox --sm-disable --startup "touch $work/wm-ready" >/dev/null 2>&1 &
pids+=($!)
until_ok 10 test -e "$work/wm-ready" || { echo "$test_name: openbox did not start"; exit 1; }

# Under wine every user is an administrator, so only the manifest shows that
# Windows will not ask for one: the installer runs as whoever starts it.
asks_no_administrator() {
  strings -a "$1" | grep -q 'requestedExecutionLevel level="asInvoker"' ||
    fail "$(basename "$1")'s manifest does not run it as the user: $(strings -a "$1" | grep -o 'requestedExecutionLevel[^/]*')"
}
asks_no_administrator "$setup"

step "a fresh prefix"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
timeout 600 wineboot --init >/dev/null 2>&1 || { echo "$test_name: wineboot failed"; exit 1; }
# Where this user's programs and Start menu are, as Windows names them.
local_appdata=$(w cmd /c echo %LOCALAPPDATA%)
appdata=$(w cmd /c echo %APPDATA%)
install_win="$local_appdata\\Programs\\ZMR calculate"
install=$(winepath -u "$install_win" 2>/dev/null)
shortcut=$(winepath -u "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\ZMR calculate.lnk" 2>/dev/null)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZMR calculate'
[ -n "$local_appdata" ] && [ -n "$install" ] && [ -n "$shortcut" ] ||
  { echo "$test_name: the prefix has no user folders"; exit 1; }

step "the installer's window, in Russian, cancelled"
# The caption is the language's own ("Установка ..."), not the English
# default; Escape asks whether to stop, Enter says yes, and nothing is
# installed.
installer_windows() { xdotool search --onlyvisible --name "^Установка ZMR calculate $version" 2>/dev/null; }
two_installer_windows() { [ "$(installer_windows | wc -l)" = 2 ]; }
wine "$setup" >/dev/null 2>&1 &
setup_pid=$!
pids+=("$setup_pid")
if until_ok 60 installer_windows; then
  xdotool windowactivate --sync "$(installer_windows | head -n 1)" >/dev/null 2>&1
  xdotool key Escape
  if until_ok 20 two_installer_windows; then
    xdotool key Return
  else
    fail "Escape did not ask whether to stop the installation"
  fi
else
  fail "no installer window named Установка ZMR calculate $version: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd'|')"
fi
# NSIS's status for an installation the user cancelled.
expect_end "$setup_pid" 1 "the cancelled installer ended with status %s" \
  "the installer did not end when cancelled"
[ ! -e "$install" ] || fail "the cancelled installer left $install_win"

step "silent install"
start=$SECONDS
w "$setup" /S
status=$?
[ "$status" = 0 ] || fail "setup.exe /S: exit status $status"
echo "installed in $((SECONDS - start)) s"
for file in zmr-calculate.exe zmr-rating.exe LICENSE README.txt THIRD-PARTY-NOTICES.txt uninstall.exe; do
  [ -s "$install/$file" ] || fail "no $file in $install_win"
done
[ -s "$install/uninstall.exe" ] && asks_no_administrator "$install/uninstall.exe"
# Explorer and "Installed apps" show the window's icon for all three.
# icon_images PROGRAM: the pictures of its icon, one checksum and size each
# (the resources' padding differs from one program to another).
icon_images() {
  rm -rf "$work/icon"
  mkdir "$work/icon"
  wrestool -x -t14 "$1" >"$work/icon/icon.ico" 2>/dev/null &&
    icotool -x -o "$work/icon" "$work/icon/icon.ico" 2>/dev/null &&
    (cd "$work/icon" && md5sum icon_*.png)
}
window_icon=$(icon_images "$install/zmr-calculate.exe")
[ -n "$window_icon" ] || fail "zmr-calculate.exe has no icon"
for program in "$setup" "$install/uninstall.exe"; do
  [ "$(icon_images "$program")" = "$window_icon" ] || fail "$(basename "$program") does not show the window's icon"
done
[ -s "$install/README.txt" ] && ! grep -q '@VERSION@' "$install/README.txt" && grep -q "$version" "$install/README.txt" ||
  fail "README.txt does not name version $version"
# The shortcut names its target and the folder it starts in, as Windows
# paths in UTF-16 or the ANSI code page; a counted string may carry its
# length as a first character.
if [ -s "$shortcut" ]; then
  strings -a "$shortcut" >"$work/lnk.txt"
  strings -a -el "$shortcut" >>"$work/lnk.txt"
  # awk -v would take the backslashes as escapes; the environment does not.
  ends_with() { END_TEXT=$1 awk 'BEGIN { end = ENVIRON["END_TEXT"] }
    substr($0, length($0) - length(end) + 1) == end { found = 1 } END { exit !found }' "$work/lnk.txt"; }
  grep -qxF "$install_win\\zmr-calculate.exe" "$work/lnk.txt" ||
    { fail "the Start-menu entry does not start zmr-calculate.exe:"; cat "$work/lnk.txt"; }
  ends_with "$install_win" || { fail "the Start-menu entry does not start in $install_win:"; cat "$work/lnk.txt"; }
else
  fail "no Start-menu entry $shortcut"
fi

# read_key: the Uninstall key's values into key.txt, one "NAME<TAB>sz TEXT"
# or "NAME<TAB>dword NUMBER" a line. reg exports UTF-16, so a Cyrillic folder
# comes through, where reg query's console output would lose it.
read_key() {
  local line name data
  rm -f "$work/key.reg" "$work/key.txt"
  touch "$work/key.txt"
  w reg export "$key" "$(winepath -w "$work/key.reg")" /y >/dev/null || return 1
  iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' | while IFS= read -r line; do
    [[ $line =~ ^\"([^\"]*)\"=(.*)$ ]] || continue
    name=${BASH_REMATCH[1]} data=${BASH_REMATCH[2]}
    case $data in
      dword:*) printf '%s\tdword %d\n' "$name" "$((16#${data#dword:}))" ;;
      \"*\") data=${data:1:-1} data=${data//\\\"/\"} data=${data//\\\\/\\}
              printf '%s\tsz %s\n' "$name" "$data" ;;
      *) printf '%s\t%s\n' "$name" "$data" ;;
    esac
  done >"$work/key.txt"
}
has_key() { w reg query "$key" >/dev/null; }
# value NAME: the value NAME as read_key wrote it, "TYPE DATA".
value() { awk -F'\t' -v name="$1" '$1 == name { print $2 }' "$work/key.txt"; }
expect_value() {
  [ "$(value "$1")" = "$2" ] || fail "Uninstall key: $1 is [$(value "$1")], not [$2]"
}
if read_key; then
  expect_value DisplayName "sz ZMR calculate"
  expect_value DisplayVersion "sz $version"
  expect_value InstallLocation "sz $install_win"
  expect_value DisplayIcon "sz $install_win\\zmr-calculate.exe,0"
  expect_value UninstallString "sz \"$install_win\\uninstall.exe\""
  expect_value QuietUninstallString "sz \"$install_win\\uninstall.exe\" /S"
  expect_value NoModify "dword 1"
  expect_value NoRepair "dword 1"
  # In KiB: what the installed files take, give or take the rounding.
  size=$(value EstimatedSize | sed -n 's/^dword //p')
  files_kib=$(( $(cat "$install"/* 2>/dev/null | wc -c) / 1024 ))
  if [ -z "$size" ] || (( size < files_kib - 8 || size > files_kib + 8 )); then
    fail "Uninstall key: EstimatedSize [$(value EstimatedSize)] for $files_kib KiB of files"
  fi
else
  fail "no Uninstall key $key"
fi

step "the companion from the install folder"
out=$(w "$install_win\\zmr-rating.exe" --version)
status=$?
[ "$status" = 0 ] && [ "$out" = "zmr-rating $version" ] || fail "zmr-rating.exe --version: [$out], status $status"

step "the window from the install folder"
# Started as the Start-menu entry says (whose "start" would not wait for it,
# so it would not give its status).
wine "$install_win\\zmr-calculate.exe" >"$work/window.log" 2>&1 &
calc=$!
pids+=("$calc")
caption="ЗМР калькулятор v1.1.1 m3hd"
if until_ok 60 xdotool search --onlyvisible --name "^$caption\$"; then
  window=$(xdotool search --onlyvisible --name "^$caption\$" | head -n 1)
  # "Выход", pressed and released as a person clicks it.
  xdotool mousemove --window "$window" 145 298 click 1
  expect_end "$calc" 0 "the window ended with status %s after Выход" "the window did not end after Выход"
else
  fail "no window named $caption"
  cat "$work/window.log"
fi

step "silent uninstall"
# The uninstaller runs on from a copy in the temporary folder, so that it
# can remove itself: the command ends at once, the removal follows.
start=$SECONDS
w "$install_win\\uninstall.exe" /S
status=$?
[ "$status" = 0 ] || fail "uninstall.exe /S: exit status $status"
nothing_left() {
  [ ! -e "$install" ] && [ ! -e "$shortcut" ] && ! has_key
}
if until_ok 60 nothing_left; then
  echo "uninstalled in $((SECONDS - start)) s"
else
  [ ! -e "$install" ] || fail "left behind: $install_win with $(ls -A "$install" | paste -sd' ')"
  [ ! -e "$shortcut" ] || fail "left behind: the Start-menu entry"
  has_key && fail "left behind: the Uninstall key"
fi

step "into a folder of the user's choosing, which holds a file of theirs"
# /D= names the folder (unquoted, so wine, which quotes an argument with a
# blank, gets one without); the uninstaller is started as Windows starts it,
# from QuietUninstallString, and takes its own files only.
own_win="$local_appdata\\Расчёты"
own=$(winepath -u "$own_win" 2>/dev/null)
mkdir -p "$own"
echo "заметки" >"$own/notes.txt"
w "$setup" /S "/D=$own_win"
status=$?
[ "$status" = 0 ] || fail "setup.exe /S /D=: exit status $status"
[ -s "$own/zmr-calculate.exe" ] && [ -s "$own/uninstall.exe" ] || fail "nothing installed in $own_win"
read_key || fail "no Uninstall key after installing into $own_win"
expect_value InstallLocation "sz $own_win"
quiet=$(value QuietUninstallString | sed -n 's/^sz //p')
uninstaller=$(sed -n 's/^"\([^"]*\)" \(.*\)$/\1/p' <<<"$quiet")
arguments=$(sed -n 's/^"\([^"]*\)" \(.*\)$/\2/p' <<<"$quiet")
if [ -n "$uninstaller" ]; then
  # shellcheck disable=SC2086  # the arguments as Windows splits them
  w "$uninstaller" $arguments
  only_notes_left() {
    [ "$(ls -A "$own")" = notes.txt ] && [ ! -e "$shortcut" ] && ! has_key
  }
  until_ok 60 only_notes_left ||
    fail "after the uninstall $own_win holds [$(ls -A "$own" 2>/dev/null | paste -sd' ')], the Start-menu entry is $([ -e "$shortcut" ] || echo "not ")there, the key is $(has_key || echo "not ")there"
  [ "$(cat "$own/notes.txt" 2>/dev/null)" = "заметки" ] || fail "the user's notes.txt was not kept as it was"
else
  fail "QuietUninstallString [$quiet] is no quoted program with arguments"
fi

if [ "$failures" = 0 ]; then
  echo "$test_name: passed"
else
  echo "$test_name: $failures failures"
  exit 1
fi
