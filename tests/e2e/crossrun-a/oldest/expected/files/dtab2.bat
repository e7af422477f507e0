@echo off
crossroll acum ac0 0 0006006321 02
type acum>>ac0
keyorder-a -r00198 -oagg ac0 < sortkey
crossprint t.def agg out.prn 000600632
del acum
del agg
del ac?.s
del ac?
del sortkey?
