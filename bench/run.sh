#!/usr/bin/env bash
# make bench: runs every benchmark script bench/*.sh with the programs of $1.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
found=0
for script in "$here"/bench_*.sh; do
  [ -e "$script" ] || continue
  found=1
  echo "== $(basename "$script")"
  bash "$script" "$bin"
done
[ $found = 1 ] || echo "bench: no benchmarks yet"
