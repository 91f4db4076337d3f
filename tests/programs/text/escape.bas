REM Escape (byte 27 of the keys) while GET, INPUT and INKEY wait
ON ERROR PRINT "GET: ";ERR;" ";REPORT$:GOTO 100
A=GET
PRINT "not reached"
100 ON ERROR PRINT "INPUT: ";ERR;" ";REPORT$:GOTO 200
INPUT "Name" N$
PRINT "not reached"
200 ON ERROR PRINT "INKEY: ";ERR;" ";REPORT$;" K=";K:GOTO 300
K=INKEY(500):PRINT "not reached"
300 ON ERROR OFF
REM with Escape switched off the key is an ordinary 27
*ESC OFF
PRINT GET;" ";GET
*ESC ON
A=GET
