# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# An Xvfb of the caller's own, on a display number the server picks itself.
# Sourced by the scripts that need a display (bash):
#   source tools/xvfb.sh
#   start_xvfb LOG [XVFB_ARGUMENT...] || exit 1
# Then DISPLAY names the new display and xvfb_pid is the server, which the
# caller ends. With -displayfd the server tries display numbers until it
# binds one, and writes that number once it takes clients: two scripts that
# start at the same moment, or that see different /tmp (another mount
# namespace, which hides the other's lock files), cannot pick the same one.
# Returns 1, with the server's log on standard error, if it did not start
# within 10 seconds. Safe under set -e.
start_xvfb() {
  local log=$1 fifo number=""
  shift
  fifo=$(mktemp -d)/displayfd
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 "$@" 3>"$fifo" >"$log" 2>&1 &
  xvfb_pid=$!
  # Opening the pipe waits for the server's end; a server that stops before
  # it writes its number closes that end, and the read ends at once.
  read -r -t 10 number <"$fifo" || true
  rm -rf "${fifo%/displayfd}"
  if [[ ! "$number" =~ ^[0-9]+$ ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    echo "Xvfb did not start:" >&2
    cat "$log" >&2
    return 1
  fi
  export DISPLAY=":$number"
}
