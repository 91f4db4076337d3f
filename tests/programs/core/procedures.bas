X=1:PROCa(X+1):PRINT X
PRINT FNf("X")
DIM B(3):PROCs(B()):PRINT B(2)
PRINT FNfact(10)
PROCloc:PRINT L%
ON 2 PROCp(1) PROCp(2) PROCp(3):PRINT "back"
A%=&4F534705:ON 1 PROCw(2):PRINT "back ";~A%
PRINT FNtwo
PROCtry(1):PROCtry(2)
PROCb(1)
END
DEF PROCa(X):PRINT X:ENDPROC
DEF FNf(A$)=A$+"!"
DEF PROCs(A()):A(2)=7:ENDPROC
DEF FNfact(N):IF N<=1 THEN =1 ELSE =N*FNfact(N-1)
DEF PROCloc
LOCAL L%
L%=5:PRINT L%
ENDPROC
DEF PROCp(N):PRINT "p";N:ENDPROC
REM The caller's value that a parameter saves is data, whatever it holds.
DEF PROCw(A%):PRINT "w";A%:ENDPROC
DEF FNtwo
LOCAL A$,B
A$="ab":B=2
=A$+STR$(B)
DEF PROCb
ENDPROC
REM A name cannot start with a digit: such calls are refused, even where a DEF spells them.
DEF PROCtry(K%)
ON ERROR LOCAL PRINT ERR;" ";REPORT$:ENDPROC
IF K%=1 THEN PROC1 ELSE X=FN2
ENDPROC
DEF PROC1:PRINT "called":ENDPROC
DEF FN2=2
