# The edit cycle on the sample round: vet0 creates and checks the schedule-0.0
# records, vet10 scrutinises and corrects the schedule-10 data. Each writes the
# corrected data (".a") and the listing (".p"). Sourced by tools/demo.sh (uses step,
# $BIN, $SHARE); runs in its own sub-folder, since the edit programs write "TEMP"
# and "errprn" there.
sample="$SHARE/sample"
if [ ! -f "$sample/s0.txt" ] || [ ! -f "$sample/s10.txt" ]; then
  echo "edit: no sample round in $sample (s0.txt, s10.txt), edit step skipped"
else
  mkdir -p edit
  cd edit
  step cp "$sample/s0.txt" "$sample/s10.txt" "$SHARE/s66000.fmt" "$SHARE/s66100.fmt" \
    "$SHARE/nic2004" "$SHARE/nco2004" .
  step vet0 s0.txt
  echo "edit: $(wc -l <s0.txt) schedule-0.0 records in, $(wc -l <s0.a) out (s0.a); listing in $PWD/s0.p"
  step vet10 s10.txt
  echo "edit: corrected schedule-10 data in $PWD/s10.a, listing in $PWD/s10.p; its totals:"
  grep -a -E '^Total No\.' s10.p
  cd ..
fi
