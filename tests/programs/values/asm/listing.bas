REM The listing of OPT 5 and 7: the address, the bytes (seven a line, read back from O% under
REM OPT 4), the label at column 30 and the statement as written at column 40.
DIM code% 100
P% = &400000 : O% = code%
[OPT 5
.start NOP ; comment
MOV EAX, [EBX+ESI*4+&12345678] : DB "A long string"
.loop DEC ECX : JNZ loop
.alone
; just a comment
and eax, NOT 0 : REP STOSD
]
PRINT "after"
P% = &500000 : O% = code% : [OPT 4 : NOP : OPT 7 : NOP : ]
PRINT "quiet"
