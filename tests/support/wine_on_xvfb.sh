#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program that opens windows under wine, on an Xvfb of its
# own that ends with it:
#   wine_on_xvfb.sh PREFIX PROGRAM [ARGUMENT...]
# A prefix's wineserver keeps the display its first program had (its
# desktop window lives there), so the prefix's wineserver is ended before
# and after the run: ctest runs this test alone (RUN_SERIAL).
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$(realpath -m "$1")
end_wine() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null
  WINEPREFIX="$prefix" timeout 20 wineserver -w 2>/dev/null
}
source "$root/tools/xvfb.sh"
log=$(mktemp)
start_xvfb "$log" -screen 0 1024x768x24 -nolisten tcp || exit 1
trap 'end_wine; kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$log"' EXIT
[ -d "$prefix" ] && end_wine
ZMR_WINE_DISPLAY=$DISPLAY "$root/tools/wine-run" "$@"
