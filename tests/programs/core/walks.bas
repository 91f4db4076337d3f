10 REM Jumps and block searches made again at the same place must see the lines change.
20 FOR i% = 1 TO 3
30   ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 50
40   GOSUB 200
50   IF i% = 2 THEN ?(FNline(200) + 1) = 201
60 NEXT
70 ON ERROR OFF
80 FOR i% = 1 TO 3
90   IF FALSE THEN
100    PRINT "never"
110  ELSE
120    PRINT "else "; i%
130  ENDIF
140  IF i% = 2 THEN ?(FNline(110) + 3) = ASC":"
150 NEXT
152 REM A one-line IF's ELSE turned into ":" after it was found twice: the THEN part goes on.
154 FOR i% = 1 TO 3
156   IF i% > 9 THEN PRINT "then" ELSE PRINT "else"; i%
157   IF i% = 2 THEN e% = FNline(156) : WHILE ?e% <> &8B : e% += 1 : ENDWHILE : ?e% = ASC":"
158 NEXT
160 END
200 PRINT "at 200"
210 RETURN
300 DEF FNline(n%)
310 LOCAL p%
320 p% = PAGE
330 WHILE p%?1 + 256 * p%?2 <> n% : p% += ?p% : ENDWHILE
340 = p%
