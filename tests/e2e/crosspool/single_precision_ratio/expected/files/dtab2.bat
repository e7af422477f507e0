crossroll acum ac1 1 0001001322 0201
type acum>>ac1
del acum
keyorder  -r00039 -oac1.s ac1 < sortkey0
crossroll ac1.s ac0 0 0001001322 0201
type ac1.s>>ac0
del ac1.s
keyorder -r00039 -oagg ac0 < sortkey
crossprint c.def agg out.prn 000100132
