# Sample frame and multipliers on the sample round: the directory is cleaned, its
# coverage checked against the schedule-10 data, the FSUs that yielded households
# counted per stratum, stratum sizes posted, multipliers computed and posted into
# the data records. Sourced by tools/demo.sh (uses step, $BIN, $SHARE); runs in its
# own sub-folder, since covermatch writes "errprn" and "dirupd" there.
sample="$SHARE/sample"
if [ ! -f "$sample/dir66.txt" ] || [ ! -f "$sample/s10.txt" ] || [ ! -f "$sample/est66.txt" ]; then
  echo "frame: no sample round in $sample (dir66.txt, s10.txt, est66.txt), frame step skipped"
else
  mkdir -p frame
  cd frame
  step cp "$sample/dir66.txt" "$sample/est66.txt" "$sample/s10.txt" "$SHARE/smlt66.fmt" \
    "$SHARE/centre66.txt" .
  step dirtidy dir66.txt dir66.tdy
  step covermatch s10.txt dir66.tdy
  echo "frame: coverage listing in $PWD/s10.p, records in error in $PWD/s10.e; the summary:"
  sed -n '/^Summary of Coverage/,/^No. of Dir/p' s10.p
  step samplecount dir66.tdy
  # popsize-r posts the rural strata, popsize-u the urban ones: the sample-count file
  # is split by sector (column 15: 1 rural, 2 urban) and joined again afterwards
  # (the rural FSUs come first in FSU order).
  echo "> awk 'substr(\$0, 15, 1) == \"1\"' dir66.tdy.ns > rural.ns"
  awk 'substr($0, 15, 1) == "1"' dir66.tdy.ns >rural.ns
  echo "> awk 'substr(\$0, 15, 1) == \"2\"' dir66.tdy.ns > urban.ns"
  awk 'substr($0, 15, 1) == "2"' dir66.tdy.ns >urban.ns
  step popsize-r rural.ns est66.txt
  step popsize-u urban.ns est66.txt
  echo "> cat rural.ns.siz urban.ns.siz > dir66.ns.siz"
  cat rural.ns.siz urban.ns.siz >dir66.ns.siz
  step weigh10 dir66.ns.siz
  step weighpost s10.txt dir66.ns.siz.mlt 10
  # A second posting behind the first (here from the same multiplier file).
  step weighpost-b s10.txt.pst dir66.ns.siz.mlt 10
  echo "frame: multipliers in $PWD/dir66.ns.siz.mlt, posted data in $PWD/s10.txt.pst" \
    "($(wc -l <s10.txt.pst) records) and $PWD/s10.txt.pst.pst"
  cd ..
fi
