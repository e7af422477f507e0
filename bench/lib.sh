# Shared by the benchmark scripts: source it, then call measure_run.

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
