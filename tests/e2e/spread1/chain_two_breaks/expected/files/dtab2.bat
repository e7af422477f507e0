spread2 acum ac2 2 0003003324 02010201
type acum>>ac2
del acum
keyorder -r00106 -oac2.s ac2 < sortkey1
del ac2
spread2 ac2.s ac1 1 0003003324 02010201
type ac2.s>>ac1
del ac2.s
keyorder -r00106 -oac1.s ac1 < sortkey0
del ac1
spread2 ac1.s ac0 0 0003003324 02010201
type ac1.s>>ac0
del ac1.s
keyorder -r00106 -oagg ac0 < sortkey
spread3 t.def agg ssfile 000300332
spread4 t.def ssfile ssdiff 000300332
type estimate.val>>ssdiff
keyorder -r00106 -ossdiff.s ssdiff<sortkey
spread5 t.def ssdiff.s out.prn 000300332
