crossroll acum ac0 0 0002002321 01
type acum>>ac0
del acum
keyorder -r00069 -oagg ac0 < sortkey
crossprint t.def agg out.prn 000200232 ext.val 2
