crossroll acum ac1 1 0005005322 0201
type acum>>ac1
del acum
keyorder  -r00167 -oac1.s ac1 < sortkey0
crossroll ac1.s ac0 0 0005005322 0201
type ac1.s>>ac0
del ac1.s
keyorder -r00167 -oagg ac0 < sortkey
crossprint t.def agg out.prn 000500532
