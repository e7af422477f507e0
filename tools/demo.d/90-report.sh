# The round report: what each stage of round66.bat made of the sample round, read
# from the files in the folder "round". Sourced by tools/demo.sh (uses $SCRATCH).
cd round
households() { awk 'substr($0, 35, 2) == "01" && substr($0, 37, 5) + 0 == 0' "$1" | wc -l; }
# Rules that listed at least one record, and the records listed as edited.
rules_fired() {
  awk '/^RULE No/ { split($0, r, /: */); n = split(r[2], rules, " ") }
       /^FREQ. OF RECORDS/ { split($0, f, /: */); split(f[2], v, " ")
                             for (i = 1; i <= n; i++) if (v[i] > 0) fired++ }
       END { print fired + 0 }' "$1"
}
edited() { grep -a -c 'EDITED$' "$1"; }
coverage() {
  printf '%s matched, %s not matched' \
    "$(sed -n 's/^No. of FSUs matched in this run *: *//p' "$1")" \
    "$(sed -n 's/^No. of FSUs with Coverage Mismatch *: *//p' "$1")"
}
echo
echo "==== Round report (files in $PWD)"
printf '%-22s %10s %10s\n' "data" "households" "records"
for f in s0.txt s10.txt s1t1.txt s1t2.txt; do
  printf '%-22s %10s %10s\n' "$f" "$(households "$f")" "$(wc -l <"$f")"
done
echo
echo "Edit (listings *.p, corrected data *.a):"
for p in s10.p s1t1.p s1t2.p; do
  echo "  $p: $(edited "$p") records edited under $(rules_fired "$p") rules"
done
echo "  s10b.p (vet10 over its own corrected data): $(edited s10b.p) records edited"
echo "  imputation: $(edited s1t1.h01) records in s1t1.h01, $(edited s1t2.h01) in s1t2.h01"
echo
echo "Coverage (listings c10.p, c1t1.p, c1t2.p):"
echo "  schedule 10:  $(coverage c10.p)"
echo "  type 1:       $(coverage c1t1.p)"
echo "  type 2:       $(coverage c1t2.p)"
echo
echo "Multipliers: $(wc -l <m10.siz.mlt) FSUs in m10.siz.mlt, $(wc -l <m1.siz.mlt) in m1.siz.mlt;" \
  "posted into $(wc -l <s10.a.pst.pst) schedule-10 records (s10.a.pst.pst)," \
  "$(wc -l <s1t1.a.pst) type-1 (s1t1.a.pst) and $(wc -l <s1t2.a.pst) type-2 (s1t2.a.pst)"
echo
echo "Work files:"
for f in w10.01 w10.02 w10.03 w1t1.01 w1t2.01 w1t2.02 w1t2.03 hh2.01; do
  printf '  %-8s %8s records\n' "$f" "$(wc -l <"$f")"
done
echo
echo "MPCE decile limits by sector and state (fr_mpce, first lines; 100 x rupees):"
head -4 fr_mpce | cut -c1-100
echo
echo "Persons by state, sector and sex (persons.prn, first table):"
awk 'BEGIN { RS = "\f" } NR == 1 { printf "%s", $0; exit }' persons.prn | head -22
echo
echo "Their relative standard errors in per cent (persons.rse, first table):"
awk 'BEGIN { RS = "\f" } NR == 1 { printf "%s", $0; exit }' persons.rse | head -22
echo
echo "Also: MPCE by sector and state in mpce.prn," \
  "decile limits of the rural states in deciles.prn, every table as CSV beside it (*.csv)."
cd ..
