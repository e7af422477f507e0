#!/usr/bin/env bash
# vet1t1 and vet1t2 (the schedule-1.0 edits) against the I/O floor (cp of the
# input in the same folder) on rounds of a small generator below: per household a
# level-1, 2 and 3 record, four members, 24 food items, 3 fuel items, 2 clothing
# items, 6 items of level 8 and 2 durable goods (41 records), with a few planted
# errors (a bad date, an industry code known only by its prefix, a missing
# sub-total).
#   bench/bench_vet1.sh BIN_DIR
# Environment: VET1_BENCH_SIZES (households, default "10000 100000"), BENCH_DIR.
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BENCH_DIR:-$root/build/bench}/vet1
sizes=${VET1_BENCH_SIZES:-10000 100000}
export LC_ALL=C
source "$root/bench/lib.sh"
for p in vet1t1 vet1t2; do
  if [ ! -x "$bin/$p" ]; then
    echo "bench_vet1: $p not built yet, skipped"
    exit 0
  fi
done
mkdir -p "$work"
cd "$work"
cp "$root/share/round66/s660101.fmt" "$root/share/round66/s660102.fmt" \
  "$root/share/round66/nic04010" "$root/share/round66/nco04010" .
printf '101p0000100000300\n102p0000150000400\n' > price66.val

# generate HOUSEHOLDS SCHEDULE: the round on standard output, sorted.
generate() {
  awk -v n="$1" -v sch="$2" 'function rec(lv, item, body,   head) {
      head = sprintf("000%05d%s1%d09114141110901 %d%d%02d%02d%05d", int(h / 100), sch,
                     1 + h % 2, 1, 1, h % 100, lv, item)
      printf "%-126s\n", head body }
    function amt(w, v) { return sprintf("%0" w "d", v) }
    BEGIN {
      for (h = 1; h <= n; h++) {
        rec(1, 0, "01" "11 " (h % 97 == 0 ? "151309" : "150209") "200209")
        rec(2, 0, "04" (h % 13 == 0 ? "01119" : "01111") "111" "1" "1" "1" "1" "1" amt(8, 100))
        rec(3, 0, "03" "1111" "    " "1")
        for (m = 1; m <= 4; m++)
          rec(4, m, (m == 1 ? "1" : "2") (m % 2 + 1) sprintf("%3d", 20 + 9 * m) "2" "07" "00" "3")
        split("101 102 105 110 129 140 141 159 160 169 170 179 190 199 210 211 249 250 269 280 289 290 309 359", it, " ")
        for (k = 1; k <= 24; k++) {
          if (h % 17 == 0 && it[k] == 129) continue
          q = (it[k] % 10 == 9) ? 0 : 1000 * (1 + k % 5); v = (it[k] % 10 == 9) ? 0 : 10 * k
          rec(5, it[k], amt(9, 0) amt(8, 0) amt(9, q) amt(8, v) "1")
        }
        for (k = 0; k < 3; k++) rec(6, 360 + k, amt(9, 0) amt(8, 0) amt(9, 500) amt(8, 40) "1")
        rec(7, 400, amt(9, 1) amt(8, 365) amt(9, 0) amt(8, 0) "1")
        rec(7, 409, amt(9, 1) amt(8, 365) amt(9, 0) amt(8, 0))
        for (k = 0; k < 5; k++) rec(8, 420 + k, amt(8, 25))
        rec(8, 429, amt(8, 125))
        rec(9, 560, "1" "001" "1" amt(8, 1000) amt(8, 0) amt(8, 0) amt(8, 1000) "001" " " amt(8, 1000) amt(8, 0) "   " amt(8, 0) amt(8, 1000))
        rec(9, 569, "1" "001" " " amt(8, 1000) amt(8, 0) amt(8, 0) amt(8, 1000) "001" " " amt(8, 1000) amt(8, 0) "   " amt(8, 0) amt(8, 1000))
      } }'
}

printf '%-7s %-7s %10s %10s %8s %8s %10s %8s %8s\n' program run households records MB \
  seconds "ns/record" "vs cp" "peak MB"
for households in $sizes; do
  for t in 1 2; do
    program=vet1t$t
    data=d$t$households.txt  # the base name (8 characters at most) stays apart
    [ -s "$data" ] || generate "$households" "660${t}0" > "$data"
    for run in first re-run; do
      input=$data
      if [ $run = re-run ]; then input=r$t$households.txt; cp "${data%%.*}.a" "$input"; fi
      records=$(wc -l < "$input")
      mb=$(awk -v b="$(stat -c %s "$input")" 'BEGIN { printf "%.1f", b / 1048576 }')
      cat "$input" > /dev/null
      measure_run cp "$input" copy.txt
      cp_secs=$secs
      measure_run "$bin/$program" "$input" > /dev/null
      awk -v p="$program" -v run="$run" -v h="$households" -v r="$records" -v mb="$mb" \
          -v s="$secs" -v c="$cp_secs" -v pk="$peak_mb" 'BEGIN {
        printf "%-7s %-7s %10d %10d %8s %8.2f %10.0f %8.1f %8s\n", p, run, h, r, mb, s,
               (r > 0 ? 1e9 * s / r : 0), (c > 0 ? s / c : 0), pk }'
    done
  done
  rm -f copy.txt r?"$households".* TEMP
done
