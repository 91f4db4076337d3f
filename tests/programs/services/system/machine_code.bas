REM Routines poked in as bytes: the register contract, near and far returns, the parameter
REM block, OS entries called by address, and faults as errors that ON ERROR traps.
DIM code% 255
REM ADD EAX,EBX : RET
PROCbytes(code%, "01D8C3")
A% = 2 : B% = 40 : PRINT "near: "; USR(code%)
REM ADD EAX,EBX : RETF
PROCbytes(code%, "01D8CB")
A% = 100 : B% = -1 : PRINT "far: "; USR(code%)
REM MOV EAX,ECX : SUB EAX,EDX : RET
PROCbytes(code%, "89C829D0C3")
C% = 50 : D% = 8 : PRINT "C%-D%: "; USR(code%)
REM MOV EAX,ESI : RET  (ESI is -2)
PROCbytes(code%, "89F0C3")
PRINT "ESI: "; USR(code%)
REM PUSHFD : POP EAX : RET   (the flags from F%, trap flag cleared, interrupts enabled)
PROCbytes(code%, "9C58C3")
F% = &1D5 : PRINT "flags: &"; ~USR(code%) AND &FFFF
REM MOV [Z%],EBP : RET
PROCbytes(code%, "892D" + FNword(^Z%) + "C3")
X% = 7 : A$ = "text"
CALL code%, X%, A$
PRINT "count "; ?Z%; ", types "; Z%?1; " &"; ~Z%?6
PRINT "addresses "; Z%!2 = ^X%; " "; Z%!7 = ^A$
DIM r(3)
CALL code%, r(), $code%, ?code%, r(1)
PRINT "count "; ?Z%; ", types &"; ~Z%?1; " &"; ~Z%?6; " "; Z%?11; " "; Z%?16
REM MOV AL,"!" : CALL oswrch : MOV AL,13 : CALL osasci : RET
SYS "GetProcAddress", 0, "oswrch" TO oswrch%
SYS "GetProcAddress", 0, "osasci" TO osasci%
PROCbytes(code%, "B021E8" + FNword(oswrch% - code% - 7) + "B00DE8" + FNword(osasci% - code% - 14) + "C3")
CALL code%
REM the entry's address is a routine of its own
A% = ASC("#") : CALL oswrch% : PRINT
REM Faults: each is an error, and the next call runs as usual.
PROCfault("A100000000C3", "read of address 0")
PROCfault("31C9F7F1C3", "divide by zero")
PROCfault("0F0B", "UD2")
PROCfault("FFE0", "jump to A%")
PROCfault("E8FBFFFFFF", "endless recursion")
PROCfault("C705" + FNword(oswrch%) + "00000000C3", "write to the entry page")
PROCfault("F4", "HLT")
PROCfault("FFE8", "far jump through a register")
PROCfault("FFD8", "far call through a register")
PROCfault("CD21C3", "INT 21")
PROCbytes(code%, "01D8C3")
A% = 1 : B% = 2 : PRINT "after the faults: "; USR(code%)
REM The assembler's CALL "name" reaches the entry and our own functions.
DIM asm% 100
P% = asm%
[OPT 0
MOV AL, ASC("a") : CALL "oswrch"
PUSH 3 : CALL "Sleep"
CALL "osnewl" : RET
]
CALL asm%
END

DEF PROCfault(h$, what$)
ON ERROR LOCAL PRINT what$; ": "; ERR; " "; REPORT$ : ENDPROC
PROCbytes(code%, h$)
A% = &1000
CALL code%
PRINT what$; ": returned"
ENDPROC

DEF PROCbytes(a%, h$)
LOCAL i%
FOR i% = 1 TO LEN(h$) STEP 2
  a%?((i% - 1) DIV 2) = EVAL("&" + MID$(h$, i%, 2))
NEXT
ENDPROC

DEF FNword(w%)
LOCAL i%, h$
FOR i% = 0 TO 3
  h$ += RIGHT$("0" + STR$~((w% >> (8 * i%)) AND 255), 2)
NEXT
= h$
