crossroll acum ac2 2 0300250323 020301
type acum>>ac2
del acum
keyorder  -r08010 -oac2.s ac2 < sortkey1
crossroll ac2.s ac1 1 0300250323 020301
type ac2.s>>ac1
del ac2.s
keyorder  -r08010 -oac1.s ac1 < sortkey0
crossroll ac1.s ac0 0 0300250323 020301
type ac1.s>>ac0
del ac1.s
keyorder -r08010 -oagg ac0 < sortkey
crossprint t.def agg out.prn 030025032
