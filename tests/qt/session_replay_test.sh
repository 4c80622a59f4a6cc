#!/bin/sh
# SPDX-License-Identifier: MIT
# session_replay_test.sh SESSION_STATES REPLAYER SESSIONS_DIR WORK_DIR [SEEDS]
# Writes the random sessions of seeds 1..SEEDS (200) beside the hand-written
# ones, has the form (SESSION_STATES) and the window (REPLAYER) take them
# all in one run each, and compares the two outputs whole.
set -eu
states=$1 replayer=$2 sessions=$3 work=$4 seeds=${5:-200}
rm -rf "$work"
mkdir -p "$work"
seed=1
while [ "$seed" -le "$seeds" ]; do
  "$states" --random "$seed" >"$work/random-$seed.session"
  seed=$((seed + 1))
done
set -- "$sessions"/*.session
seed=1
while [ "$seed" -le "$seeds" ]; do
  set -- "$@" "$work/random-$seed.session"
  seed=$((seed + 1))
done
"$states" "$@" >"$work/expected.txt"
status=0
"$replayer" "$@" >"$work/replayed.txt" || status=$?
if diff -u "$work/expected.txt" "$work/replayed.txt" >"$work/difference.txt" && [ "$status" = 0 ]; then
  echo "$# sessions, $(grep -c '^step ' "$work/expected.txt") states: the window shows what the form says"
else
  head -n 200 "$work/difference.txt"
  echo "the window differs from the form: $work/difference.txt" >&2
  exit 1
fi
