#!/usr/bin/env bash
# keyorder against GNU sort on accumulation-like records (see bench/README.md).
#   bench/bench_keyorder.sh BIN_DIR
# Environment: KEYORDER_BENCH_MB (size of the data, default 520), KEYORDER_BENCH_REPEAT
# (runs of each command, best time kept, default 3), BENCH_DIR (where the data is
# kept, default build/bench).
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.sh"
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BENCH_DIR:-$root/build/bench}/keyorder
mb=${KEYORDER_BENCH_MB:-520}
export LC_ALL=C
mkdir -p "$work"
cd "$work"

# 3 break variables of lengths 2, 3, 4 (break length 9), 10 cells per line.
record_length=$((9 + 3 + 32 * 10 + 1))
data=acc-$mb.dat
if [ ! -s "$data" ]; then
  echo "generating $data ($mb MB) with accgen"
  "$bin/accgen" 66 "$mb" > "$data.tmp" && mv "$data.tmp" "$data"
fi
bytes=$(stat -c %s "$data")
records=$((bytes / record_length))
echo "data: $work/$data, $bytes bytes, $records records of $record_length bytes"

# The final sort ("sortkey": the whole break key and line number) and the roll-up
# sort over break variable 0 ("sortkey0": the other variables, variable 0, line).
echo '1(12)' > sortkey
echo '3(7) 1(2) 10(3)' > sortkey0
sort_final=(-k1.1,1.12)
sort_rollup=(-k1.3,1.9 -k1.1,1.2 -k1.10,1.12)

# measure LABEL INPUT COMMAND... : runs COMMAND with standard input from INPUT $repeat times, each after
# a sync so that no earlier run's writing is still pending; keeps the best time and
# the largest peak memory.
repeat=${KEYORDER_BENCH_REPEAT:-3}
measure() {
  local label=$1 input=$2 best="" top=0 i
  shift 2
  for ((i = 0; i < repeat; i++)); do
    sync
    once "$@" < "$input"
    best=$(awk -v a="$secs" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
    top=$(awk -v a="$peak_mb" -v b="$top" 'BEGIN { print (a > b) ? a : b }')
  done
  results+=("$label|$best|$top")
}

once() { measure_run "$@"; }

results=()
cat "$data" > /dev/null  # warm the page cache so every run reads from memory
measure "cat > /dev/null" /dev/null cat "$data" > /dev/null
measure "sort, final key" /dev/null sort -s "${sort_final[@]}" -o sort-final.out "$data"
measure "keyorder, final key" sortkey "$bin/keyorder" -r$(printf %05d $record_length) -okey-final.out "$data"
cmp sort-final.out key-final.out
measure "keyorder -m64, final key" sortkey "$bin/keyorder" -r$(printf %05d $record_length) -m64 -okey-small.out "$data"
cmp sort-final.out key-small.out
rm -f key-final.out key-small.out sort-final.out
measure "sort, roll-up keys" /dev/null sort -s "${sort_rollup[@]}" -o sort-rollup.out "$data"
measure "keyorder, roll-up keys" sortkey0 "$bin/keyorder" -r$(printf %05d $record_length) -okey-rollup.out "$data"
cmp sort-rollup.out key-rollup.out
rm -f sort-rollup.out key-rollup.out
echo "outputs: keyorder's equal GNU sort -s's for every key set"

# The table; each keyorder line's ratio is to the GNU sort line with the same keys.
printf '%-28s %9s %9s %9s %9s\n' "run" "seconds" "MB/s" "peak MB" "vs sort"
sort_secs=""
for row in "${results[@]}"; do
  IFS='|' read -r label secs peak <<<"$row"
  case $label in sort*) sort_secs=$secs ;; esac
  ratio="-"
  case $label in keyorder*) ratio=$(awk -v a="$secs" -v b="$sort_secs" 'BEGIN { printf "%.2f", a / b }') ;; esac
  awk -v l="$label" -v s="$secs" -v p="$peak" -v r="$ratio" -v b="$bytes" \
    'BEGIN { printf "%-28s %9.2f %9.0f %9s %9s\n", l, s, (s > 0 ? b / 1048576 / s : 0), p, r }'
done
