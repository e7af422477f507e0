# The whole round: share/round66/round66.bat, run by the suite's batch runner in
# the folder "round" of the demo, over the sample round and the shipped files.
# Every step of the batch says what it does ("====" lines) and the batch stops at
# the first step that fails. Sourced by tools/demo.sh (uses step, $BIN, $SHARE).
mkdir -p round
cd round
step cp "$SHARE"/sample/dir66.txt "$SHARE"/sample/dir661.txt "$SHARE"/sample/est66.txt \
  "$SHARE"/sample/est661.txt "$SHARE"/sample/twn2001cls.txt "$SHARE"/sample/price66.val \
  "$SHARE"/sample/s0.txt "$SHARE"/sample/s10.txt "$SHARE"/sample/s1t1.txt \
  "$SHARE"/sample/s1t2.txt .
step cp "$SHARE"/round66.bat "$SHARE"/*.fmt "$SHARE"/nic2004 "$SHARE"/nco2004 \
  "$SHARE"/nic04010 "$SHARE"/nco04010 "$SHARE"/centre66.txt "$SHARE"/*.def "$SHARE"/*.key \
  "$SHARE"/*.ans .
step runbatch round66.bat
cd ..
