#!/usr/bin/env bash
# The frame chain's two streaming programs on generated sample rounds: covermatch
# (schedule-10 data against its directory) and weighpost (data + multiplier file),
# against cat on the same data (see bench/README.md).
#   bench/bench_frame.sh BIN_DIR
# Environment: FRAME_BENCH_HOUSEHOLDS (default "10000 100000"), BENCH_DIR (where the
# data is kept, default build/bench).
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BENCH_DIR:-$root/build/bench}/frame
sizes=${FRAME_BENCH_HOUSEHOLDS:-10000 100000}
export LC_ALL=C
for program in samplegen dirtidy covermatch samplecount popsize-r popsize-u weigh10 weighpost; do
  if [ ! -x "$bin/$program" ]; then
    echo "bench_frame: $program not built yet, skipped"
    exit 0
  fi
done
mkdir -p "$work"
cd "$work"

# measure COMMAND...: runs COMMAND with GNU time; sets secs (wall clock), cpu (user +
# system seconds) and peak_mb.
measure() {
  /usr/bin/time -v -o "$work/time.log" "$@"
  secs=$(awk -F': ' '/Elapsed \(wall clock\)/ {
           n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$work/time.log")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/time.log")
  peak_mb=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.log")
}

printf '%-10s %9s %-11s %8s %8s %12s %8s %7s\n' households records program seconds "cpu s" records/s \
  "peak MB" "vs cat"
for households in $sizes; do
  round=round-$households
  # A round kept from an earlier run is made again when samplegen has changed since.
  if [ ! -s "$round/s10.txt" ] || [ "$bin/samplegen" -nt "$round/s10.txt" ]; then
    echo "generating $round with samplegen"
    mkdir -p "$round"
    "$bin/samplegen" --out "$round" --seed 66 --households "$households" --errors 5 >/dev/null
  fi
  cd "$round"
  cp "$root/share/round66/smlt66.fmt" .
  records=$(wc -l <s10.txt)
  cat s10.txt dir66.txt >/dev/null  # warm the page cache
  measure cat s10.txt >/dev/null
  cat_secs=$secs cat_cpu=$cpu
  # cat writing a copy: the cost of reading and writing as much as the programs do
  rm -f copy.txt
  measure sh -c 'cat s10.txt >copy.txt'
  copy_secs=$secs copy_cpu=$cpu
  rm -f copy.txt

  "$bin/dirtidy" dir66.txt dir66.tdy
  rm -f s10.p s10.e dirupd
  measure "$bin/covermatch" s10.txt dir66.tdy >/dev/null
  cover_secs=$secs cover_cpu=$cpu cover_peak=$peak_mb
  # The multiplier file for weighpost: the rest of the chain, not timed.
  "$bin/samplecount" dir66.tdy
  awk 'substr($0, 15, 1) == "1"' dir66.tdy.ns >rural.ns
  awk 'substr($0, 15, 1) == "2"' dir66.tdy.ns >urban.ns
  "$bin/popsize-r" rural.ns est66.txt
  "$bin/popsize-u" urban.ns est66.txt
  cat rural.ns.siz urban.ns.siz >dir66.ns.siz
  "$bin/weigh10" dir66.ns.siz
  rm -f s10.txt.pst
  measure "$bin/weighpost" s10.txt dir66.ns.siz.mlt 10 </dev/null >weighpost.log
  post_secs=$secs post_cpu=$cpu post_peak=$peak_mb
  [ "$(wc -l <s10.txt.pst)" = "$records" ] || { echo "bench_frame: weighpost lost records"; exit 1; }
  cd ..

  for row in "cat $cat_secs $cat_cpu 0" "cat>copy $copy_secs $copy_cpu 0" "covermatch $cover_secs $cover_cpu $cover_peak" \
    "weighpost $post_secs $post_cpu $post_peak"; do
    read -r program s c peak <<<"$row"
    awk -v h="$households" -v n="$records" -v p="$program" -v s="$s" -v c="$c" -v m="$peak" \
      -v k="$cat_secs" 'BEGIN {
      rate = s > 0 ? sprintf("%.0f", n / s) : "-"
      ratio = k > 0 ? sprintf("%.1f", s / k) : "-"
      if (p ~ /^cat/) m = "-"
      printf "%-10s %9d %-11s %8.2f %8.2f %12s %8s %7s\n", h, n, p, s, c, rate, m, ratio }'
  done
done
