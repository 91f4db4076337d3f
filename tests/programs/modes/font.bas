REM *FONT: named fonts with and without a size and styles, their metrics and advance, unknown
REM names and bad strings leaving the font in place, FONT alone, MODE ending proportional advance
*FONT Courier New,12,BI
PROCshow("Courier New,12,BI")
I%=FNadvance("iiii"):W%=FNadvance("WWWW")
PRINT "advance of iiii ";I%;", of WWWW ";W%
*FONT Arial,12
PROCshow("Arial,12")
I%=FNadvance("iiii"):W%=FNadvance("WWWW")
PRINT "iiii narrower than 4 cells ";I%<4*!792;", WWWW wider ";W%>4*!792
*FONT "Times New Roman" , 24 ,u
PROCshow("Times New Roman,24,U")
*FONT Arial
PROCshow("Arial (a cell high)")
PROCfont("No Such Family,12")
PROCfont("""Arial,12")
PROCfont(STRING$(250,"x"))
PROCfont("Arial,100000")
PROCshow("unchanged")
*FONT
PROCshow("FONT alone")
MODE 3
PROCshow("MODE 3")
END

DEF PROCshow(F$)
PRINT F$;": ";!792;"x";!796;" caret ";?(@vdu%+69);" font ";!(@vdu%+56);" proportional ";(?(@vdu%+74) AND &40)<>0
ENDPROC

DEF FNadvance(S$)
LOCAL X%:X%=!(@vdu%+48):PRINT S$;:X%=!(@vdu%+48)-X%:PRINT
=X%

DEF PROCfont(A$)
ON ERROR LOCAL PRINT "FONT ";LEFT$(A$,20);": error ";ERR;" ";REPORT$:ENDPROC
OSCLI "FONT "+A$
PRINT "FONT ";A$;" accepted"
ENDPROC
