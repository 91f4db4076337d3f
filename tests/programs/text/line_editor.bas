REM The line editor's keys; the screen shows each line as the buffer holds it
REM F1 is code 10: delete to the end
*KEY 1 |J
FOR I%=1 TO 12
INPUT LINE L$
PRINT "[";L$;"]"
NEXT
PRINT "COPY ME"
INPUT LINE "" L$
PRINT "[";L$;"]"
PRINT "COPY ME"
INPUT LINE "" L$
PRINT "[";L$;"]"
INPUT LINE L$
PRINT LEN L$;" ";LEFT$(L$,2);" ";RIGHT$(L$,2)
