REM The classic entries at &FFE0-&FFF7 run on the host; other low addresses are refused.
A% = 65 : CALL &FFEE
A% = 66 : CALL &FFE3
A% = 13 : CALL &FFE3
CALL &FFE7
PRINT "Q"; : VDU 8
c% = USR(&FFF4) DIV 256
PRINT : PRINT "at cursor: "; CHR$(c%)
DIM block% 40
VDU 23, 200, 1, 2, 4, 8, 16, 32, 64, 128
?block% = 200
X% = block% AND 255 : Y% = block% >> 8
CALL &FFF1
PRINT "pattern: "; block%?1; " "; block%?2; " "; block%?8
e% = USR(&FFE7)
PRINT "EDX back: "; e% = block%
f% = OPENOUT "t.txt" : PRINT#f%, "typed" : CLOSE#f%
$block% = "TYPE t.txt"
CALL &FFF7
FOR a% = 0 TO 4
  READ addr%
  PROCcall(addr%)
NEXT
END
DATA &FF00, &FFDF, &FFE1, &FFFF, 1000
DEF PROCcall(a%)
ON ERROR LOCAL PRINT "CALL &"; ~a%; ": "; REPORT$; " "; ERR : ENDPROC
CALL a%
PRINT "CALL &"; ~a%; " returned"
ENDPROC
