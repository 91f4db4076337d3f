REM Every form of assignment, each run twice at the same place (the second time its target's
REM lookup is remembered there).
DIM a(3), b%(2, 2), s$(2), blk% 8
x = 0 : y% = 0 : p% = blk% : t$ = "" : k = 0
FOR i% = 1 TO 2
  x = i% / 4 : x += 1 : x *= 2
  y% = i% * 3 : y% MOD= 4
  p%?1 = 40 + i% : p%!4 = -i%
  a(i%) = i% + 0.5 : a(i%) -= 1
  b%(i%, 1) = i% * 10 : b%(i%, 1) DIV= 3
  a() = 7 : a(3) = x
  s$(i%) = "s" + STR$(i%) : t$ += "t"
  k = k + 1
  PRINT x; " "; y%; " "; blk%?1; " "; blk%!4; " "; a(i%); " "; a(3); " "; b%(i%, 1); " "; s$(i%); " "; t$; " "; k
NEXT
ON ERROR PRINT REPORT$ : END
FOR i% = 1 TO 2
  IF i% = 2 THEN x = "text"
  x = 5
NEXT
