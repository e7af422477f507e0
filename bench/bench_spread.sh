#!/usr/bin/env bash
# The standard-error chain (spread1 and its batch) against the tables chain (crossrun
# and its batch) on the same DEF file and the same work file, in the same run (see
# bench/README.md).
#   bench/bench_spread.sh BIN_DIR
# Environment: SPREAD_BENCH_SIZES (record counts, default "1000000 10000000"),
# BENCH_DIR (where the data is kept, default build/bench).
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.sh"
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BENCH_DIR:-$root/build/bench}/spread
sizes=${SPREAD_BENCH_SIZES:-1000000 10000000}
export LC_ALL=C
for program in crossrun spread1 spread2 spread3 spread4 spread5 crossroll crossprint keyorder workgen; do
  if [ ! -x "$bin/$program" ]; then
    echo "bench_spread: $program not built yet, skipped"
    exit 0
  fi
done
mkdir -p "$work"
cd "$work"
# The DEF file of the chain case: persons, wages, men and the average wage by sector
# and state; stratum 11(2), sub-sample 13(1).
# Its layout fields are widened here: crossrun prints the estimates themselves.
sed '/^ #SECTOR/s/__ /____________ /g' "$root/tests/e2e/chain/standard_errors/in/se.def" > se.def
def=$work/se.def
printf '2\n11(2)\n13(1)\n' > answers

printf '%-10s %8s %10s %10s %8s %10s %8s %7s\n' records MB crossrun "peak MB" spread1 "peak MB" ratio "MB/s"
for records in $sizes; do
  data=work-$records.wrk
  if [ ! -s "$data" ]; then
    echo "generating $data with workgen, sorted on sector, state, stratum, sub-sample"
    "$bin/workgen" 66 "$records" | sort -s -t '|' -k1.8,1.13 > "$data.tmp" && mv "$data.tmp" "$data"
  fi
  bytes=$(stat -c %s "$data")
  cat "$data" > /dev/null  # warm the page cache

  rm -rf run-cross && mkdir run-cross && cp "$def" run-cross/
  (cd run-cross && PATH="$bin:$PATH" measure_run "$bin/crossrun" se.def "$work/$data" se.prn > out.log
   echo "$secs $peak_mb" > measured)
  read -r cross_secs cross_mb < run-cross/measured

  rm -rf run-spread && mkdir run-spread && cp "$def" run-spread/
  (cd run-spread && PATH="$bin:$PATH" measure_run "$bin/spread1" se.def "$work/$data" se.prn \
     < "$work/answers" > out.log
   echo "$secs $peak_mb" > measured)
  read -r spread_secs spread_mb < run-spread/measured

  awk -v r="$records" -v b="$bytes" -v c="$cross_secs" -v cm="$cross_mb" -v s="$spread_secs" \
      -v sm="$spread_mb" 'BEGIN {
    printf "%-10d %8.1f %10.3f %10.1f %8.3f %10.1f %8.2f %7.1f\n", r, b / 1e6, c, cm, s, sm, s / c, b / 1e6 / s
  }'
done
