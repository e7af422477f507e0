#!/usr/bin/env bash
# The roll-up (spread2) and the table printer (crossprint) against cat on
# accumulation-like records (see bench/README.md).
#   bench/bench_tables.sh BIN_DIR
# Environment: TABLES_BENCH_MB (size of the data, default 200), BENCH_DIR (where the
# data is kept, default build/bench).
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.sh"
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BENCH_DIR:-$root/build/bench}/tables
mb=${TABLES_BENCH_MB:-200}
export LC_ALL=C
for program in spread2 crossprint accgen; do
  if [ ! -x "$bin/$program" ]; then
    echo "bench_tables: $program not built yet, skipped"
    exit 0
  fi
done
mkdir -p "$work"
cd "$work"

measure() { measure_run "$@"; }

# 3 break variables of lengths 2, 3, 4, 10 cells: one line a group.
data=acc-$mb.dat
if [ ! -s "$data" ]; then
  echo "generating $data ($mb MB) with accgen"
  "$bin/accgen" 66 "$mb" > "$data.tmp" && mv "$data.tmp" "$data"
fi
bytes=$(stat -c %s "$data")

# The printer's "baseinfo" and DEF file: one vector V of 10 cells, two "Z" lines.
{ printf '%5d%5d%5d%5d\n' 3 0 1 0; printf '%-10s%-10s%-10s\n' A B C; printf '%5d%5d%5d\n' 2 3 4
  printf '%-10s\n' V; printf '%5d\n' 100 10 1 2; } > baseinfo
{ echo '#BXP 1'; echo 'V=V*2/V01 9'
  echo '#LAYOUT 1'
  echo ' @A__ #B__ #C___ #V01_________ #V02_________ #V03_________ #V04_________ #V05_________ Z'
  echo '                 #V06_________ #V07_________ #V08_________ #V09_________ #V10_________ Z'
  echo '#DESCRIPTION 1'; for s in $(seq -w 1 36); do echo "A $s State $s"; done; } > bench.def

cat "$data" > /dev/null  # warm the page cache
measure cat "$data" > /dev/null
rows=("cat $secs $peak_mb")
measure "$bin/spread2" "$data" rolled.dat 2 0010010323 020304
rows+=("spread2 $secs $peak_mb")
measure "$bin/crossprint" bench.def "$data" bench.prn 001001032
rows+=("crossprint $secs $peak_mb")
[ -s bench.prn ] || { echo "bench_tables: no tables printed"; exit 1; }

echo "data: $work/$data, $bytes bytes, $((bytes / 333)) groups of one 333-byte line"
printf '%-12s %8s %8s %9s %8s\n' run seconds MB/s "peak MB" "vs cat"
cat_secs=${rows[0]#cat }
cat_secs=${cat_secs%% *}
for row in "${rows[@]}"; do
  read -r name secs peak <<<"$row"
  awk -v n="$name" -v s="$secs" -v p="$peak" -v b="$bytes" -v c="$cat_secs" 'BEGIN {
    printf "%-12s %8.2f %8.0f %9s %8s\n", n, s, (s > 0 ? b / 1048576 / s : 0), p,
           (n == "cat" ? "-" : sprintf("%.1f", (c > 0 ? s / c : 0))) }'
done
