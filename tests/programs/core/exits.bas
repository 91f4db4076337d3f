10 REM Each statement remembers where the one after it started (past a ":" or a line entry), and
20 REM the executor goes there at once the next time: these cases change what lies between after
30 REM the way was taken at least twice, and each change is seen on the next pass.
35 p% = FNline(10) : f% = 0 : l% = 0 : x% = 0 : REM creating a variable and finding the first definition forget all: done first
40 FOR i% = 1 TO 3
50   PRINT "a"; i%; : PRINT " b"
60   IF i% = 2 THEN ?FNtoken(50, ASC":") = &8B : REM the ":" becomes ELSE: the rest is skipped
70 NEXT
72 PRINT
74 FOR i% = 1 TO 3
76   PRINT "c"; i%; "c" ELSE PRINT " d";
78   PRINT
80   IF i% = 2 THEN ?FNtoken(76, &8B) = ASC":" : REM and back: the ELSE becomes ":"
82 NEXT
100 REM A line whose first token becomes ELSE: its entry skips on past the ENDIF.
110 FOR i% = 1 TO 3
120   PRINT "one "; i%
130   PRINT "two "; i%
140   PRINT "three "; i%
150   ENDIF
160   IF i% = 2 THEN ?FNtoken(130, &F1) = &8B
170 NEXT
200 REM TRACE switched on inside a loop whose ways are remembered.
210 FOR i% = 1 TO 3
220   IF i% = 3 THEN TRACE ON
230   x% = i%
240 NEXT
250 TRACE OFF
260 PRINT
300 REM A line in a procedure replaced by *LOAD with one starting ELSE.
310 FOR i% = 1 TO 3
320   PROCsub
330   IF i% = 2 THEN PROCreplace(810, CHR$&F1, CHR$&8B)
340 NEXT
400 REM The next line made the end of the program: the run stops there.
410 FOR i% = 1 TO 3
420   IF i% = 3 THEN ?FNline(440) = 0
430   PRINT "last "; i%
440 NEXT
450 PRINT "never"
460 END
800 DEF PROCsub
805 PRINT "sub "; i%
810 PRINT "sub two "; i%
820 PRINT "sub three "; i%
830 ENDIF
840 ENDPROC
900 REM The address of the first byte t% in line n%, and of line n%.
910 DEF FNtoken(n%, t%)
920 LOCAL p%
930 p% = FNline(n%) + 3
940 WHILE ?p% <> t% : p% += 1 : ENDWHILE
950 = p%
960 DEF FNline(n%)
970 LOCAL p%
980 p% = PAGE
990 WHILE p%?1 + 256 * p%?2 <> n% : p% += ?p% : ENDWHILE
1000 = p%
1010 REM Line n% written to a file with its first byte f$ replaced by t$, and loaded back over it.
1020 DEF PROCreplace(n%, f$, t$)
1030 LOCAL p%, f%, i%, l%
1040 p% = FNline(n%)
1050 l% = ?p%
1060 f% = OPENOUT "line"
1070 FOR i% = 0 TO l% - 1 : BPUT#f%, p%?i% : NEXT
1080 CLOSE#f%
1090 f% = OPENUP "line"
1100 PTR#f% = FNtoken(n%, ASC f$) - p%
1110 BPUT#f%, ASC t$
1120 CLOSE#f%
1130 OSCLI "LOAD line " + STR$~p%
1140 ENDPROC
