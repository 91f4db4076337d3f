REM Assignments to the static integer variables: reals are converted, a string or a number out of
REM range is an error, compound operators and indirection after the name go their own ways. LOCAL
REM saves and clears them, alone and in a list.
A% = 7.9 : B% = -2.5 : C% = 1E3 : D% = &7FFFFFFF
PRINT A%; " "; B%; " "; C%; " "; D%
F% = 6 : F% += 4 : F% *= 3 : F% DIV= 7 : PRINT F%
G% = PAGE : G%?0 = G%?0 : H% = 5
PRINT H%
ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 100
I% = 2147483648
100 ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 110
J% = "text"
110 ON ERROR LOCAL PRINT REPORT$; " at "; ERL : GOTO 120
K% = : PRINT "not reached"
120 ON ERROR OFF
PRINT I%; " "; J%; " "; K%
A% = 1 : B% = 2 : C% = 3 : PROCstatic_locals : PRINT A%; " "; B%; " "; C%
END
DEF PROCstatic_locals
LOCAL A%
LOCAL B% , C%
PRINT A%; " "; B%; " "; C% : A% = 7 : B% = 8 : C% = 9
ENDPROC
