#!/usr/bin/env bash
# Runs one end-to-end case in a fresh temporary folder.
#
# A case folder holds:
#   cmd              the command line(s), run by bash in the scratch folder
#   in/              files copied into the scratch folder first (optional)
#   stdin            standard input of the command (optional; /dev/null otherwise)
#   expected/stdout  the exact standard output (optional)
#   expected/status  the exit status (optional; 0 otherwise)
#   expected/files/  files that must exist afterwards with exactly these bytes (optional)
#   expected/absent  names, one a line, that must not exist afterwards (optional)
#
# The command sees the programs first on PATH and the shipped round files in $ROUND66.
set -u
case_dir=$1
bin_dir=$2
export ROUND66=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
[ -d "$case_dir/in" ] && cp -R "$case_dir/in/." "$scratch/"

stdin_file=/dev/null
[ -f "$case_dir/stdin" ] && stdin_file="$case_dir/stdin"

cd "$scratch"
PATH="$bin_dir:$PATH" LC_ALL=C bash "$case_dir/cmd" <"$stdin_file" >"$scratch/.stdout" 2>"$scratch/.stderr"
status=$?

failed=0
fail() { echo "FAIL: $*"; failed=1; }

expected_status=0
[ -f "$case_dir/expected/status" ] && expected_status=$(tr -d ' \n' <"$case_dir/expected/status")
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"

if [ -f "$case_dir/expected/stdout" ] && ! cmp -s "$case_dir/expected/stdout" "$scratch/.stdout"; then
  fail "standard output differs"
  diff <(cat -A "$case_dir/expected/stdout") <(cat -A "$scratch/.stdout") | head -40
fi

if [ -d "$case_dir/expected/files" ]; then
  while IFS= read -r -d '' want; do
    rel=${want#"$case_dir/expected/files/"}
    if [ ! -f "$scratch/$rel" ]; then
      fail "missing output file $rel"
    elif ! cmp -s "$want" "$scratch/$rel"; then
      fail "output file $rel differs"
      diff <(cat -A "$want") <(cat -A "$scratch/$rel") | head -40
    fi
  done < <(find "$case_dir/expected/files" -type f -print0)
fi

if [ -f "$case_dir/expected/absent" ]; then
  while IFS= read -r name; do
    [ -z "$name" ] && continue
    [ -e "$scratch/$name" ] && fail "file $name should not exist"
  done <"$case_dir/expected/absent"
fi

if [ -s "$scratch/.stderr" ]; then
  echo "--- standard error:"; head -40 "$scratch/.stderr"
  grep -q -E 'AddressSanitizer|runtime error|LeakSanitizer' "$scratch/.stderr" && fail "sanitizer report"
fi
exit $failed
