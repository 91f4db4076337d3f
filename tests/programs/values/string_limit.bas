10 REM A number whose text would pass 255 characters is "String too long"; the target keeps its value.
20 A$="kept"
30 ON ERROR @%=10:PRINT REPORT$;" ";ERR;" A$=";A$:GOTO 50
40 @%=&0101FF0A:A$=STR$(PI)
50 ON ERROR @%=10:PRINT REPORT$;" ";ERR:GOTO 70
60 @%=&0101FF0A:L%=LEN(STR$(PI)):@%=10:PRINT "length ";L%
70 ON ERROR @%=10:PRINT REPORT$;" ";ERR;" A$=";LEFT$(A$,4):END
80 @%=&0101FA0A:A$=STR$(PI):@%=10:PRINT "length ";LEN(A$)
90 @%=&0101FA0A:A$=STR$(-PI)
