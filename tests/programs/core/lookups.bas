REM Names looked up again at the same place in the text must see every change to the
REM variables, their records, the real mode and the text itself.
xy = 5 : ab = 1 : ac = 2
ON ERROR PRINT REPORT$ : GOTO 100
FOR i% = 1 TO 2
  PRINT xy
  ?(LOMEM + 4) = ASC"q"
NEXT
100 ON ERROR OFF
PRINT xq
FOR i% = 1 TO 2
  IF i% = 1 THEN n$ = "ab" ELSE n$ = "ac"
  PRINT EVAL(n$)
NEXT
x = 7
ON ERROR PRINT REPORT$ : GOTO 200
FOR i% = 1 TO 2
  PRINT x
  *FLOAT 64
NEXT
200 ON ERROR OFF
*FLOAT 40
PRINT x
FOR i% = 1 TO 2
  PROCp
NEXT
END
DEF PROCp
LOCAL x
x = i%
PRINT x
ENDPROC
