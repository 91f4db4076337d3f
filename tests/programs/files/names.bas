REM Names are UTF-8 on disk; one trailing dot and trailing spaces are dropped, as the platform does.
C%=OPENIN "café.txt":PRINT GET$#C%:CLOSE#C%
C%=OPENIN "data.":PRINT GET$#C%:CLOSE#C%
C%=OPENIN "x.txt  ":PRINT GET$#C%:CLOSE#C%
C%=OPENOUT "made.txt. ":BPUT#C%,"é":CLOSE#C%
C%=OPENIN "made.txt":PRINT "made.txt ";C%<>0;" ";GET$#C%:CLOSE#C%
*RENAME made.txt naïve.txt
C%=OPENIN "NAïVE.TXT":PRINT "renamed ";C%<>0:CLOSE#C%
