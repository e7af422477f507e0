#!/usr/bin/env bash
# make demo: runs the suite's main job on the sample data of share/round66/ in a
# scratch folder, printing each command as an operator would type it.
#
# The job is the chain of steps in tools/demo.d/NN-*.sh, run in name order in the
# same scratch folder (each step script is sourced and uses `step CMD ARGS...`).
set -euo pipefail
BIN=$1 SHARE=$2 SCRATCH=$3
export PATH="$BIN:$PATH" LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$SCRATCH" && mkdir -p "$SCRATCH" && cd "$SCRATCH"

# Runs one command of the job, as typed; stops the demo at the first failure.
step() {
  echo "> $*"
  if ! "$@"; then
    echo "demo: step failed: $*" >&2
    exit 1
  fi
}

ran=0
for part in "$here"/demo.d/[0-9]*.sh; do
  [ -e "$part" ] || continue
  # shellcheck source=/dev/null
  source "$part"
  ran=1
done
[ $ran = 1 ] || echo "demo: nothing to run yet"
echo
echo "demo: all outputs are in $SCRATCH"
