#!/usr/bin/env bash
# Checks that every program prints its help text for "--help" and ends with 0, and
# that the text opens with "NAME - ".
#   help_check.sh BIN_DIR HELP_DIR PROGRAM...
set -u
bin_dir=$1 help_dir=$2
shift 2
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
for program in "$@"; do
  if [ ! -f "$help_dir/$program.txt" ]; then
    echo "FAIL: $program has no help text ($help_dir/$program.txt)"; failed=1; continue
  fi
  out=$("$bin_dir/$program" --help </dev/null 2>&1)
  status=$?
  [ "$status" = 0 ] || { echo "FAIL: $program --help ended with $status"; failed=1; }
  [ "$out" = "$(cat "$help_dir/$program.txt")" ] || { echo "FAIL: $program --help differs from its text"; failed=1; }
  case "$out" in "$program - "*) ;; *) echo "FAIL: $program's text does not open with '$program - '"; failed=1 ;; esac
  [ -z "$(ls -A)" ] || { echo "FAIL: $program --help wrote files: $(ls -A)"; failed=1; rm -rf ./* ./.??*; }
done
[ $failed = 0 ] && echo "$# programs answer --help"
exit $failed
