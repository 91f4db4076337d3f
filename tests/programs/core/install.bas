INSTALL "mylib"
PROCboth
PROClib
END
DEF PROCboth:PRINT "program version":ENDPROC
