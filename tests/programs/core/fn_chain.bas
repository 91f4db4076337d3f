REM CHAIN to a program whose lines lie at the same addresses, its FN defined otherwise there.
REM (fn_next.zorb: these lines, the third "END : REM abcdef", FNv giving N% * 20.)
FOR I% = 1 TO 4 : PRINT FNv(I%) + 1; : NEXT : PRINT
CHAIN "fn_next"
DEF FNv(N%) = N% * 10
