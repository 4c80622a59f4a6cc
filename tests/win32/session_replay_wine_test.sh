#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Win32 window replays the recorded sessions under wine and must show,
# after every step, exactly what the form gives on its recording view:
#   session_replay_wine_test.sh WINDOWS_BUILD WIN32_SESSION_REPLAY_EXE
# The sessions: those in tests/support/sessions (the worked examples and
# the hand-written ones) and the random ones of seeds 1 to 200
# (ZMR_REPLAY_SEEDS="FIRST LAST" for others). The expected states come from
# the native session_states named by ZMR_SESSION_STATES, which a Windows
# build cannot make; without it the test says it is skipped.
# It passes only when its own last line is printed, after the replay's own
# last line was seen: a wine ended under it returns 0 all the same.
# By hand: ZMR_REPLAY_SESSIONS=DIR takes the hand-written sessions from DIR,
# ZMR_REPLAY_KEEP=DIR keeps the sessions and both outputs there.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "$1")
replay=$(realpath -m "$2")
states=${ZMR_SESSION_STATES:-}
if [ -z "$states" ] || [ ! -x "$states" ]; then
  echo "session_replay_wine_test: skipped: no native session_states (ZMR_SESSION_STATES='$states')"
  exit 0
fi
read -r first last <<<"${ZMR_REPLAY_SEEDS:-1 200}"

work=$(mktemp -d)
trap '[ -n "${ZMR_REPLAY_KEEP:-}" ] && cp -r "$work/." "$ZMR_REPLAY_KEEP/"; rm -rf "$work"' EXIT
shopt -s nullglob
sessions=("${ZMR_REPLAY_SESSIONS:-$root/tests/support/sessions}"/*.session)
for seed in $(seq "$first" "$last"); do
  "$states" --random "$seed" >"$work/random-$seed.session" || {
    echo "session_replay_wine_test: session_states --random $seed failed" >&2
    exit 1
  }
  sessions+=("$work/random-$seed.session")
done
"$states" "${sessions[@]}" >"$work/expected" || {
  echo "session_replay_wine_test: session_states failed" >&2
  exit 1
}

# A prefix of its own, whose windows no window manager would manage: on a
# bare X server wine waits two seconds for one to take each closed message
# box away, which hundreds of sessions cannot afford.
# Made anew for each run: a session's change of the decimal separator stays
# in the prefix's registry, and the next run would open with it.
prefix=$build/session-replay-wine
WINEPREFIX="$prefix" wineserver -k 2>/dev/null
rm -rf "$prefix"
if [ ! -f "$prefix/.unmanaged" ]; then
  "$root/tools/wine-run" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null && WINEPREFIX="$prefix" wineserver -w && touch "$prefix/.unmanaged" || {
    echo "session_replay_wine_test: cannot make the wine prefix $prefix" >&2
    exit 1
  }
fi
# Paths under wine: its drive Z: is the root.
bash "$root/tests/support/wine_on_xvfb.sh" "$prefix" "$replay" "${sessions[@]}" \
  >"$work/shown" 2>"$work/errors"
status=$?
last_line=$(tail -n 1 "$work/shown")
if [ "$status" -ne 0 ] || [ "$last_line" != "win32_session_replay: ${#sessions[@]} sessions replayed" ]; then
  echo "session_replay_wine_test: the replay ended with status $status before its last line:" >&2
  tail -n 20 "$work/errors" >&2
  exit 1
fi
head -n -1 "$work/shown" >"$work/states"
if ! cmp -s "$work/expected" "$work/states"; then
  # Each session on its own, to name those that differ.
  mkdir "$work/expected.d" "$work/states.d"
  for side in expected states; do
    awk -v dir="$work/$side.d" '/^session /{file = dir "/" $2} {print > file}' "$work/$side"
  done
  differing=0
  declare -A seen
  for file in "$work"/expected.d/* "$work"/states.d/*; do
    name=$(basename "$file")
    [ -n "${seen[$name]:-}" ] && continue
    seen[$name]=1
    if ! diff -u --label "$name (form)" --label "$name (win32)" "$work/expected.d/$name" \
        "$work/states.d/$name" >"$work/diff" 2>&1; then
      differing=$((differing + 1))
      echo "  $name differs" >&2
      [ "$differing" -le 5 ] && head -n 60 "$work/diff" >&2
    fi
  done
  echo "session_replay_wine_test: $differing of ${#sessions[@]} sessions differ from the form's states" >&2
  # A click that wine delivers late on a busy machine can miss a list row:
  # each differing session is replayed once more, alone, and must then be
  # equal; a real difference differs again.
  again=()
  for name in "${!seen[@]}"; do
    cmp -s "$work/expected.d/$name" "$work/states.d/$name" && continue
    for session in "${sessions[@]}"; do
      [ "$(basename "$session" .session)" = "$name" ] && again+=("$session")
    done
  done
  [ "${#again[@]}" -eq "$differing" ] || exit 1
  "$states" "${again[@]}" >"$work/expected.again" || exit 1
  bash "$root/tests/support/wine_on_xvfb.sh" "$prefix" "$replay" "${again[@]}" \
    >"$work/shown.again" 2>>"$work/errors" || exit 1
  head -n -1 "$work/shown.again" >"$work/states.again"
  if ! cmp -s "$work/expected.again" "$work/states.again"; then
    diff -u "$work/expected.again" "$work/states.again" | head -n 60 >&2
    echo "session_replay_wine_test: they differ again" >&2
    exit 1
  fi
  echo "session_replay_wine_test: ${#again[@]} of them equal when replayed again alone" >&2
fi
echo "session_replay_wine_test: ${#sessions[@]} sessions, every state equal"
