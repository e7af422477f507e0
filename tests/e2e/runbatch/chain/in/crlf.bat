@ECHO OFF
del acum
keyorder -r00041 -oagg2 agg<sortkey
