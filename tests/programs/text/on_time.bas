REM ON TIME runs its handler every quarter second with the timer's message recorded
ON TIME M%=@msg%:W%=@wparam%:T%+=1:RETURN
REPEAT UNTIL T%>=3
ON TIME OFF
PRINT M%;" ";W%;" ";T%>=3
REM ticks that come while INKEY waits are queued, and their handlers run after it (a loaded
REM machine may take longer than a second to deliver two)
ON TIME T%+=1:RETURN
T%=0:S%=TIME:REPEAT K=INKEY(100):UNTIL T%>=2 OR TIME-S%>3000
PRINT T%>=2
