#!/usr/bin/env bash
# vet10 (the schedule-10 edit, rules 1 to 365) against cat on sample rounds made by
# samplegen (see bench/README.md).
#   bench/bench_vet10.sh BIN_DIR
# Environment: VET10_BENCH_SIZES (households, default "10000 100000"), BENCH_DIR
# (where the data is kept, default build/bench).
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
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

# measure COMMAND...: best wall clock of three runs (the machine is shared) in secs,
# user + system time of the best run in cpu, peak resident memory in peak_mb.
measure() {
  local i start end t
  secs=
  for i in 1 2 3; do
    start=$(date +%s.%N)
    if [ -x /usr/bin/time ]; then
      /usr/bin/time -v -o time.log "$@" > /dev/null
    else
      "$@" > /dev/null
    fi
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    if [ -z "$secs" ] || awk -v t="$t" -v s="$secs" 'BEGIN { exit !(t < s) }'; then
      secs=$t
      cpu=- peak_mb=-
      if [ -f time.log ]; then
        cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' time.log)
        peak_mb=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' time.log)
      fi
    fi
  done
}

# lookup_share DATA: the share of vet10's CPU samples spent searching the code files
# (perf, when the machine has it and allows it; "-" otherwise).
lookup_share() {
  if ! command -v perf > /dev/null ||
     ! perf record -q -F 2000 -o perf.data "$bin/vet10" "$1" > /dev/null 2>&1; then
    echo -
    return
  fi
  perf report -i perf.data --no-children --stdio --sort symbol 2>/dev/null |
    awk '/^ +[0-9.]+%/ { p = $1; sub(/%/, "", p); all += p
                         if ($0 ~ /code_find|LookupFile::find|compare_prefix/) look += p }
         END { if (all > 0) printf "%.1f%%", 100 * look / all; else print "-" }'
  rm -f perf.data perf.data.old
}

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
    measure sh -c "cat '$data' > /dev/null"
    cat_secs=$secs
    measure "$bin/vet10" "$data"
    grep -aq 'Total No. of SSU processed  = *'"$households"'$' "${data%%.*}.p" ||
      { echo "bench_vet10: the summary of $data does not count $households SSUs"; exit 1; }
    share=-
    [ "$households" = "${sizes%% *}" ] && share=$(lookup_share "$data")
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
