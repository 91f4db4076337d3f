REM CHAIN keeps the static integers and @% only. A file it cannot open is an error like any
REM other: trapped by ON ERROR LOCAL, the definition that trapped it goes on with its frames.
A%=42:@%=&90C:X=3
PROCload("nosuch")
PRINT FNload("nosuch2")
ON ERROR PRINT ERR;" ";REPORT$:ON ERROR OFF:CHAIN "next"
CHAIN "missing"
DEF PROCload(F$)
ON ERROR LOCAL PRINT "no ";F$;": ";REPORT$:ENDPROC
CHAIN F$
ENDPROC
DEF FNload(F$)
ON ERROR LOCAL ="no "+F$
CHAIN F$
="loaded"
