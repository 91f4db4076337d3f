REM A locked file keeps its contents from OPENOUT, OPENUP and *COPY, whoever runs the program.
C%=OPENOUT "l.txt":BPUT#C%,"locked";:CLOSE#C%
*LOCK l.txt
PRINT "OPENOUT ";OPENOUT "l.txt";" OPENUP ";OPENUP "l.txt"
PROCtry("COPY e.txt l.txt")
C%=OPENIN "l.txt":PRINT GET$#C%:CLOSE#C%
*UNLOCK l.txt
C%=OPENUP "l.txt":PRINT "after UNLOCK ";C%:CLOSE#C%
END
DEF PROCtry(c$)
ON ERROR LOCAL PRINT c$;": ";REPORT$:ENDPROC
OSCLI c$:PRINT c$;": done"
ENDPROC
