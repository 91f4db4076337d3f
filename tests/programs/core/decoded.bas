REM Expressions run three times at one place (the third time from their decoded form) must give
REM what the text gives, see every change to the text and raise the same errors.
DIM a(3), b%(4), c(2, 2)
a(1) = 1.5 : b%(2) = -7 : c(1, 1) = 9 : r = 2.25 : n% = 6 : z = 0 : d# = 1.1
REM A real variable whose bytes read as the integer 5: exponent byte 0, mantissa 5.
w = 1 : q% = ^w : !q% = 5 : q%?4 = 0
FOR pass% = 1 TO 3
  PRINT 7 DIV 2; " "; 7 MOD -2; " "; -7 MOD 2; " "; 2 ^ 10; " "; 2 ^ 0.5; " "; 1 << 33; " "; -8 >> 1; " "; -8 >>> 28
  PRINT 5 AND 3 OR 8 EOR 1; " "; (1 < 2) = -1; " "; 1 <= 1; " "; 2 >= 3; " "; 1 <> 1; " "; NOT 0; " "; -(-2147483647 - 1)
  PRINT 2147483647 + 1; " "; -n% * 3 - 1; " "; r * 4 / 3; " "; a(1) + b%(n% - 4) * 2; " "; c(1, 1) / 3; " "; a(b%(2) + 8)
  PRINT SQR 2; " "; ABS -3; " "; INT -2.5; " "; SGN -0.1; " "; SIN(r) * COS r; " "; PI; " "; TRUE; " "; FALSE
  PRINT &FF + %101; " "; .5E1; " "; 1E10 / 3; " "; 3.0 * 2; " "; 123456789 * 10; " "; (1 + (2 * (3 - 4)))
  PRINT NOT 1.5; " "; +-+4; " "; (1 + 2 = 3); " "; 1.5 < 2.5 AND 3 > 2; " "; 10 - 2 - 3; " "; 2 ^ 3 ^ 2
  PRINT b%(2) < n%; " "; -n% > n%; " "; n% >= -n%; " "; -1 < 1; " "; r < n%; " "; n% = 6.0; " "; b%(2) <> -7
  REM Integer constants against reals, against a real variable holding 0 and against 64-bit reals.
  PRINT 2 * r; " "; r - 3; " "; 7 / r; " "; 1 + r * r; " "; r <= 4; " "; 2 = r; " "; r > 2; " "; -3 <> r
  PRINT 2 * z; " "; z - 3; " "; 1 + z * z; " "; z <= 4; " "; 2147483647 + z; " "; z * 3 = 0; " "; 5 / (z + 1)
  PRINT 3 * d#; " "; d# - 1; " "; 10 / d#; " "; d# < 2; " "; 1 + d# * d#; " "; 1E10 * 3; " "; 3 - 2.5
  PRINT w + 1; " "; w * 2.5; " "; w * w; " "; 2 * w; " "; w < 6; " "; w / 2; " "; w - r; " "; -w
  REM A function of one variable or constant reads it in place; of anything else, from the stack.
  PRINT SQR n%; " "; ABS b%(2); " "; INT d#; " "; SQR(w); " "; SGN z; " "; LN r; " "; EXP(1); " "; SQR(r * 4)
  z = 0 : d# = 1.1
NEXT
REM The text changed under a decoded expression: "+" becomes "-" after the second pass.
FOR pass% = 1 TO 4
  PRINT 10 + 1
  IF pass% = 2 THEN PROCpatch("10 + 1", 4, "-")
NEXT
REM Runtime errors raised from a decoded expression, each on its third run.
ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 100
FOR i% = 1 TO 4
  PRINT 6 DIV (i% - 3)
NEXT
100 ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 110
FOR i% = 1 TO 4
  PRINT b%(i% + 1)
NEXT
110 ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 115
FOR i% = 2 TO 5
  PRINT b%(i%); " "; a(r); " "; a(n% - 5); " "; b%(2)
NEXT
115 ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 120
FOR i% = 1 TO 3
  IF i% < 3 THEN PROCarray(a(), i%) ELSE PROCarray(c(), i%)
NEXT
120 ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 130
x = 2
FOR i% = 1 TO 4
  PRINT SQR x
  x -= 1
NEXT
130 ON ERROR OFF
PRINT "done"
END
DEF PROCpatch(find$, offset%, new$)
LOCAL p%
p% = PAGE
WHILE $p% <> find$ AND LEFT$($p%, LEN find$) <> find$
  p% += 1
ENDWHILE
p%?offset% = ASC new$
ENDPROC
REM An array parameter decoded as one-dimensional, then given a two-dimensional array.
DEF PROCarray(d(), k%)
PRINT d(1) + k%
ENDPROC
