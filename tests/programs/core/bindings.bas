REM Calls of a definition whose formal list is remembered (from its second call on): numbers of
REM each type bound and given back, every argument read before any formal changes, the errors
REM of a wrong argument list, and recursion that runs out of room.
A = 1 : B = 2 : i% = 5 : r# = 0.25 : N% = 7 : x = -1 : d% = 0
FOR k% = 1 TO 3
  PROCswap(B, A) : PRINT A; " "; B
  PROCmix(k%, k% / 3, k% + r#, k% * 2 + N%) : PRINT i%; " "; r#; " "; N%; " "; x
NEXT
ON ERROR LOCAL PRINT REPORT$; " at "; ERL; ": "; A; " "; B : GOTO 100
FOR k% = 1 TO 5
  IF k% < 3 THEN PROCswap(k%, 1) ELSE IF k% = 3 THEN PROCswap(k%) ELSE IF k% = 4 THEN PROCswap(1, 2, 3) ELSE PROCswap("a", 1)
NEXT
100 ON ERROR LOCAL PRINT REPORT$; " at "; ERL; ": "; A; " "; B : GOTO 110
FOR k% = 4 TO 5
  IF k% = 4 THEN PROCswap(1, 2, 3) ELSE PROCswap("a", 1)
NEXT
110 ON ERROR LOCAL PRINT REPORT$; " at "; ERL; ": "; A; " "; B : GOTO 120
PROCswap("a", 1)
120 ON ERROR OFF
REM A LOCAL list of two, compiled, rewritten after three calls: "LOCAL a,b%" becomes "LOCAL a,c%".
a = 10 : b% = 20 : c% = 30 : p% = 0
FOR k% = 1 TO 5
  PROCtwo(k%) : PRINT a; " "; b%; " "; c%
  IF k% = 3 THEN p% = PAGE : WHILE p%?1 + 256 * p%?2 <> 900 : p% += ?p% : ENDWHILE : p%?7 = ASC"c"
NEXT
PRINT FNdeep(1, 2.5, 3)
END
DEF PROCswap(A, B) : PRINT A; " "; B; " "; : ENDPROC
DEF PROCmix(i%, x, r#, N%) : PRINT i%; " "; x; " "; r#; " "; N%; " "; : ENDPROC
DEF PROCtwo(n%)
900 LOCAL a,b%
a = n% / 2 : b% = n% : c% = n% * 100
ENDPROC
DEF FNdeep(a, b, c%)
d% += 1 : IF d% MOD 2000 = 0 THEN PRINT d%; " ";
= FNdeep(a + 1, b, c%)
