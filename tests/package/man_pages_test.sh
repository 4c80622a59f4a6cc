#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual pages against the programs they describe:
#   man_pages_test.sh MAN_DIR PROGRAM...
# For each PROGRAM, MAN_DIR/NAME.1 must exist; man --warnings must be silent
# on it; every option its --help names must be in the page's OPTIONS and
# every option there in --help; and each example in a literal display that
# runs zmr-rating and shows output must print exactly that output.
set -uo pipefail
man_dir=$1
shift
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# Options as --help writes them (-h, --name) and as the page's Fl macros do.
help_options() { "$1" --help | grep -oE '(^|[ ,[|])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
page_options() {
  sed -n '/^\.Sh OPTIONS/,/^\.Sh /p' "$1" | grep -oE 'Fl (\\-)?[a-z][a-z-]*' |
    sed -E 's/^Fl \\-/--/; s/^Fl /-/' | sort -u
}

programs=()
for program in "$@"; do
  name=$(basename "$program")
  programs+=("$program")
  page="$man_dir/$name.1"
  [ -f "$page" ] || { fail "$name: no manual page $page"; continue; }

  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$name: man --warnings says: $warnings"
  else
    echo "skip $name: man --warnings (man-db is not installed)"
  fi

  in_help=$(help_options "$program")
  in_page=$(page_options "$page")
  missing=$(comm -23 <(echo "$in_help") <(echo "$in_page") | tr '\n' ' ')
  stale=$(comm -13 <(echo "$in_help") <(echo "$in_page") | tr '\n' ' ')
  [ -z "$missing" ] || fail "$name: options in --help but not in the page: $missing"
  [ -z "$stale" ] || fail "$name: options in the page but not in --help: $stale"
  echo "ok   $name: options $(echo $in_help)"
done

# Examples: in each .Bd -literal display, a line "$ zmr-rating ..." followed
# by lines that are not commands is a command and its expected output.
bin_dir=""
for program in "${programs[@]}"; do
  [ "$(basename "$program")" = zmr-rating ] && bin_dir=$(dirname "$(realpath "$program")")
done
if [ -n "$bin_dir" ]; then
  for page in "$man_dir"/*.1; do
    awk '
      /^\.Bd -literal/ { inside = 1; next }
      /^\.Ed/ { if (cmd != "") print cmd "\037" out; inside = 0; cmd = ""; out = ""; next }
      inside && /^\$ / { if (cmd != "") print cmd "\037" out; cmd = substr($0, 3); out = ""; next }
      inside && cmd != "" { out = out $0 "\036" }
    ' "$page" | while IFS=$'\037' read -r cmd expected; do
      case "$cmd" in zmr-rating*) ;; *) continue ;; esac
      [ -n "$expected" ] || continue
      got=$(cd "$(mktemp -d)" && PATH="$bin_dir:$PATH" bash -c "$cmd" 2>/dev/null | tr '\n' '\036')
      if [ "$got" = "$expected" ]; then
        echo "ok   $(basename "$page"): \$ $cmd"
      else
        echo "FAIL $(basename "$page"): \$ $cmd"
        echo "  expected: $(echo "$expected" | tr '\036' '|')"
        echo "  got:      $(echo "$got" | tr '\036' '|')"
        exit 1
      fi
    done || failures=$((failures + 1))
  done
fi

[ "$failures" -eq 0 ] || { echo "man_pages_test: $failures failures"; exit 1; }
echo "man_pages_test: all checks passed"
