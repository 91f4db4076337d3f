REM The training run of the optimised build: a little of everything programs spend their
REM time in, so that the compiler lays out the interpreter for it. Its output is not used.
DIM a%(3000), r(300), g%(20, 20), w$(40)
t% = 0 : s = 0 : n$ = ""
FOR pass% = 1 TO 60
  REM integer loops, array elements, IF with ELSE
  FOR i% = 1 TO 3000 : a%(i%) = (i% * 7919 + pass%) MOD 1009 : NEXT
  FOR i% = 1 TO 2999
    IF a%(i%) > a%(i% + 1) THEN t% += 1 ELSE t% -= 1
  NEXT
  FOR y% = 0 TO 20 : FOR x% = 0 TO 20 : g%(y%, x%) = x% * y% AND 255 : NEXT : NEXT
  REM real arithmetic and functions on heap variables
  FOR i% = 1 TO 3000
    x = i% / 512
    s = s + SIN(x) / SQR(x) + x * x / (1 + x) - LN(1 + x) * EXP(-x)
  NEXT
  FOR i% = 0 TO 300 : r(i%) = COS(i% / 50) * 1000 : NEXT
  zr = 0 : zi = 0 : k% = 0
  WHILE k% < 400 AND zr * zr + zi * zi <= 4
    zt = zr * zr - zi * zi - 0.7 : zi = 2 * zr * zi + 0.3 : zr = zt : k% += 1
  ENDWHILE
  REM strings
  FOR i% = 1 TO 2000
    n$ = n$ + MID$("ABCDEFGHIJKLMNOPQRSTUVWXYZ", i% MOD 26 + 1, 1 + i% MOD 3)
    IF LEN n$ > 200 THEN n$ = RIGHT$(n$, 40) + CHR$(48 + i% MOD 10)
    IF INSTR(n$, "QU") THEN t% += ASC(LEFT$(n$, 1))
    w$(i% MOD 40) = STR$(i% * 3) + STR$(i% / 7)
    t% += VAL(w$(i% MOD 40)) MOD 7
  NEXT
  REM procedures, functions, subroutines, jumps
  FOR i% = 1 TO 300 : PROCadd(i% MOD 7, pass%) : NEXT
  t% += FNfib(17)
  FOR i% = 1 TO 300 : GOSUB 1000 : NEXT
  c% = 0
  REPEAT
    c% += 1
    CASE c% MOD 4 OF
      WHEN 0 : t% += 1
      WHEN 1, 2 : t% -= 1
      OTHERWISE : t% = t% EOR 1
    ENDCASE
  UNTIL c% = 500
  RESTORE
  FOR i% = 1 TO 5 : READ d% : t% += d% : NEXT
  PRINT pass%, t%, s, n$
  PRINT ~t%; TAB(20); FNtext(pass%)
NEXT
END
1000 t% = t% + 1 : IF t% AND 1 THEN GOTO 1010
t% = t% + 2
1010 RETURN
DATA 3, 1, 4, 1, 5
DEF PROCadd(p%, q%)
LOCAL v%
v% = p% * q%
t% += v%
ENDPROC
DEF FNfib(n%)
IF n% < 2 THEN = n%
= FNfib(n% - 1) + FNfib(n% - 2)
DEF FNtext(k%)
LOCAL u$
u$ = STRING$(k%, "*")
= u$ + " " + STR$(k% * 1.5)
