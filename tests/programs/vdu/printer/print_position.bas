REM The printer's metrics and print position read back from the StaticArea (PrinterState at 560,
REM PrinterMetrics at 800): the default printer of ZORB_PRINT_DIR (600 dots per inch, A4,
REM 10-point Liberation Mono, 1 cm margins), the codes that move the position, MARGINS, PRINTERFONT
REM and a PRINTER that does not exist. Output to the printer goes with VDU 21, so the screen
REM shows only the readings.
ON ERROR PRINT "error ";ERR;" ";REPORT$:GOTO 2000
PRINT "handle ";@prthdc%
VDU 2,3:PROCmetrics("after VDU 2")
PROCprint("AB"):PROCpos("AB")
PROCcodes(8,8,0):PROCpos("8 8")
PROCcodes(8,0,0):PROCpos("8 at the left margin")
PROCcodes(9,0,0):PROCpos("9 past the right margin")
PROCcodes(11,11,0):PROCpos("11 11 stops at the top")
PROCprint("X"):PROCcodes(13,0,0):PROCpos("X 13")
PROCcodes(10,10,30):PROCpos("10 10 30")
FOR I%=1 TO 68:PROCcodes(10,0,0):NEXT:PROCpos("68 line feeds")
PROCcodes(10,0,0):PROCpos("the 69th ends the page")
PROCcodes(10,0,0):PROCpos("a line feed with no job")
PROCprint("Y"):PROCpos("Y opens the next job")
*MARGINS 20,20,20,20
PROCmetrics("MARGINS 20,20,20,20"):PROCpos("moved inside")
*MARGINS 5
PROCmetrics("MARGINS 5")
*PRINTERFONT "Liberation Sans",12,B
PROCmetrics("PRINTERFONT Liberation Sans,12,B"):PRINT "font ";!560
PROCprint("iW"):PROCpos("iW in its own widths")
*PRINTERFONT Liberation Mono
PROCmetrics("PRINTERFONT a line high")
*MARGINS 10,10,10,10
PROCmetrics("MARGINS 10,10,10,10")
1000 *PRINTERFONT No Such Face,12
1010 *PRINTERFONT ""
1020 *PRINTER zorb-no-such-printer
1025 *PRINTER ""
1030 PRINT "handle ";@prthdc%;" font ";!560
*MARGINS 30,30,30,30
PROCmetrics("MARGINS with no printer")
PROCprint("Z"):PROCcodes(12,0,0):PROCpos("no printer")
END
2000 PRINT "  at line ";ERL
IF ERL=1000 GOTO 1010
IF ERL=1010 GOTO 1020
IF ERL=1020 GOTO 1025
IF ERL=1025 GOTO 1030
END
DEF PROCprint(s$):VDU 2,21:PRINT s$;:VDU 6,3:ENDPROC
DEF PROCcodes(a%,b%,c%):VDU 2,21,a%:IF b% VDU b%:IF c% VDU c%
VDU 6,3:ENDPROC
DEF PROCpos(t$):PRINT t$;": ";!564;",";!568;" job ";!572:ENDPROC
DEF PROCmetrics(t$):PRINT t$;": cell ";!800;"x";!804;" left ";!808;" right ";!812;" top ";!816;" bottom ";!820:ENDPROC
