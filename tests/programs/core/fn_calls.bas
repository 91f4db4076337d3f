10 REM FN calls in expressions, run from their decoded form from the third run at one place on,
20 REM must do what the text does: results, the order of reads and calls, errors, and calls that
30 REM change what the expression was read from (its text, a definition, a formal, a LOCAL).
40 g% = 0 : s = 1.5 : q% = 5 : r% = 7 : t% = -1 : u% = -2 : p% = FNtoken(40, 58) : REM create first
100 FOR i% = 1 TO 4
110   PRINT FNsq(i%) + FNsq(i% + 1); " "; 2 * FNsq(i%) - 1; " "; i% < FNsq(i%) AND FNsq(2) > 3; " "; FNsq(FNsq(i%))
120   PRINT FNk; " "; FNk * 2 + FNk; " "; FNlen("a)b" + STR$ i%); " "; s + FNsq(i%) / 4; " "; (FNsq(i%) + 1) * 2
130   g% = i% : PRINT g% + FNbump; " "; g%; " "; FNbump + g%; " "; g% * 1000 + FNbump * 10 + g%
140 NEXT
200 REM The call rewrites the rest of its own expression as its third run goes: "+" becomes "-",
205 REM a "*" after a waiting "+" becomes "+", a "+" after a waiting "<" becomes "*".
210 FOR i% = 1 TO 4 : PRINT FNpoke(i%, 210, 43, 45) + 10; : NEXT : PRINT
220 FOR i% = 1 TO 4 : PRINT 1 + FNpoke(i%, 220, 42, 43) * 3; : NEXT : PRINT
230 FOR i% = 1 TO 4 : PRINT 3 < FNpoke(i%, 230, 43, 42) + 1 OR 0; : NEXT : PRINT
300 REM A function whose value turns from a number to a string as its third run goes.
310 ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 340
320 FOR i% = 1 TO 4 : PRINT FNmixed(i%); " "; 1 + FNmixed(i%) : NEXT
340 ON ERROR OFF
400 REM The record of FNwhich given FNother's definition by "!" after three calls.
410 PRINT FNother
420 FOR i% = 1 TO 5
430   PRINT FNwhich; " "; 10 + FNwhich
440   IF i% = 3 THEN PROCredirect("which", "other")
450 NEXT
460 PRINT FNwhich
500 REM A formal renamed from q% to r%, and a LOCAL list from t% to u%, after three calls.
510 FOR i% = 1 TO 5
520   PRINT FNform(i%); " "; q%; " "; r%; " "; FNloc(i%) ; " "; t%; " "; u%
530   IF i% = 3 THEN ?FNtoken(900, ASC"q") = ASC"r" : ?FNtoken(910, ASC"t") = ASC"u"
540 NEXT
550 END
600 DEF FNsq(n) = n * n
610 DEF FNk = 3
620 DEF FNlen(a$) = LEN a$
630 DEF FNbump : g% += 1 : = 100
640 DEF FNpoke(n%, l%, from%, to%)
650 IF n% = 3 THEN ?FNtoken(l%, from%) = to%
660 = n%
670 DEF FNmixed(n%)
680 IF n% >= 3 THEN = "s"
690 = n%
700 DEF FNwhich = 1
710 DEF FNother = 2
800 REM Points the FN record of name a$ at the definition that b$'s record holds.
810 DEF PROCredirect(a$, b$)
820 !FNvalue(a$) = !FNvalue(b$)
830 ENDPROC
840 REM The address of the value in the FN record of name a$.
850 DEF FNvalue(a$)
860 LOCAL rec%, k%
870 rec% = !(^@% + 324)
880 REPEAT
890   k% = 0 : WHILE rec%?(4 + k%) = ASC MID$(a$ + CHR$0, k% + 1) AND k% < LEN a$ : k% += 1 : ENDWHILE
892   IF k% < LEN a$ OR rec%?(4 + k%) <> 0 THEN rec% = !rec%
894 UNTIL k% = LEN a$ AND rec%?(4 + k%) = 0
896 = rec% + 5 + k%
900 DEF FNform(q%) = r% * 10 + q%
910 DEF FNloc(n%) : LOCAL t% : t% = n% : u% = n% : = t% * 10 + u%
920 REM The address of the first byte b% in line n%.
930 DEF FNtoken(n%, b%)
940 LOCAL p%
950 p% = PAGE
960 WHILE p%?1 + 256 * p%?2 <> n% : p% += ?p% : ENDWHILE
970 p% += 3
980 WHILE ?p% <> b% : p% += 1 : ENDWHILE
990 = p%
