crossroll acum ac0 0 0003003321 02
type acum>>ac0
del acum
keyorder -r00102 -oagg ac0 < sortkey
crossprint t.def agg out.prn 000300332
