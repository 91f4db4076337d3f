REM INPUT: the prompt forms, several variables from one line, field rules
INPUT A
INPUT "Size" S
INPUT "Size", T
INPUT "Size"; U
PRINT A;" ";S;" ";T;" ";U
INPUT A, B
PRINT A;" ";B
INPUT "First" A, B
PRINT A;" ";B
INPUT "P" A, "Q" B
PRINT A;" ";B
INPUT N
PRINT N
INPUT Q$, R$
PRINT "[";Q$;"][";R$;"]"
INPUT Q$, R$
PRINT "[";Q$;"][";R$;"]"
INPUT LINE L$
PRINT "[";L$;"]"
LINE INPUT L$
PRINT "[";L$;"]"
INPUT TAB(3) "at three" X
PRINT X
INPUT 'X
PRINT X;" ";COUNT
ON ERROR PRINT "error ";ERR;" ";REPORT$:GOTO 30
INPUT Q$
30 ON ERROR PRINT "error ";ERR;" ";REPORT$:END
DIM Z(2)
INPUT Z()
