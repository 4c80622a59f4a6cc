#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program that opens windows under wine, on an Xvfb of its
# own that ends with it:
#   wine_on_xvfb.sh PREFIX PROGRAM [ARGUMENT...]
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
display=$("$root/tools/free-x-display") || exit 1
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
ZMR_WINE_DISPLAY=$display "$root/tools/wine-run" "$@"
