REM READ takes DATA items as expressions for numbers and as text for strings; RESTORE and
REM LOCAL DATA move the pointer. Errors in an item are reported at its DATA line.
10 X = 5 : RESTORE 190 : READ A, B, C$, D$, E$ : PRINT A; " "; B; " ["; C$; "]["; D$; "]["; E$; "]"
20 READ F$, G$ : PRINT "["; F$; "]["; G$; "]"
30 RESTORE 200 : READ H$ : PRINT H$
40 RESTORE +1 : READ H$ : PRINT H$
50 RESTORE +0 : READ H$ : PRINT H$
60 DATA line sixty
70 ON ERROR LOCAL PRINT ERR; " "; REPORT$; " at "; ERL : GOTO 80
75 RESTORE 230 : READ A : PRINT A : READ A
80 ON ERROR LOCAL PRINT ERR; " "; REPORT$; " at "; ERL : GOTO 90
85 RESTORE 250 : READ H$ : PRINT H$ : READ H$
90 ON ERROR LOCAL PRINT ERR; " "; REPORT$; " at "; ERL : GOTO 100
95 RESTORE 260 : READ H$ : PRINT H$ : READ H$
100 ON ERROR LOCAL PRINT ERR; " "; REPORT$; " at "; ERL : GOTO 120
105 RESTORE DATA
120 ON ERROR OFF
130 RESTORE 200 : PROCother : READ H$ : PRINT H$
140 RESTORE 200 : FOR I% = 1 TO 1 : LOCAL DATA
145 RESTORE 230 : NEXT : READ H$ : PRINT H$
150 END
190 DATA 1+2, X, 1+2,  lead and trail  ,a:b
195 DATA "q,""x""" , ""
200 DATA line two hundred
210 PRINT "not data" : DATA hidden
220 DATA line two twenty
230 DATA 7 : REM 8
240 DATA 1/0
250 DATA "lit"+"eral"
260 DATA last
DEF PROCother
LOCAL DATA
RESTORE 220 : READ H$ : PRINT H$
ENDPROC
