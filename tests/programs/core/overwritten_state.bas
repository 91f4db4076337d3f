REM Interpreter state overwritten by indirection ends in an error, never in a crash
T%=HIMEM+4: REM the committed top
C%=0
ON ERROR C%+=1: PRINT "error ";ERR;": ";REPORT$: ON C% GOTO 100,200 ELSE END
REM A return address at the last committed bytes, which open a string that never closes
?(T%-2)=&F1: ?(T%-1)=34
GOSUB 1000
PRINT "not here"
100 GOSUB 1100
PRINT "not here"
200 PRINT "done"
END
1000 !(HIMEM-4)=T%-2: RETURN
1100 !(HIMEM-4)=T%+100: RETURN
