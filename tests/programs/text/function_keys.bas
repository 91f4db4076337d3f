REM Function-key strings, written straight into the KeyStrings page: key 1 "AB", keys 2-23
REM empty, key 24 (Backspace) "Z"
P%=!424
?P%=2:P%?1=ASC"A":P%?2=ASC"B":P%?25=1:P%?26=ASC"Z"
REM F1, F12 (never expanded), Backspace, F2 (empty), Left (empty)
FOR I%=1 TO 6:PRINT GET;" ";:NEXT:PRINT
REM an expansion in progress is delivered without waiting
PRINT INKEY(100);" ";INKEY(0)
INPUT LINE L$:PRINT "[";L$;"]"
REM a chain of records that runs past the page defines no key at all
?P%=255
PRINT GET;" ";GET
