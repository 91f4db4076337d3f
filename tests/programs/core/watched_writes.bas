REM Results remembered at a place in the text (lookups, decoded expressions, line walks) survive
REM stores into a byte block, and are forgotten by stores into the text or a variable's record:
REM each line below runs at least three times, so the third run would be from what was kept.
DIM blk% 63
count% = 5 : other% = 9 : aab = 0
p% = FNfind("DIM", PAGE) + FNline(500, PAGE) : REM creates their variables: creating one forgets everything
FOR pass% = 1 TO 7
  FOR i% = 0 TO 63 : blk%!(i% AND 60) = i% : blk%?i% = pass% : NEXT
  x% =                                        100 + 1                                        : REM the constant lies apart from what else is remembered
  aaa =                                        pass% : REM the name lies apart from the expression
  PRINT x%; " "; aaa; " "; aab; " "; count%;
  y% = 3 - 8
  z% = 40 + 2
  PRINT " "; y%; " "; z%; " "; blk%?63
  REM One change a pass, each seen on the next.
  IF pass% = 2 THEN ?(FNfind("100 + 1" + STRING$(40, " "), PAGE) + 6) = ASC"7"
  IF pass% = 3 THEN ?(FNfind("aaa =", PAGE) + 2) = ASC"b"
  IF pass% = 4 THEN $FNfind("count%;", PAGE) = "other%;"
  IF pass% = 5 THEN p% = FNfind("3 - 8", PAGE) : SWAP ?p%, p%?4
  IF pass% = 6 THEN MID$($FNfind("40 + 2", PAGE), 1, 1) = "9"
NEXT
REM A GOTO target line rewritten by *LOAD from a file holding its new text.
FOR pass% = 1 TO 4
  GOSUB 500
  IF pass% = 2 THEN PROCreplace(500, "old", "new")
NEXT
REM A GOSUB target renumbered: the next GOSUB fails, with the line of the GOSUB in ERL.
FOR pass% = 1 TO 4
  ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 300
  290 GOSUB 600
  300 IF pass% = 2 THEN ?(FNline(600, PAGE) + 1) = 601 MOD 256
NEXT
ON ERROR OFF
REM A formal list renamed after the calls that read it: the next call binds the new name.
fa = 0 : fb = 0 : fc = 0
FOR pass% = 1 TO 4
  PROCtwo(pass%, 10 * pass%)
  IF pass% = 2 THEN ?(FNfind("two(fa," + " fb)", PAGE) + 9) = ASC"c"
NEXT
REM After CLEAR the records are new: renaming one by a store into its name is seen.
CLEAR
zz = 1 : zy = 2
FOR I% = 1 TO 4
  PRINT zy;
  IF I% = 2 THEN ?(LOMEM + 4) = ASC"y"
NEXT
PRINT
REM Variables created while names with the same start are remembered; EVAL of a later one.
ab = 1
FOR I% = 1 TO 4
  ON ERROR LOCAL PRINT REPORT$ : GOTO 400
  PRINT ab; " "; EVAL("abc")
  400 IF I% = 2 THEN abc = 7 : abd = 8
NEXT
ON ERROR OFF
END
500 PRINT "old"
510 RETURN
600 PRINT "at 600"
610 RETURN
DEF PROCtwo(fa, fb)
PRINT fa; " "; fb; " "; fc
ENDPROC
DEF FNfind(s$, p%)
WHILE LEFT$($p%, LEN s$) <> s$ : p% += 1 : ENDWHILE
= p%
DEF FNline(n%, p%)
WHILE p%?1 + 256 * p%?2 <> n% : p% += ?p% : ENDWHILE
= p%
DEF PROCreplace(n%, from$, to$)
LOCAL p%, f%, i%, l%
p% = FNline(n%, PAGE)
l% = ?p%
f% = OPENOUT "line"
FOR i% = 0 TO l% - 1 : BPUT#f%, p%?i% : NEXT
CLOSE#f%
f% = OPENUP "line"
PTR#f% = FNfind(from$, p%) - p%
FOR i% = 1 TO LEN to$ : BPUT#f%, ASC MID$(to$, i%, 1) : NEXT
CLOSE#f%
OSCLI "LOAD line " + STR$~p%
ENDPROC
