                                                                                                              PAGE NO.= 001
Data File : s1t2.txt, Directory File : dir66.txt,  Updated Directory File : dir66.txt.
Centre: East,  Software developed by Quella
Round : 66th, Schedule 1.0, type 2,  Subject: Coverage Check (Ph-II) : Matching of Directory and Data file

------------------------------------------------------------------------------------------------------------------------------------
                                                                                                   111111111111111111111111111111111
         111111111122222222223333333333444444444455555555556666666666777777777788888888889999999999000000000011111111112222222222333
123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012
------------------------------------------------------------------------------------------------------------------------------------
DUPLICATE DATA-RECORD 
01e10001660201109114141110101011010700001   1                                                                                 ORGREC
01e10001660201109114141110101011010700001   2                                                                                 DUPREC
01e10001660201109114141110101011011000000                                                                                     
 Invalid Level

Directory records completely missing for FSU No.= 10002
Directory records completely missing for FSU No.= 10003
Directory records completely missing for FSU No.= 10004
Directory records completely missing for FSU No.= 10005
Directory records completely missing for FSU No.= 10006
Directory records completely missing for FSU No.= 10007
Directory records completely missing for FSU No.= 10008
Directory records completely missing for FSU No.= 10009
Directory records completely missing for FSU No.= 10010
Directory records completely missing for FSU No.= 10011
Directory records completely missing for FSU No.= 10012
Directory records completely missing for FSU No.= 10013
Directory records completely missing for FSU No.= 10014
Directory records completely missing for FSU No.= 10015
Directory records completely missing for FSU No.= 10016
------------------------------------------------------------------------------------------------------------------------------------
                                                                                                   111111111111111111111111111111111
         111111111122222222223333333333444444444455555555556666666666777777777788888888889999999999000000000011111111112222222222333
123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012
------------------------------------------------------------------------------------------------------------------------------------
                                                                                                              PAGE NO.= 002
Data File : s1t2.txt, Directory File : dir66.txt,  Updated Directory File : dir66.txt.
Centre: East,  Software developed by Quella
Round : 66th, Schedule 1.0, type 2,  Subject: Coverage Check (Ph-II) : Matching of Directory and Data file

List of FSU Numbers
--------------------

FSU  No.= 10001  10002  10003  10004  10005  10006  10007  10008  10009  10010  10011  10012  10013  10014  10015  10016  

FSU  No.= 

--------------------------------------------------------
Summary of Coverage check : (Ph-II)
--------------------------------------------------------
No. of Invalid Level Records in Data         : 1
No. of Duplicate records in Data             : 1
No. of Level-01 Recors in datafile           : 16
No. of FSUs in Datafile                      : 16
No. of Error records in datafile             : 3
Total No. of records in Datafile             : 19
No. of FSUs matched in this run              : 1
No. of FSUs with Coverage Mismatch           : 15
No. of Dir.records missing for some Level    : 15
--------------------------------------------------------
