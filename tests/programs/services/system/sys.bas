REM SYS by name (OS entries, our own functions, C library functions) and by address.
SYS "GetTickCount" TO t1%
REPEAT SYS "GetTickCount" TO t2% : UNTIL t2% <> t1%
PRINT "tick advances: "; t2% - t1% > 0
SYS "timeGetTime" TO t3% : PRINT "timeGetTime: "; ABS(t3% - t2%) < 1000
SYS "SetLastError", 1234 : SYS "GetLastError" TO e% : PRINT "last error: "; e%
SYS "GetModuleHandle", 0 TO h% : PRINT "own module: "; h% <> 0
SYS "GetModuleHandleA", "user32.dll" TO h% : PRINT "user32: "; h% <> 0
SYS "GetModuleHandle", "nothing" TO h% : SYS "GetLastError" TO e% : PRINT "nothing: "; h%; " "; e%
SYS "Sleep", 20
SYS "strlen", "hello" TO n% : PRINT "strlen: "; n%
SYS "abs", -5 TO n% : PRINT "abs: "; n%
DIM buf% 255
SYS "sprintf", buf%, "%d %d %d %d %d %d %d %d %d %d %d %d %d %x", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 255 TO n%
PRINT "sprintf with 16 arguments: "; n%; " "; FNz(buf%)
DIM code% 255
REM MOV EAX,[ESP+4] : ADD EAX,[ESP+8] : RET
PROCbytes(code%, "8B44240403442408C3")
SYS code%, 3, 4 TO r% : PRINT "machine code, plain RET: "; r%
REM the same with RET 8
PROCbytes(code%, "8B44240403442408C20800")
SYS code%, 30, 40 TO r% : PRINT "machine code, RET 8: "; r%
REM a string argument arrives zero-terminated: return its first and last bytes
REM MOV EDX,[ESP+4] : MOVZX EAX,BYTE [EDX] : MOVZX ECX,BYTE [EDX+3] : SHL ECX,8 : OR EAX,ECX : RET
PROCbytes(code%, "8B5424040FB6020FB64A03C1E10809C8C3")
SYS code%, "abc" TO r% : PRINT "string bytes: "; r% AND 255; " "; r% >> 8
REM machine code calling our own function through its address: Sleep removes its argument
SYS "GetProcAddress", 0, "Sleep" TO sleep%
REM PUSH 1 : CALL Sleep : MOV EAX,ESP : RET
PROCbytes(code%, "6A01E8" + FNword(sleep% - code% - 7) + "89E0C3")
SYS code% TO a% : SYS code% TO b% : PRINT "stack kept by Sleep: "; a% = b%
DIM a%(1)
PROCe0
PROCe1
PROCe2
PROCe3
PROCe4
PROCe5
PROCe6
END

DEF PROCe0
ON ERROR LOCAL PRINT "TO s$: "; ERR; " "; REPORT$ : ENDPROC
SYS "GetTickCount" TO s$
PRINT "TO s$: no error"
ENDPROC

DEF PROCe1
ON ERROR LOCAL PRINT "unknown name: "; ERR; " "; REPORT$ : ENDPROC
SYS "NoSuchFunction"
PRINT "unknown name: no error"
ENDPROC

DEF PROCe2
ON ERROR LOCAL PRINT "SYS 1000: "; ERR; " "; REPORT$ : ENDPROC
SYS 1000
PRINT "SYS 1000: no error"
ENDPROC

DEF PROCe3
ON ERROR LOCAL PRINT "SYS &FFFF: "; ERR; " "; REPORT$ : ENDPROC
SYS &FFFF
PRINT "SYS &FFFF: no error"
ENDPROC

DEF PROCe4
ON ERROR LOCAL PRINT "outside the arena: "; ERR; " "; REPORT$ : ENDPROC
SYS &7FFFFFF0
PRINT "outside the arena: no error"
ENDPROC

DEF PROCe5
ON ERROR LOCAL PRINT "TO array: "; ERR; " "; REPORT$ : ENDPROC
SYS "GetTickCount" TO a%()
PRINT "TO array: no error"
ENDPROC

REM a 17th argument is not read: what follows is the rest of the statement
DEF PROCe6
ON ERROR LOCAL PRINT "17 arguments: "; ERR; " "; REPORT$ : ENDPROC
SYS "sprintf", buf%, "%d", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
PRINT "17 arguments: no error"
ENDPROC

DEF FNz(a%)
LOCAL s$
WHILE ?a% : s$ += CHR$?a% : a% += 1 : ENDWHILE
= s$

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
