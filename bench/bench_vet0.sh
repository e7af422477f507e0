#!/usr/bin/env bash
# vet0 (record creation for schedule 0.0) against cat on generated data
# (see bench/README.md).
#   bench/bench_vet0.sh BIN_DIR
# Environment: VET0_BENCH_SIZES (record counts, default "100000 1000000"),
# BENCH_DIR (where the data is kept, default build/bench).
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BENCH_DIR:-$root/build/bench}/vet0
sizes=${VET0_BENCH_SIZES:-100000 1000000}
export LC_ALL=C
if [ ! -x "$bin/vet0" ]; then
  echo "bench_vet0: vet0 not built yet, skipped"
  exit 0
fi
mkdir -p "$work"
cd "$work"
cp "$root/share/round66/s66000.fmt" .

# gen N: schedule-0.0 data of about N records, sorted by 4(5) 46(7). Each FSU has
# its level-1 record, 20 level-2 records (n = 1..20) and their 20 level-3 partners;
# the level-4 partners are missing, so vet0 creates 20 records per FSU.
gen() {
  awk -v n="$1" 'BEGIN {
    pad = sprintf("%33s", ""); tail = sprintf("%56s", "")
    for (f = 0; written < n; f++) {
      id = sprintf("C1 %05d6600%s", 10000 + f, pad)
      printf "%s0100000%s%s\n", id, "HHHHH11111222223333344 ", sprintf("%51s", "")
      for (k = 1; k <= 20; k++)
        printf "%s02%05d%05d%05d%05d%03d%s\n", id, k, k * 7, k * 11, k * 13, k, tail
      for (k = 1; k <= 20; k++)
        printf "%s03%05d%05d%05d%05d%03d%s\n", id, k, k * 7, k * 11, k * 13, k, tail
      written += 41
    }
  }'
}

# measure COMMAND...: runs COMMAND three times; secs is the best wall-clock time
# (the machine is shared), peak_mb the peak resident memory of the last run.
measure() {
  local i start end t
  secs=
  for i in 1 2 3; do
    start=$(date +%s.%N)
    if [ -x /usr/bin/time ]; then
      /usr/bin/time -v -o "$work/time.log" "$@" >/dev/null
    else
      "$@" >/dev/null
    fi
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    if [ -z "$secs" ] || awk -v t="$t" -v s="$secs" 'BEGIN { exit !(t < s) }'; then secs=$t; fi
  done
  peak_mb=- cpu=-
  if [ -x /usr/bin/time ]; then
    peak_mb=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.log")
    cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.3f", s }' "$work/time.log")
  fi
  return 0
}

# row RECORDS MB RUN: one line of the table from secs, cat_secs and peak_mb.
row() {
  awk -v r="$1" -v mb="$2" -v run="$3" -v s="$secs" -v c="$cat_secs" -v p="$peak_mb" -v u="$cpu" 'BEGIN {
    rate = s > 0 ? r / s : 0; ratio = c > 0 ? s / c : 0
    printf "%-8s %10d %8s %8.3f %8s %12.0f %8.1f %8s %8.3f\n", run, r, mb, s, u, rate, ratio, p, c }'
}

printf '%-8s %10s %8s %8s %8s %12s %8s %8s %8s\n' run records MB seconds "cpu s" "records/s" "vs cat" "peak MB" "cat s"
for records in $sizes; do
  data=s0-$records.txt
  [ -s "$data" ] || gen "$records" > "$data"
  lines=$(wc -l < "$data")
  mb=$(awk -v b="$(stat -c %s "$data")" 'BEGIN { printf "%.1f", b / 1048576 }')
  cat "$data" > /dev/null  # warm the page cache
  measure sh -c "cat '$data' > /dev/null"
  cat_secs=$secs
  measure "$bin/vet0" "$data"
  base=${data%%.*}
  generated=$(grep -a 'Generated Records' "${base:0:8}.p" | awk '{ print $NF }')
  [ "$generated" = $((lines / 41 * 20)) ] || { echo "bench_vet0: unexpected count $generated"; exit 1; }
  row "$lines" "$mb" first
  # The operator's second run, over the corrected file: nothing to create.
  cp "${base:0:8}.a" "r${records}.txt"
  data=r${records}.txt
  lines=$(wc -l < "$data")
  mb=$(awk -v b="$(stat -c %s "$data")" 'BEGIN { printf "%.1f", b / 1048576 }')
  cat "$data" > /dev/null
  measure sh -c "cat '$data' > /dev/null"
  cat_secs=$secs
  measure "$bin/vet0" "$data"
  row "$lines" "$mb" re-run
  rm -f "$data"
done
