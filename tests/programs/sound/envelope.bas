REM ENVELOPE writes record n AND 15 (17 is record 1): the low bytes of its 13 values, then two
REM zero bytes; byte 15 is left alone. Bad operands are clean errors.
B%=PAGE-6144+&600
B%?31=99:B%?29=7
ENVELOPE 17,1,2,3,4,5,6,7,8,9,10,11,12,13
FOR I%=0 TO 15:PRINT ;B%?(16+I%);" ";:NEXT:PRINT
ENVELOPE 18,-1,255,256,-129,0,0,0,0,0,0,0,0,0
FOR I%=0 TO 3:PRINT ;B%?(32+I%);" ";:NEXT:PRINT
PRINT ;ADVAL(-5);" ";ADVAL(-8)
PROCtry(1):PROCtry(2):PROCtry(3):PROCtry(4):PROCtry(5)
PRINT ;ADVAL(-8)
END
DEF PROCtry(N%)
ON ERROR LOCAL PRINT ;N%;": ";ERR:ENDPROC
IF N%=1 THEN SOUND 1,"x",1,1
IF N%=2 THEN SOUND 1,1
IF N%=3 THEN SOUND 1,-15,1,1E20
IF N%=4 THEN ENVELOPE 1,2
IF N%=5 THEN SOUND -1,-1,-1,-1:PRINT "queued"
ENDPROC
