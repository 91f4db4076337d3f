REM Bodies that begin on the line after their definition: TRACE shows the lines entered, and an
REM error on such a body's first line is reported at that line, also when trapped. A function's
REM result that is a LOCAL string survives the string's restoring.
10 TRACE ON
20 PRINT FNtwice(3)
30 PROCshow(1)
40 TRACE OFF
50 ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 70
60 PRINT FNfail(1)
70 ON ERROR OFF
80 PRINT FNinline(4); " "; FNinline(5)
85 S$ = "outer" : PRINT FNlocal$; " "; S$; " "; FNlocal$
90 PRINT FNfail(2)
100 END
110 DEF FNtwice(X%)
120 = X% * 2
130 DEF PROCshow(Y%)
140 PRINT "show "; Y%
150 ENDPROC
160 DEF FNfail(Z%)
170 = Z% / 0
180 DEF FNinline(W%) : LOCAL V% : V% = W% + 1
190 = V%
200 DEF FNlocal$
210 LOCAL S$ : S$ = "inner"
220 = S$
