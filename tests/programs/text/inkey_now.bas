REM A key typed on demand is seen by the INKEY(0) that asked for it, in every run.
REPEAT I%=I%+1:K%=INKEY(0):UNTIL K%<>-1
PRINT "count ";I%;" key ";K%
REPEAT J%=J%+1:K%=INKEY(0):UNTIL K%<>-1
PRINT "count ";J%;" key ";K%
