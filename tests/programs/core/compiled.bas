10 REM Statements remembered in their compiled form (a jump's target line, an IF's outcomes) are
20 REM made again when their text changes; each changed line has run at least twice before.
25 n% = 0 : to% = 0 : x% = 0 : c% = 0 : DIM e%(3), f%(3) : q = 0 : s$ = "" : u$ = "" : v$ = "" : p% = FNtoken(25, ASC":") : REM creating a variable and finding the first definition forget all: done first
30 FOR i% = 1 TO 4
40   GOSUB 500
50   IF i% = 2 THEN PROCrenumber(40, 510)
60 NEXT
70 FOR i% = 1 TO 4
80   GOTO 100
90   PRINT "at 90 "; i% : GOTO 110
100  PRINT "at 100 "; i%
110  IF i% = 2 THEN PROCrenumber(80, 90)
120 NEXT
130 FOR i% = 1 TO 4
140   IF i% > 0 THEN 160 ELSE 170
150   PRINT "never"
160   PRINT "then "; i% : GOTO 180
170   PRINT "else "; i%
180   IF i% = 2 THEN PROCrenumber(140, 170)
190 NEXT
200 REM The condition itself rewrites its line: ELSE becomes ":" as the third test runs.
210 FOR i% = 1 TO 4
220   IF FNflip(i%) THEN PRINT "then "; i% ELSE PRINT "else "; i%
230 NEXT
240 REM An error on the far side of a remembered jump is reported at its own line.
250 FOR i% = 1 TO 3
260   ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 280
270   GOSUB 600
280 NEXT
282 REM Assignments: the target and the operator changed where no lookup watches them.
284 FOR i% = 1 TO 5
286   A% = i%
288   B% += 10
290   e%(1) += 100
292   IF i% = 2 THEN ?FNtoken(286, ASC"A") = ASC"C" : ?FNtoken(288, ASC"+") = ASC"-"
294   IF i% = 3 THEN ?FNtoken(290, ASC"+") = ASC"*"
296   PRINT A%; " "; B%; " "; C%; " "; e%(1)
298 NEXT
300 REM A subscript that rewrites its own statement's operator as the third one runs.
302 e%(2) = 1
304 FOR i% = 1 TO 4
306   e%(FNtwo(i%)) += 3
308   PRINT e%(2)
310 NEXT
312 REM A PROC call whose keyword is overwritten by REM (&F4): the line does nothing from then on.
314 FOR i% = 1 TO 4
316 PROCshow(i%)
318   IF i% = 2 THEN ?FNtoken(316, &F2) = &F4
320 NEXT
330 REM NEXT's static variable renamed after two runs: from then on it closes the outer loop.
332 FOR K% = 1 TO 3
334   FOR L% = 1 TO 3
336     PRINT K%; " "; L%
338     IF K% = 1 AND L% = 2 THEN ?FNtoken(340, ASC"L") = ASC"K"
340   NEXT L%
342 PRINT "out at "; K%; " "; L%
344 REM A name written into a bare NEXT's spaces after two runs.
346 FOR K% = 1 TO 3
348   FOR L% = 1 TO 3
350     PRINT K%; " "; L%
352     IF K% = 1 AND L% = 2 THEN p% = FNtoken(354, &ED) : p%?1 = ASC"K" : p%?2 = ASC"%"
354   NEXT   : REM
356 PRINT "out at "; K%; " "; L%
358 REM An element's subscript, a static variable, renamed after two runs.
360 L% = 0
362 FOR K% = 1 TO 3
364   f%(K%) = K% * 10
366   IF K% = 2 THEN ?FNtoken(364, ASC"K") = ASC"L"
368 NEXT
370 PRINT f%(0); " "; f%(1); " "; f%(2); " "; f%(3)
372 REM The subscript runs past the array's end after the statement was compiled.
374 ON ERROR PRINT REPORT$; " at "; ERL; " with "; K% : GOTO 378
376 FOR K% = 0 TO 9 : f%(K%) = K% : NEXT
378 ON ERROR OFF
380 REM LET: compiled as the other assignments (names of each kind), a target renamed after two runs.
382 FOR K% = 1 TO 3
384   LET M% = K% : LET  q = K% / 2 : LET f%(K%) += 5 : LET s$ = STR$K% + "!" : LET x% -= 1
386   IF K% = 2 THEN ?FNtoken(384, ASC"M") = ASC"N"
388 NEXT
390 PRINT M%; " "; N%; " "; q; " "; f%(1); " "; f%(2); " "; f%(3); " "; s$; " "; x%
392 REM String assignments: "+=" made "=" and the target renamed, each after two runs.
394 FOR K% = 1 TO 4
396   s$ += "x" : u$ = s$ + "y"
398   IF K% = 2 THEN ?FNtoken(396, ASC"+") = ASC" "
400   IF K% = 3 THEN ?FNtoken(396, ASC"u") = ASC"v"
402   PRINT s$; " "; u$; " "; v$
404 NEXT
490 END
500 PRINT "at 500 "; i% : RETURN
510 PRINT "at 510 "; i% : RETURN
600 x% = 1 DIV (3 - i%)
610 RETURN
700 REM The first line number written in line n% is made to name line to%.
710 DEF PROCrenumber(n%, to%)
720 LOCAL p%
730 p% = FNtoken(n%, &8D)
740 p%?1 = (((to% AND &C0) DIV 4) OR ((to% DIV 256 AND &C0) DIV 16)) EOR &54
750 p%?2 = (to% AND &3F) OR &40
760 p%?3 = (to% DIV 256 AND &3F) OR &40
770 ENDPROC
780 DEF PROCshow(n%) : PRINT "show "; n%
790 ENDPROC
800 DEF FNflip(n%)
810 IF n% = 3 THEN ?FNtoken(220, &8B) = ASC":"
820 = FALSE
850 DEF FNtwo(n%)
860 IF n% = 3 THEN ?FNtoken(306, ASC"+") = ASC"*"
870 = 2
900 REM The address of the first byte t% in line n%.
910 DEF FNtoken(n%, t%)
920 LOCAL p%
930 p% = PAGE
940 WHILE p%?1 + 256 * p%?2 <> n% : p% += ?p% : ENDWHILE
950 p% += 3
960 WHILE ?p% <> t% : p% += 1 : ENDWHILE
970 = p%
