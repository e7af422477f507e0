@echo off
type sortkey0>>copied
keyorder  -r00003 -oac1.s ac1 < sortkey0
type ac1.s>>ac0
