#!/usr/bin/env bash
# vet10 (the schedule-10 edit, rules 1 to 365) against cat on sample rounds made by
# samplegen (see bench/README.md).
#   bench/bench_vet10.sh BIN_DIR
# Environment: VET10_BENCH_SIZES (households, default "10000 100000"), BENCH_DIR
# (where the data is kept, default build/bench).
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
work=${BENCH_DIR:-$root/build/bench}/vet10
sizes=${VET10_BENCH_SIZES:-10000 100000}
export LC_ALL=C
for p in vet10 samplegen; do
  if [ ! -x "$bin/$p" ]; then
    echo "bench_vet10: $p not built yet, skipped"
    exit 0
  fi
done
mkdir -p "$work"
cd "$work"
cp "$root/share/round66/s66100.fmt" "$root/share/round66/nic2004" "$root/share/round66/nco2004" .

printf '%-7s %10s %10s %8s %8s %8s %12s %8s %8s %8s\n' run households records MB seconds "cpu s" \
  "records/s" "vs cat" "peak MB" lookups
for households in $sizes; do
  dir=round-$households
  if [ ! -s "$dir/s10.txt" ]; then
    mkdir -p "$dir"
    "$bin/samplegen" --out "$dir" --seed 66 --households "$households" --errors 5 > /dev/null
  fi
  for run in first re-run; do
    if [ $run = first ]; then
      data=d$households.txt
      cp "$dir/s10.txt" "$data"
    else
      # The operator's second run, over the corrected file sorted again: created
      # records stand last in their level, so a lower item breaks the order.
      data=r$households.txt
      awk '{ print substr($0, 4, 5) substr($0, 31, 11) substr($0, 45, 1) "\t" $0 }' \
        "d$households.a" | sort -s -t "$(printf '\t')" -k1,1 | cut -f2- > "$data"
    fi
    records=$(wc -l < "$data")
    mb=$(awk -v b="$(stat -c %s "$data")" 'BEGIN { printf "%.1f", b / 1048576 }')
    cat "$data" > /dev/null  # warm the page cache
    best sh -c "cat '$data' > /dev/null"
    cat_secs=$secs
    best "$bin/vet10" "$data"
    grep -aq 'Total No. of SSU processed  = *'"$households"'$' "${data%%.*}.p" ||
      { echo "bench_vet10: the summary of $data does not count $households SSUs"; exit 1; }
    share=-
    [ "$households" = "${sizes%% *}" ] && share=$(lookup_share "$bin/vet10" "$data")
    awk -v run="$run" -v h="$households" -v r="$records" -v mb="$mb" -v s="$secs" -v u="$cpu" \
        -v c="$cat_secs" -v p="$peak_mb" -v l="$share" 'BEGIN {
      rate = 0; ratio = 0
      if (s > 0) rate = r / s
      if (c > 0) ratio = s / c
      printf "%-7s %10d %10d %8s %8.2f %8s %12.0f %8.1f %8s %8s\n", run, h, r, mb, s, u,
             rate, ratio, p, l }'
  done
  rm -f "d$households".* "r$households".* TEMP
done
