@echo off
rem round66.bat: one round of the survey, from the raw files to printed tables and
rem relative standard errors, for schedules 0.0, 10 and 1.0 (types 1 and 2).
rem
rem Run it with "runbatch round66.bat" in a folder holding the round's files
rem (dir66.txt, dir661.txt, est66.txt, est661.txt, twn2001cls.txt, price66.val,
rem s0.txt, s10.txt, s1t1.txt, s1t2.txt) and the files shipped in share/round66
rem (format files, code files, centre66.txt, the DEF, key and answer files).
rem A step that fails stops the round with a line naming it; mend what it says and
rem run the batch again: every step makes its files anew, so a second run in the
rem same folder gives the same files. doc/round.md walks through every step.

echo ==== Schedule 0.0: record creation
rem vet0 creates the level-3 and level-4 records that the level-2 records lack.
vet0 s0.txt

echo ==== Schedule 10: edit
rem vet10 corrects what its rules can correct: data s10.a, listing s10.p.
vet10 s10.txt
rem A second run over the corrected data changes nothing: its listing s10b.p
rem shows only the answers that stay missing.
copy s10.a s10b.txt
vet10 s10b.txt

echo ==== Schedule 10: sample frame and multipliers
rem dirtidy clears the coverage postings of the directory into dir10.txt.
dirtidy dir66.txt dir10.txt
rem covermatch posts the households found into dir10.txt (listing c10.p, records
rem in error c10.e); the data go under their own name so that its listing does
rem not replace the edit listing s10.p.
copy s10.a c10.txt
covermatch c10.txt dir10.txt
rem samplecount counts the surveyed FSUs per stratum, sub-sample and SSS.
samplecount dir10.txt
rem Stratum sizes: rural strata (sector 1) by the rural key, urban (2) by the urban.
select 15(1)=1 dir10.txt.ns>r10.ns
select 15(1)=2 dir10.txt.ns>u10.ns
popsize-r r10.ns est66.txt
popsize-u u10.ns est66.txt
del m10.siz
type r10.ns.siz>>m10.siz
type u10.ns.siz>>m10.siz
rem weigh10 computes the multipliers (m10.siz.mlt); weighpost and weighpost-b
rem post them twice into the corrected data (s10.a.pst.pst).
weigh10 m10.siz
weighpost s10.a m10.siz.mlt 10
weighpost-b s10.a.pst m10.siz.mlt 10

echo ==== Schedule 10: work files and tables
rem flat10 writes the member (w10.01), activity (w10.02) and household (w10.03)
rem work files; the member file is sorted on the tables' break variables.
flat10 s10.a.pst.pst w10
keyorder -r00438 -ow10s.01 w10.01 < persons10.key
rem Persons by state, sector and sex with age bands (persons.prn), then the
rem relative standard errors of the same tables (persons.rse).
crossrun persons10.def w10s.01 persons.prn
spread1 persons10.def w10s.01 persons.rse < persons10.ans

echo ==== Schedule 1.0: prices and imputation
rem pricetrim keeps the item records whose unit price lies in its range (.pri);
rem sorted on the price key, pricemean averages them (price661.imp, price662.imp).
pricetrim1t1 s1t1.txt
keyorder -r00025 -os1t1s.pri s1t1.pri < price.key
pricemean1t1 s1t1s.pri
pricetrim1t2 s1t2.txt
keyorder -r00025 -os1t2s.pri s1t2.pri < price.key
pricemean1t2 s1t2s.pri
rem fillgap imputes missing values and quantities: data .imp, listing .h01.
fillgap1t1 s1t1.txt
fillgap1t2 s1t2.txt

echo ==== Schedule 1.0: edit
rem vet1t1 and vet1t2 correct the imputed data: s1t1.a, s1t2.a, listings .p.
vet1t1 s1t1.imp
vet1t2 s1t2.imp

echo ==== Schedule 1.0: sample frame and multipliers
dirtidy dir661.txt dir1.txt
copy s1t1.a c1t1.txt
covermatch c1t1.txt dir1.txt
copy s1t2.a c1t2.txt
covermatch c1t2.txt dir1.txt
samplecount2 dir1.txt
select 15(1)=1 dir1.txt.ns>r1.ns
select 15(1)=2 dir1.txt.ns>u1.ns
popsize-r r1.ns est661.txt
popsize-u u1.ns est661.txt
del m1.siz
type r1.ns.siz>>m1.siz
type u1.ns.siz>>m1.siz
rem weigh1 computes the multipliers of both types (m1.siz.mlt).
weigh1 m1.siz
weighpost s1t1.a m1.siz.mlt 11
weighpost s1t2.a m1.siz.mlt 12

echo ==== Schedule 1.0: work files
rem flat1t1 and flat1t2 write the household, member and item work files;
rem hhwork1t2 one line per household (hh2.01) for the fractile classes.
flat1t1 s1t1.a.pst w1t1
flat1t2 s1t2.a.pst w1t2
hhwork1t2 s1t2.a.pst hh2

echo ==== Schedule 1.0: fractile classes of MPCE
rem The household lines sorted by sector, state and MPCE; fractile-c classes
rem them into deciles of MPCE by sector and state (hh2s.01.ftl, fr_mpce).
keyorder -r00043 -ohh2s.01 hh2.01 < deciles.key
fractile-c 01908 00000 10 hh2s.01 0010100202
rem cutpoints turns the decile limits into external values for the printer.
cutpoints fr_mpce dec1r.val dec1u.val dec2r.val dec2u.val
rem classpost1t2 posts each household's class into the data (s1t2.a.pst.dcl);
rem extremes and extremepost1t2 carry the class values into the item work file.
keyorder -r00045 -ohh2c.ftl hh2s.01.ftl < household.key
classpost1t2 s1t2.a.pst hh2c.ftl 12
extremes hh2c.ftl 2
extremepost1t2 w1t2.02 hh2c.ftl_minmax 12

echo ==== Schedule 1.0: tables
rem MPCE by sector and state (mpce.prn) and the decile limits of the rural
rem states (deciles.prn).
keyorder -r00043 -ohh2b.01 hh2.01 < mpce2.key
crossrun mpce2.def hh2b.01 mpce.prn
crossrun deciles2.def hh2s.01.ftl deciles.prn dec1r.val 1

echo ==== The round is done
