# Shared by the benchmark scripts: source it, then call measure_run, best,
# lookup_share or floor_row.

# measure_run COMMAND...: runs COMMAND once (its standard input and output as the
# caller redirects them); sets secs (wall clock, 3 decimals) and peak_mb (peak
# resident memory, 1 decimal). Peak memory comes from GNU time when it is there,
# otherwise from /proc while the command runs. Returns the command's status.
measure_run() {
  local start end status=0 log
  log=$(mktemp)
  start=$(date +%s%N)
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M -o "$log" "$@" || status=$?
    end=$(date +%s%N)
    peak_mb=$(awk '{ v = $1 } END { printf "%.1f", v / 1024 }' "$log")
  else
    local pid hwm=0 now
    "$@" &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
      now=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
      [ -n "$now" ] && [ "$now" -gt "$hwm" ] && hwm=$now
      sleep 0.05
    done
    wait "$pid" || status=$?
    end=$(date +%s%N)
    peak_mb=$(awk -v k="$hwm" 'BEGIN { printf "%.1f", k / 1024 }')
  fi
  rm -f "$log"
  secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
  return $status
}

# best COMMAND...: runs COMMAND $repeat times (3 when unset) after a sync each, its
# standard output discarded; sets secs (wall clock, 3 decimals), cpu (user + system
# seconds) and peak_mb of the fastest run (cpu and peak_mb "-" without GNU time).
best() {
  local u y m start end t log
  secs="" cpu=- peak_mb=-
  log=$(mktemp)
  for _ in $(seq "${repeat:-3}"); do
    sync
    : >"$log"
    start=$(date +%s%N)
    if [ -x /usr/bin/time ]; then
      /usr/bin/time -f '%U %S %M' -o "$log" "$@" >/dev/null
    else
      "$@" >/dev/null
    fi
    end=$(date +%s%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
    if [ -z "$secs" ] || awk -v a="$t" -v b="$secs" 'BEGIN { exit !(a < b) }'; then
      secs=$t cpu=- peak_mb=-
      if read -r u y m <"$log"; then
        cpu=$(awk -v u="$u" -v y="$y" 'BEGIN { printf "%.2f", u + y }')
        peak_mb=$(awk -v k="$m" 'BEGIN { printf "%.1f", k / 1024 }')
      fi
    fi
  done
  rm -f "$log"
}

# lookup_share COMMAND...: the share of COMMAND's CPU samples spent searching lookup
# files in memory (code files, price files), as "12.3%"; "-" when perf is missing or
# not allowed on this machine.
lookup_share() {
  if ! command -v perf > /dev/null ||
     ! perf record -q -F 2000 -o perf.data "$@" > /dev/null 2>&1; then
    echo -
    return
  fi
  perf report -i perf.data --no-children --stdio --sort symbol 2>/dev/null |
    awk '/^ +[0-9.]+%/ { p = $1; sub(/%/, "", p); all += p
                         if ($0 ~ /code_find|LookupFile::find|LookupFile::search|compare_prefix/) look += p }
         END { if (all > 0) printf "%.1f%%", 100 * look / all; else print "-" }'
  rm -f perf.data perf.data.old
}

# floor_row HOUSEHOLDS RECORDS RUN SECS CPU PEAK FLOOR_SECS FLOOR_CPU: one row of the
# tables of the programs measured against cp (the I/O floor): wall and CPU seconds,
# CPU nanoseconds a record, peak MB and the ratios of wall and CPU time to the floor's.
floor_row() {
  awk -v h="$1" -v n="$2" -v r="$3" -v s="$4" -v c="$5" -v m="$6" -v k="$7" -v kc="$8" 'BEGIN {
    ratio = k > 0 ? sprintf("%.1f", s / k) : "-"
    cratio = kc > 0 ? sprintf("%.1f", c / kc) : "-"
    printf "%-10s %9d %-9s %8.2f %8.2f %10.0f %8s %7s %7s\n", h, n, r, s, c, c * 1e9 / n, m, ratio, cratio }'
}
