#!/usr/bin/env bash
# flat1t2 and hhwork1t2 on generated, posted schedule-1.0 type-2 rounds, against cp
# of the same posted file (the I/O floor of a program that reads its input and
# writes about as much; see bench/README.md).
#   bench/bench_flat1.sh BIN_DIR
# Environment: FLAT1_BENCH_HOUSEHOLDS (default "10000 100000"), BENCH_DIR (where the
# data is kept, default build/bench), FLAT1_BENCH_REPEAT (runs kept best of, 3).
#
# The round is generated here with awk (posted records of 142 characters: every
# household with levels 1-3, 1-6 members, 24 food and 4 other items of level 5 and
# one record each of levels 6 to 9), so that the benchmark does not wait for a
# schedule-1.0 generator.
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
work=${BENCH_DIR:-$root/build/bench}/flat1
sizes=${FLAT1_BENCH_HOUSEHOLDS:-10000 100000}
repeat=${FLAT1_BENCH_REPEAT:-3}
export LC_ALL=C
for program in flat1t2 hhwork1t2; do
  if [ ! -x "$bin/$program" ]; then
    echo "bench_flat1: $program not built yet, skipped"
    exit 0
  fi
done
mkdir -p "$work"
cd "$work"

# generate HOUSEHOLDS: posted type-2 records on standard output, sorted by 4(5),
# 31(11).
generate() {
  awk -v n="$1" 'BEGIN {
    split("101 107 110 129 140 150 160 164 166 170 179 190 200 210 220 242 250 254 270 280 297 302 310 330 345 350 352 359", items, " ")
    for (h = 0; h < n; h++) {
      fsu = 10000 + int(h / 16); seg = 1 + int(h % 16 / 8); sss = 1 + int(h % 8 / 3)
      hh = 1 + h % 16; sector = 1 + fsu % 2; state = 1 + fsu % 35
      id = sprintf("001%05d66020%1d%1d%02d205031%1d30456 %1d%1d%02d", fsu, 1, sector, state, 2, seg, sss, hh)
      post = sprintf("%3d%3d%10d", 2, 4, 100000 + fsu % 997 * 100)
      members = 1 + h % 6
      rec(id, 1, 0, sprintf("001%1d%1d%12s030%1d%1d%1d0708091011", 1, 2, "", 1, 2, 1))
      rec(id, 2, 0, sprintf("%02d01111611131 %8d%8d%8d%8d%8d", members, 250, 10, 5, 100, h % 5000))
      rec(id, 3, 0, sprintf("021211  601%8d%8d", 100000 + h % 300000, 100000 + h % 310000))
      for (m = 1; m <= members; m++)
        rec(id, 4, m, sprintf("%1d%1d%3d205003%02d%02d%02d%02d%02d", m == 1 ? 1 : 2, 1 + m % 2, (h + 17 * m) % 90, m % 3, 1, 0, 2, 1))
      for (i = 1; i <= 28; i++)
        rec(id, 5, items[i], sprintf("%9d%8d%9d%8d1", i, 10 * i, 2 * i + h % 7, 25 * i + h % 100))
      rec(id, 6, 360, sprintf("%9d%8d%9d%8d1", 2, 300, 5, 800))
      rec(id, 7, 400, sprintf("%8d%8d", 365, 100))
      rec(id, 8, 420, sprintf("%8d", 75))
      rec(id, 9, 550, sprintf("1002%1d%8d%8d001  %8d%8d", 2, 730, 365, 73, 1095))
    }
  }
  function rec(id, level, item, rest,   line) {
    line = sprintf("%s%02d%05d%s", id, level, item, rest)
    printf "%-126.126s%s\n", line, post
  }'
}

printf '%-10s %9s %-9s %8s %8s %10s %8s %7s %7s\n' households records run seconds "cpu s" \
  "ns cpu/rec" "peak MB" "vs cp" "cpu/cp"
for households in $sizes; do
  data=round2-$households.pst
  if [ ! -s "$data" ] || [ "$0" -nt "$data" ]; then
    echo "generating $data"
    generate "$households" >"$data"
  fi
  cp "$root/share/round66/s660102.fmt" .
  records=$(wc -l <"$data")
  cat "$data" >/dev/null  # warm the page cache
  rm -f copy.pst
  best cp "$data" copy.pst
  cp_secs=$secs cp_cpu=$cpu
  rm -f copy.pst
  best "$bin/flat1t2" "$data" w
  flat_secs=$secs flat_cpu=$cpu flat_peak=$peak_mb
  out_mb=$(cat w.0? | wc -c | awk '{ printf "%.0f", $1 / 1048576 }')
  rm -f w.0?
  best "$bin/hhwork1t2" "$data" h
  hh_secs=$secs hh_cpu=$cpu hh_peak=$peak_mb
  rm -f h.01
  for row in "cp $cp_secs $cp_cpu -" "flat1t2 $flat_secs $flat_cpu $flat_peak" \
    "hhwork1t2 $hh_secs $hh_cpu $hh_peak"; do
    read -r run s c peak <<<"$row"
    floor_row "$households" "$records" "$run" "$s" "$c" "$peak" "$cp_secs" "$cp_cpu"
  done
  echo "  (flat1t2 wrote ${out_mb} MB of work files)"
done
