@echo off
keyorder  -r00041 -oac1.s ac1 < sortkey0
type ac1.s>>ac0
keyorder -r00041 -oagg ac0 < sortkey
keyorder -r00041 -ossdiff.s ssdiff<sortkey
type ssdiff.s>>final
type agg>>final
del ac?.s
del ss*.s
del nothing*here
