REM Each error of the assembler with its message, and the bytes an error leaves behind.
DIM code% 300
FOR n% = 1 TO 17 : PROCtry(n%) : NEXT
END

DEF PROCtry(n%)
ON ERROR LOCAL PRINT n%; " "; ERR; " "; REPORT$; " "; P% - start% : ENDPROC
P% = code% : start% = code%
CASE n% OF
WHEN 1: [OPT 2 : JE code% + 200 : ]
WHEN 2: [OPT 2 : INC [EBX] : ]
WHEN 3: lbl = 0 : [OPT 0 : .lbl NOP : .lbl NOP : ]
WHEN 4: s$ = "" : [OPT 2 : .s$ : ]
WHEN 5: DIM arr(2) : [OPT 2 : .arr() : ]
WHEN 6: [OPT 2 : FOO EAX : ]
WHEN 7: [OPT 2 : MOV EAX, [ESP*2] : ]
WHEN 8: [OPT 2 : NOP EAX : ]
WHEN 9: [OPT 2 : MOV AX, EBX : ]
WHEN 10: [OPT 2 : MOV EAX, "x" : ]
WHEN 11: [OPT 2 : JMP nowhere : ]
WHEN 12: P% = 100 : start% = P% : [OPT 2 : NOP : ]
WHEN 13: [OPT 2 : CALL "no_such_routine" : ]
WHEN 14: [OPT 0 : JE code% + 200 : JMP nowhere : ] : PRINT "pass 1: "; ~code%?1; " "; code%!3
WHEN 15: [OPT 2 : NOP : NOP : RET EAX : ]
WHEN 16: P% = &7FFFFFF0 : start% = P% : [OPT 2 : NOP : ]
WHEN 17: [OPT 2 : NOP : ] : PRINT "OPT after ]: "; ?419 DIV 16
ENDCASE
PRINT n%; " no error"
ENDPROC
