REM The copy cursor follows the text when the echo scrolls the screen
VDU 31,0,30:PRINT "COPY ME"
INPUT LINE "" L$
PRINT LEN L$;" ";RIGHT$(L$,2)
