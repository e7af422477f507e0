# Tabulation: the demo DEF file over the demo work file through the whole chain.
# crossrun reads demo.def and demo.wrk, writes "acum", "baseinfo", the key files
# and "dtab2.bat" and runs it: keyorder sorts, crossroll rolls up every break
# level, crossprint prints the tables into demo.prn (and sdrdemo.prn).
# Sourced by tools/demo.sh (uses step, $BIN, $SHARE); runs in its own sub-folder,
# since the chain's intermediate files have fixed names.
missing=""
for program in crossrun crossroll crossprint; do
  [ -x "$BIN/$program" ] || missing="$missing $program"
done
if [ -n "$missing" ]; then
  echo "tabulate:$missing not built yet, tabulation step skipped"
else
  mkdir -p tabulate
  cd tabulate
  step cp "$SHARE/demo/demo.def" "$SHARE/demo/demo.wrk" .
  step crossrun demo.def demo.wrk demo.prn
  echo "tabulate: tables in $PWD/demo.prn, one line per table row in $PWD/sdrdemo.prn"
  echo "tabulate: first page of demo.prn:"
  awk 'BEGIN { RS = "\f" } NR == 1 { printf "%s", $0; exit }' demo.prn
  cd ..
fi
