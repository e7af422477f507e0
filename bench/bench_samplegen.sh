#!/usr/bin/env bash
# samplegen: time to write sample rounds of several sizes (see bench/README.md).
#   bench/bench_samplegen.sh BIN_DIR
# Environment: SAMPLEGEN_BENCH_SIZES (households, default "10000 100000"), BENCH_DIR
# (where the rounds are written, default build/bench).
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BENCH_DIR:-$root/build/bench}/samplegen
sizes=${SAMPLEGEN_BENCH_SIZES:-10000 100000}
export LC_ALL=C
mkdir -p "$work"
cd "$work"

# once COMMAND...: one run; sets secs and peak_mb (GNU time when there is one).
once() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -v -o time.log "$@" > /dev/null
    secs=$(awk -F': ' '/Elapsed \(wall clock\)/ {
             n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' time.log)
    peak_mb=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' time.log)
  else
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    secs=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    peak_mb="-"
  fi
}

printf '%-12s %10s %10s %8s %8s %8s %10s\n' households "s10 recs" "MB written" seconds "MB/s" "peak MB" "vs cp"
for n in $sizes; do
  mkdir -p "$n"
  sync
  once "$bin/samplegen" --out "$n" --seed 66 --households "$n"
  gen_secs=$secs gen_peak=$peak_mb
  bytes=$(cat "$n"/*.txt | wc -c)
  records=$(wc -l < "$n/s10.txt")
  # The reference: writing the same bytes again with cp (page cache warm).
  sync
  once cp "$n/s10.txt" "$n/copy.tmp"
  cp_secs=$secs
  rm -f "$n/copy.tmp"
  awk -v n="$n" -v r="$records" -v b="$bytes" -v s="$gen_secs" -v p="$gen_peak" -v c="$cp_secs" 'BEGIN {
    mb = b / 1e6; printf "%-12s %10d %10.0f %8.2f %8.0f %8s %10.2f\n", n, r, mb, s, (s > 0 ? mb / s : 0), p, (c > 0 ? s / c : 0) }'
done
echo "rounds kept in $work/<households>/"
