#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a GoogleTest program, under wine through the command given, and
# passes only when the program ran to its own end: exit status 0 and, as
# the last of GoogleTest's bracketed lines, its closing "[  PASSED  ] N
# tests." (a run with a failure closes with its "[  FAILED  ]" list).
# A wine whose server was ended meanwhile (wineserver -k from another run
# in the same prefix) ends its programs halfway with status 0.
#   gtest_to_its_end.sh COMMAND [ARGUMENT...]
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
# A console program under wine ends its lines in CR LF.
closing=$(tr -d '\r' <"$log" | grep '^\[' | tail -n 1)
if [ "$status" != 0 ]; then
  echo "gtest_to_its_end: $(basename "${*: -1}") ended with status $status"
  exit 1
fi
if ! grep -qE '^\[  PASSED  \] [0-9]+ tests?\.$' <<<"$closing"; then
  echo "gtest_to_its_end: $(basename "${*: -1}") ended with status 0, its last line of GoogleTest's" \
    "[$closing], not the closing line of a run that passed: it did not run to its end"
  exit 1
fi
