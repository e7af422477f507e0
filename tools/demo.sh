#!/usr/bin/env bash
# make demo: runs the suite's main job on the sample data of share/round66/ in a
# scratch folder, printing each command as an operator would type it.
set -euo pipefail
bin=$1 share=$2 scratch=$3
export PATH="$bin:$PATH"
rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch"

step() {
  echo "> $*"
  if ! "$@"; then
    echo "demo: step failed: $*" >&2
    exit 1
  fi
}

if [ -x "$bin/crossrun" ] && [ -f "$share/demo/demo.def" ]; then
  cp "$share/demo/"* .
  step crossrun demo.def demo.wrk demo.prn
  echo
  echo "Tables: $scratch/demo.prn (standard errors: $scratch/sdr). First page:"
  awk 'NR > 1 && /\f/ { exit } { print }' demo.prn
else
  echo "demo: nothing to run yet"
fi
