#!/usr/bin/env bash
# The price chain of schedule 1.0 type 2 against the I/O floor (cp of the input in
# the same run): pricetrim1t2, keyorder, pricemean1t2 and fillgap1t2 on generated
# rounds (see bench/README.md).
#   bench/bench_prices.sh BIN_DIR
# Environment: PRICES_BENCH_SIZES (households, default "10000 100000"),
# PRICES_BENCH_GAPS (per cent of item records without a value, and as many without
# a quantity; default 2), BENCH_DIR (where the data is kept, default build/bench).
#
# The round is generated here (awk, fixed seed): per household the level-01 to 03
# records, 1 to 5 members, about 30 level-05 and 6 level-06 item records, some
# without a value and as many without a quantity (PRICES_BENCH_GAPS). price66.val holds a range for
# every item code 100-399 (about 3 % of the unit prices fall outside).
# The look-up column is the share of the run's CPU samples spent searching the price
# files in memory (perf, when the machine has it and allows it; "-" otherwise).
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
work=${BENCH_DIR:-$root/build/bench}/prices
sizes=${PRICES_BENCH_SIZES:-10000 100000}
gaps=${PRICES_BENCH_GAPS:-2}
export LC_ALL=C
for p in pricetrim1t2 pricemean1t2 fillgap1t2 keyorder; do
  if [ ! -x "$bin/$p" ]; then
    echo "bench_prices: $p not built yet, skipped"
    exit 0
  fi
done
mkdir -p "$work"
cd "$work"
cp "$root/share/round66/s660102.fmt" .

generate() {  # households output
  awk -v n="$1" -v gaps="$gaps" 'BEGIN {
    seed = 66
    for (h = 0; h < n; ++h) {
      fsu = sprintf("%05d", 10000 + int(h / 8)); hh = sprintf("%02d", h % 8 + 1)
      sector = h % 3 == 0 ? "2" : "1"; sr = sprintf("%03d", 10 + h % 40)
      id = "001" fsu "66020" "1" sector sr "01011110001 11" hh
      printf "%s01%05d%-85s\n", id, 0, "01 1"
      printf "%s02%05d%-85s\n", id, 0, "04"
      printf "%s03%05d%-85s\n", id, 0, "03"
      members = 1 + h % 5
      for (m = 1; m <= members; ++m) printf "%s04%05d%-85s\n", id, m, "1 035"
      for (level = 5; level <= 6; ++level) {
        item = level == 5 ? 100 : 360
        last = level == 5 ? 355 : 399
        while (1) {
          seed = (seed * 1103515245 + 12345) % 2147483648
          item += 1 + int(seed / 65536) % (level == 5 ? 16 : 12)
          if (item > last) break
          q = 1 + int(seed / 256) % 5000
          v = 1 + int(seed / 1024) % 900
          r = int(seed / 16) % 100
          qt = r < gaps ? "" : q; vt = r >= gaps && r < 2 * gaps ? "" : v
          printf "%s%02d%05d%9s%8s%9s%8s%-51s\n", id, level, item, "", "", qt, vt, ""
        }
      }
    }
  }' > "$2"
}

ranges() {  # price66.val: wide enough for most unit prices
  awk 'BEGIN { for (i = 100; i <= 399; ++i) printf "%03dp%10d%10d %10d%10d\n", i, 2, 90000000, 2, 90000000 }'
}

printf '%-12s %10s %10s %8s %8s %8s %10s %8s %8s\n' program households records MB seconds \
  "vs cp" "look-ups" "peak MB" ""
for households in $sizes; do
  data=t$households-$gaps.txt
  base=${data%%.*}
  base=${base:0:8}  # output names: up to the first ".", at most 8 characters
  [ -s "$data" ] || generate "$households" "$data"
  records=$(wc -l < "$data")
  mb=$(awk -v b="$(stat -c %s "$data")" 'BEGIN { printf "%.1f", b / 1048576 }')
  cat "$data" > /dev/null  # warm the page cache
  best cp "$data" floor.copy
  cp_secs=$secs
  rm -f floor.copy

  row() {  # program seconds lookup-seconds peak
    awk -v p="$1" -v h="$households" -v r="$records" -v mb="$mb" -v s="$2" -v c="$cp_secs" \
        -v l="$3" -v m="$4" 'BEGIN {
      ratio = c > 0 ? s / c : 0
      printf "%-12s %10d %10d %8s %8.2f %8.1f %10s %8s\n", p, h, r, mb, s, ratio, l, m }'
  }

  ranges > price66.val
  best "$bin/pricetrim1t2" "$data"
  row pricetrim1t2 "$secs" "$(lookup_share "$bin/pricetrim1t2" "$data")" "$peak_mb"

  pri=$base.pri
  echo '1(7)' > key.txt
  best sh -c "'$bin/keyorder' -r00025 -osorted.pri '$pri' < key.txt"
  row keyorder "$secs" - "$peak_mb"
  best "$bin/pricemean1t2" sorted.pri
  row pricemean1t2 "$secs" - "$peak_mb"

  best "$bin/fillgap1t2" "$data"
  grep -aq "SSU processed            = *$households\$" "$base.h01" ||
    { echo "bench_prices: the summary of $data does not count $households SSUs"; exit 1; }
  row fillgap1t2 "$secs" "$(lookup_share "$bin/fillgap1t2" "$data")" "$peak_mb"
  rm -f "$base".{pri,imp,h01,bad} sorted.pri TEMP errprn time.log key.txt
done
