#!/usr/bin/env bash
# The tabulation's first pass (crossrun) and its whole chain on generated work files
# (see bench/README.md).
#   bench/bench_firstpass.sh BIN_DIR
# Environment: FIRSTPASS_BENCH_SIZES (record counts, default "1000000 10000000"),
# BENCH_DIR (where the data is kept, default build/bench).
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.sh"
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BENCH_DIR:-$root/build/bench}/firstpass
sizes=${FIRSTPASS_BENCH_SIZES:-1000000 10000000}
export LC_ALL=C
for program in crossrun crossroll crossprint keyorder workgen; do
  if [ ! -x "$bin/$program" ]; then
    echo "bench_firstpass: $program not built yet, skipped"
    exit 0
  fi
done
mkdir -p "$work"
cd "$work"

# The first pass alone: a copy of crossrun in a folder of its own, whose batch
# finds only stand-ins for keyorder, crossroll and crossprint that do nothing.
mkdir -p alone stand-ins
cp "$bin/crossrun" alone/
# keyorder's stand-in creates its "-o" output empty, crossroll's its output.
printf '#!/bin/sh\nfor a in "$@"; do case $a in -o*) : > "${a#-o}" ;; esac; done\n' > stand-ins/keyorder
printf '#!/bin/sh\n: > "$2"\n' > stand-ins/crossroll
printf '#!/bin/sh\nexit 0\n' > stand-ins/crossprint
chmod +x stand-ins/*

measure() { measure_run "$@"; }

# best_of N COMMAND...: the least time of N runs in secs.
best_of() {
  local n=$1 best="" i
  shift
  for ((i = 0; i < n; i++)); do
    measure "$@"
    best=$(awk -v a="$secs" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
  done
  secs=$best
}

rows=()
for records in $sizes; do
  data=work-$records.wrk
  if [ ! -s "$data" ]; then
    echo "generating $data with workgen"
    "$bin/workgen" 66 "$records" > "$data.tmp" && mv "$data.tmp" "$data"
  fi
  bytes=$(stat -c %s "$data")
  cat "$data" > /dev/null  # warm the page cache
  best_of 3 cat "$data" > /dev/null
  cat_secs=$secs

  rm -rf run-first && mkdir run-first && cp "$root/share/round66/demo/demo.def" run-first/
  (cd run-first && PATH="$work/stand-ins:$PATH" measure "$work/alone/crossrun" demo.def "$work/$data" demo.prn > out.log
   echo "$secs $peak_mb" > measured)
  read -r first_secs first_peak < run-first/measured

  rm -rf run-chain && mkdir run-chain && cp "$root/share/round66/demo/demo.def" run-chain/
  (cd run-chain && measure "$bin/crossrun" demo.def "$work/$data" demo.prn > out.log
   echo "$secs $peak_mb" > measured)
  read -r chain_secs chain_peak < run-chain/measured
  [ -s run-chain/demo.prn ] || { echo "bench_firstpass: the chain printed no tables"; cat run-chain/out.log; exit 1; }

  rows+=("$records $bytes $cat_secs $first_secs $first_peak $chain_secs $chain_peak")
done

printf '%10s %8s %8s %9s %12s %8s %9s %9s %9s\n' records MB "cat s" "first s" "records/s" "vs cat" "peak MB" "chain s" "chain MB"
for row in "${rows[@]}"; do
  read -r records bytes cat_secs first_secs first_peak chain_secs chain_peak <<<"$row"
  awk -v n="$records" -v b="$bytes" -v c="$cat_secs" -v f="$first_secs" -v p="$first_peak" \
      -v t="$chain_secs" -v q="$chain_peak" 'BEGIN {
    printf "%10d %8.0f %8.3f %9.3f %12.0f %8.1f %9s %9.3f %9s\n",
           n, b / 1048576, c, f, (f > 0 ? n / f : 0), (c > 0 ? f / c : 0), p, t, q }'
done
echo "first s: crossrun with stand-ins for the batch's programs; chain s: crossrun and its whole batch"
