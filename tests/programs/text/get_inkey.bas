REM GET, GET$, INKEY and INKEY$ with keys waiting and without; key scans; ADVAL
A=GET:B$=GET$:PRINT A;" ";B$
PRINT INKEY(500);" ";INKEY$(500)
REM INKEY(0) asks for a key without waiting: a loop sees it arrive
REPEAT K=INKEY(0):UNTIL K<>-1:PRINT K
PRINT INKEY(-256);" ";INKEY$(-256);" ";INKEY(-200);" ";INKEY(-129)
REM no key is held down: scans are FALSE, INKEY$ gives CHR$0
PRINT INKEY(-99);" ";INKEY(-13);" ";INKEY(-257);" ";ASC INKEY$(-99);" ";LEN INKEY$(-1)
PRINT ADVAL(-1);" ";ADVAL(-4);" ";ADVAL(-5);" ";ADVAL(-8)
REM the keys have run out: a time limit expires, INKEY(0) is -1 at once
T%=TIME:K=INKEY(20):PRINT K;" ";TIME-T%>=20;" ";INKEY(0);" [";INKEY$(0);"]"
