REM Function-key strings: key 1 "AB", key 24 (Backspace's) "Z"
*KEY 1 AB
*KEY 24 "Z"
REM F1, F12 (never expanded), Backspace, F2 (empty), Left (empty)
FOR I%=1 TO 6:PRINT GET;" ";:NEXT:PRINT
REM an expansion in progress is delivered without waiting
PRINT INKEY(500);" ";INKEY(0)
INPUT LINE L$:PRINT "[";L$;"]"
REM a chain of records that runs past the KeyStrings page defines no key at all
P%=!424:?P%=255
PRINT GET;" ";GET
