#!/usr/bin/env bash
# The whole round (share/round66/round66.bat, schedules 0.0, 10 and 1.0) on a round
# made by samplegen, one step of the batch at a time, with the wall clock, CPU time
# and peak memory of every step and of every stage (see bench/README.md).
#   bench/bench_round.sh BIN_DIR [HOUSEHOLDS]
# HOUSEHOLDS defaults to 100000 (ROUND_BENCH_HOUSEHOLDS also sets it). The round is
# made in ROUND_BENCH_DIR (default /tmp/bench_round.$USER): the generated files are
# about 26 KB a household and with all that the round writes about 200 KB (20 GB at
# 100000); when that folder's file system has not room for it, the run falls back to
# 10000 households and says so. ROUND_BENCH_KEEP=1 leaves the files there afterwards.
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
share=$root/share/round66
households=${2:-${ROUND_BENCH_HOUSEHOLDS:-100000}}
work=${ROUND_BENCH_DIR:-/tmp/bench_round.${USER:-$(id -un)}}
export LC_ALL=C
for p in runbatch samplegen vet10 vet1t2 crossrun; do
  if [ ! -x "$bin/$p" ]; then
    echo "bench_round: $p not built yet, skipped"
    exit 0
  fi
done
if [ ! -x /usr/bin/time ]; then
  echo "bench_round: needs GNU time (/usr/bin/time), skipped"
  exit 0
fi
export PATH="$bin:$PATH"

# Room: the generated files and everything the round writes, about 200 KB a
# household, with a quarter more to spare.
rm -rf "$work"
mkdir -p "$work"
free_kb=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
need_kb=$((households * 200 * 5 / 4))
if [ "$free_kb" -lt "$need_kb" ] && [ "$households" -gt 10000 ]; then
  echo "bench_round: $((free_kb / 1024)) MB free in $work, $households households need" \
    "about $((need_kb / 1024)) MB: falling back to 10000 households"
  households=10000
fi
cd "$work"
if [ "${ROUND_BENCH_KEEP:-0}" != 1 ]; then
  trap 'cd / && rm -rf "$work"' EXIT
fi

echo "bench_round: $households households in $work ($(date -u '+%Y-%m-%d %H:%M UTC'))"
echo "load:$(uptime | sed 's/.*load average/ load average/')"

# timed LOG COMMAND...: runs COMMAND under GNU time; leaves "wall user sys maxrss_kb"
# in LOG. Returns the command's status.
timed() {
  local log=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$log" "$@"
}

if ! timed gen.time samplegen --out . --seed 66 --households "$households" --errors 5 \
  > gen.out 2>&1; then
  cat gen.out
  echo "bench_round: samplegen failed"
  exit 1
fi
read -r gw gu gs gm < gen.time
echo "samplegen: $gw s wall, $(awk -v u="$gu" -v s="$gs" 'BEGIN { printf "%.2f", u + s }') s cpu," \
  "$(du -sm . | cut -f1) MB written"

# The shipped files, as the demo copies them next to the sample round.
cp "$share"/round66.bat "$share"/*.fmt "$share"/nic2004 "$share"/nco2004 \
  "$share"/nic04010 "$share"/nco04010 "$share"/centre66.txt "$share"/*.def "$share"/*.key \
  "$share"/*.ans .

# Every command line of the batch becomes a one-line batch of its own, run by
# runbatch under GNU time; the "echo ====" lines name the stages.
stage="(before the first stage)"
: > steps.tsv
n=0
while IFS= read -r line || [ -n "$line" ]; do
  line=${line%$'\r'}
  trimmed=$(printf '%s' "$line" | sed 's/^[[:space:]]*//')
  lower=$(printf '%s' "$trimmed" | tr 'A-Z' 'a-z')
  case "$lower" in
    "") continue ;;
    "echo ===="*)
      stage=$(printf '%s' "$trimmed" | sed 's/^[^=]*==== *//')
      continue ;;
    rem | "rem "* | rem$'\t'* | echo | "echo "* | echo.* | @echo*) continue ;;
  esac
  n=$((n + 1))
  printf '%s\r\n' "$trimmed" > step.bat
  if ! timed step.time runbatch step.bat > step.out 2>&1; then
    cat step.out
    echo "bench_round: step $n ($trimmed) failed"
    exit 1
  fi
  read -r w u s m < step.time
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$n" "$stage" "$trimmed" "$w" "$u" "$s" "$m" >> steps.tsv
done < round66.bat

# The tables (markdown, as bench/README.md keeps them).
awk -F '\t' -v hh="$households" '
  function mb(k) { return sprintf("%.1f", k / 1024) }
  {
    cpu = $5 + $6
    if (!($2 in swall)) order[++stages] = $2
    swall[$2] += $4; scpu[$2] += cpu; nsteps[$2]++
    if ($7 > speak[$2]) speak[$2] = $7
    twall += $4; tcpu += cpu
    if ($7 > tpeak) tpeak = $7
    if ($4 > bestw) { bestw = $4; beststep = $3; beststage = $2 }
    row[NR] = sprintf("| %d | %s | `%s` | %.2f | %.2f | %s |", $1, $2, $3, $4, cpu, mb($7))
  }
  END {
    printf "\nSteps (%d households):\n\n", hh
    print "| # | stage | step | wall s | cpu s | peak MB |"
    print "|---|---|---|---|---|---|"
    for (i = 1; i <= NR; i++) print row[i]
    printf "\nStages:\n\n"
    print "| stage | steps | wall s | cpu s | peak MB | share of wall |"
    print "|---|---|---|---|---|---|"
    for (i = 1; i <= stages; i++) {
      s = order[i]
      printf "| %s | %d | %.2f | %.2f | %s | %.0f %% |\n", s, nsteps[s], swall[s], scpu[s],
        mb(speak[s]), (twall > 0 ? 100 * swall[s] / twall : 0)
      if (swall[s] > topw) { topw = swall[s]; top = s }
    }
    printf "| **total** | %d | %.2f | %.2f | %s | 100 %% |\n", NR, twall, tcpu, mb(tpeak)
    printf "\nDominant stage: %s (%.2f s of %.2f s wall, %.0f %%)\n", top, topw, twall,
      (twall > 0 ? 100 * topw / twall : 0)
    printf "Dominant step: `%s` in %s (%.2f s wall, %.0f %%)\n", beststep, beststage, bestw,
      (twall > 0 ? 100 * bestw / twall : 0)
  }' steps.tsv
echo "files of the round: $(du -sm . | cut -f1) MB in $work"
echo "load at the end:$(uptime | sed 's/.*load average/ load average/')"
