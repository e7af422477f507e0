                                                                                                              PAGE NO.= 001
Data File : s10.txt, Directory File : dir.txt,  Updated Directory File : dir.txt.
Centre: North,  Software developed by Quella
Round : 66th, Schedule 10,  Subject: Coverage Check (Ph-II) : Matching of Directory and Data file

------------------------------------------------------------------------------------------------------------------------------------
                                                                                                   111111111111111111111111111111111
         111111111122222222223333333333444444444455555555556666666666777777777788888888889999999999000000000011111111112222222222333
123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012
------------------------------------------------------------------------------------------------------------------------------------
DUPLICATE DIR-RECORD : FSU=     

01N                                                        NOTE WITHOUT FSU                          

------------------------------------------------------------------------------------------------------------------------------------
                                                                                                   111111111111111111111111111111111
         111111111122222222223333333333444444444455555555556666666666777777777788888888889999999999000000000011111111112222222222333
123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012
------------------------------------------------------------------------------------------------------------------------------------
                                                                                                              PAGE NO.= 002
Data File : s10.txt, Directory File : dir.txt,  Updated Directory File : dir.txt.
Centre: North,  Software developed by Quella
Round : 66th, Schedule 10,  Subject: Coverage Check (Ph-II) : Matching of Directory and Data file

List of FSU Numbers
--------------------

FSU  No.= 10001  

--------------------------------------------------------
Summary of Coverage check : (Ph-II)
--------------------------------------------------------
No. of Invalid Level Records in Data         : 0
No. of Duplicate records in Data             : 0
No. of Level-01 Recors in datafile           : 1
No. of FSUs in Datafile                      : 1
No. of Error records in datafile             : 0
Total No. of records in Datafile             : 1
No. of FSUs matched in this run              : 1
No. of FSUs with Coverage Mismatch           : 0
No. of Dir.records missing for some Level    : 0
--------------------------------------------------------
