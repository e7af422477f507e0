#!/usr/bin/env bash
# fractile-c over household lines (type 2, 42 characters) of 70 domains (2 sectors x
# 35 states), sorted by domain and MPCE, against the I/O floor on the same file in
# the same run: `wc -l` (reading it) and `cp` (reading it and writing as much).
#   bench/bench_fractile.sh BIN_DIR
# Environment: FRACTILE_BENCH_LINES (default "1000000"), BENCH_DIR (where the data is
# kept, default build/bench).
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BENCH_DIR:-$root/build/bench}/fractile
sizes=${FRACTILE_BENCH_LINES:-1000000}
export LC_ALL=C
if [ ! -x "$bin/fractile-c" ]; then
  echo "bench_fractile: fractile-c not built yet, skipped"
  exit 0
fi
mkdir -p "$work"
cd "$work"

# measure COMMAND...: sets secs (wall clock), cpu (user + system) and peak_mb.
measure() {
  /usr/bin/time -v -o "$work/time.log" "$@"
  secs=$(awk -F': ' '/Elapsed \(wall clock\)/ {
           n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$work/time.log")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/time.log")
  peak_mb=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.log")
}

printf '%9s %-12s %8s %8s %12s %8s %8s %8s\n' lines program seconds "cpu s" lines/s "peak MB" "vs wc" "vs cp"
for lines in $sizes; do
  data=hh-$lines.01
  if [ ! -s "$data" ]; then
    # Sector, state, FSU/household, MPCE ascending within each of the 70 domains,
    # A, B and M (both sub-samples for every third line).
    awk -v n="$lines" 'BEGIN {
      per = int(n / 70); if (per < 1) per = 1
      for (i = 0; i < n; i++) {
        d = int(i / per); if (d > 69) d = 69
        sector = int(d / 35) + 1; state = d % 35 + 1
        b = (i % 3 == 0) ? 2 : 1
        printf "%d%02d%02d  %05d%d%d%02d01%8d%3d%3d%10d\n", sector, state, state,
               int(i / 10) % 100000, 1, 1, i % 100, 100 + (i % per) * 3, 1, b, 100 + i % 977
      }
    }' >"$data"
  fi
  cat "$data" >/dev/null  # warm the page cache
  measure wc -l "$data" >/dev/null
  wc_secs=$secs wc_cpu=$cpu
  rm -f copy.01
  measure cp "$data" copy.01
  cp_secs=$secs cp_cpu=$cpu
  rm -f copy.01 "$data.ftl"
  measure "$bin/fractile-c" 01908 00000 10 "$data" 0010100202 >fractile.log
  [ "$(wc -l <"$data.ftl")" = "$lines" ] || { echo "bench_fractile: records lost"; exit 1; }
  rate=$(awk -v n="$lines" -v s="$secs" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }')
  vs_wc=$(awk -v a="$secs" -v b="$wc_secs" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')
  vs_cp=$(awk -v a="$secs" -v b="$cp_secs" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')
  printf '%9s %-12s %8s %8s %12s %8s %8s %8s\n' "$lines" wc "$wc_secs" "$wc_cpu" - - - -
  printf '%9s %-12s %8s %8s %12s %8s %8s %8s\n' "$lines" cp "$cp_secs" "$cp_cpu" - - - -
  printf '%9s %-12s %8s %8s %12s %8s %8s %8s\n' "$lines" fractile-c "$secs" "$cpu" "$rate" \
    "$peak_mb" "$vs_wc" "$vs_cp"
  # "rejfrac": one line per record, written and read back once: 8 + 1 + 8 + 1 + 20 + 1 + 20 + 1.
  echo "  rejfrac I/O: $((lines * 60)) bytes written and read back; input $(wc -c <"$data") bytes read twice"
  rm -f "$data.ftl" rejfrac brklevel_fractile fr_mpce
done
