INSTALL "mylib"
PROCboth
REM Raising HIMEM drops the library, and an INSTALL that cannot open its file installs nothing
HIMEM=HIMEM+4:HIMEM=HIMEM-4
PROCmissing:PRINT !360
PROCcall
INSTALL "mylib"
PROClib
END
DEF PROCboth:PRINT "program version":ENDPROC
DEF PROCmissing
ON ERROR LOCAL PRINT REPORT$:ENDPROC
INSTALL "nosuch"
ENDPROC
DEF PROCcall
ON ERROR LOCAL PRINT REPORT$:ENDPROC
PROClib
ENDPROC
