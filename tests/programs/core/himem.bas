REM HIMEM= moves the interpreter stack only when it is empty
H%=HIMEM
HIMEM=HIMEM-4096
!(H%-8)=12345: REM where the first frame would go if the stack had stayed
PROCa
PRINT "back ";H%-HIMEM;" ";!(H%-8)
A%=1: PROCb(3): PRINT "A% ";A%;" ";H%-HIMEM
PRINT FNc(5);" ";H%-HIMEM
HIMEM=LOMEM+100
END
DEF PROCa
HIMEM=HIMEM-4096
PRINT "in ";H%-HIMEM
ENDPROC
DEF PROCb(N%)
LOCAL A%
A%=2
HIMEM=HIMEM+N%*4096
ENDPROC
DEF FNc(N%)
HIMEM=HIMEM-N%*4096
=N%*2
