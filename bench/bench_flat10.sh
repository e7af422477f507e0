#!/usr/bin/env bash
# flat10 on generated sample rounds after weighpost and weighpost-b, against cp of
# the same posted file (the I/O floor of a program that reads its input and writes
# about as much; see bench/README.md).
#   bench/bench_flat10.sh BIN_DIR
# Environment: FLAT10_BENCH_HOUSEHOLDS (default "10000 100000"), BENCH_DIR (where the
# data is kept, default build/bench), FLAT10_BENCH_REPEAT (runs kept best of, 3).
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
work=${BENCH_DIR:-$root/build/bench}/flat10
sizes=${FLAT10_BENCH_HOUSEHOLDS:-10000 100000}
repeat=${FLAT10_BENCH_REPEAT:-3}
export LC_ALL=C
for program in samplegen dirtidy samplecount popsize-r popsize-u weigh10 weighpost weighpost-b flat10; do
  if [ ! -x "$bin/$program" ]; then
    echo "bench_flat10: $program not built yet, skipped"
    exit 0
  fi
done
mkdir -p "$work"
cd "$work"

printf '%-10s %9s %-9s %8s %8s %10s %8s %7s %7s\n' households records run seconds "cpu s" \
  "ns cpu/rec" "peak MB" "vs cp" "cpu/cp"
for households in $sizes; do
  round=round-$households
  if [ ! -s "$round/s10.pst" ] || [ "$bin/samplegen" -nt "$round/s10.pst" ] ||
    [ "$bin/weighpost" -nt "$round/s10.pst" ]; then
    echo "generating $round with samplegen, then the frame chain and both postings"
    rm -rf "$round" && mkdir -p "$round" && cd "$round"
    "$bin/samplegen" --out . --seed 66 --households "$households" --errors 0 >/dev/null
    cp "$root/share/round66/smlt66.fmt" .
    "$bin/dirtidy" dir66.txt dir66.tdy >/dev/null
    "$bin/samplecount" dir66.tdy >/dev/null
    awk 'substr($0, 15, 1) == "1"' dir66.tdy.ns >rural.ns
    awk 'substr($0, 15, 1) == "2"' dir66.tdy.ns >urban.ns
    "$bin/popsize-r" rural.ns est66.txt >/dev/null
    "$bin/popsize-u" urban.ns est66.txt >/dev/null
    cat rural.ns.siz urban.ns.siz >dir66.ns.siz
    "$bin/weigh10" dir66.ns.siz >/dev/null
    "$bin/weighpost" s10.txt dir66.ns.siz.mlt 10 </dev/null >/dev/null
    "$bin/weighpost-b" s10.txt.pst dir66.ns.siz.mlt 10 </dev/null >/dev/null
    mv s10.txt.pst.pst s10.pst
    rm -f s10.txt.pst s0.txt
    cd ..
  fi
  cd "$round"
  cp "$root/share/round66/s66100.fmt" .
  records=$(wc -l <s10.pst)
  cat s10.pst >/dev/null  # warm the page cache
  rm -f copy.pst
  best cp s10.pst copy.pst
  cp_secs=$secs cp_cpu=$cpu
  rm -f copy.pst
  best "$bin/flat10" s10.pst w
  flat_secs=$secs flat_cpu=$cpu flat_peak=$peak_mb
  out_mb=$(cat w.01 w.02 w.03 | wc -c | awk '{ printf "%.0f", $1 / 1048576 }')
  rm -f w.01 w.02 w.03
  cd ..
  for row in "cp $cp_secs $cp_cpu -" "flat10 $flat_secs $flat_cpu $flat_peak"; do
    read -r run s c peak <<<"$row"
    floor_row "$households" "$records" "$run" "$s" "$c" "$peak" "$cp_secs" "$cp_cpu"
  done
  echo "  (flat10 wrote ${out_mb} MB of work files)"
done
