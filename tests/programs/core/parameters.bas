REM Parameters: every argument is evaluated before any formal changes, arrays go by reference,
REM and the formals get their old values back. LOCAL lists save every variable before clearing.
A = 1 : B = 2 : S$ = "out" : DIM d(3), e(2) : e(1) = 5
PROCswap(B, A) : PRINT A; " "; B
PROCmix("in", A + B, d()) : PRINT S$; " "; d(2)
PRINT FNsum3(1, 2, 3); " "; FNone(7)
PROClocals : PRINT A; " "; S$; " "; e(1)
ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 100
PROCswap(1)
100 ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 110
PRINT FNone(1, 2)
110 ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 120
PROCmix("x", 1, A)
120 ON ERROR OFF
END
DEF PROCswap(A, B) : PRINT A; " "; B : ENDPROC
DEF PROCmix(S$, N, a()) : a(2) = N : PRINT S$; " "; N : ENDPROC
DEF FNsum3(X%, Y%, Z%) = X% * 100 + Y% * 10 + Z%
DEF FNone(X%) = X% * 2
DEF PROClocals
LOCAL A, S$, e()
PRINT A; " "; S$; "|"; e(1)
A = 9 : S$ = "changed" : e(1) = 8
ENDPROC
