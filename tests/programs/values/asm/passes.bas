REM Assembly into a DIM block: the bytes stored, P% after them, two passes with forward labels,
REM offset assembly at O%, and labels that are ordinary variables.
DIM code% 300, other% 40
P% = code% : [OPT 0 : MOV EAX, 1 : RET : ]
PROCdump(code%, P% - code%)
FOR pass% = 0 TO 2 STEP 2
  P% = code%
  [OPT pass%
  .start CMP EAX, 0 : JE zero
  MOV EAX, [EBX+4] : JMP SHORT done
  .zero mov eax, 5 \ lower case, and a comment
  .done RET
  ]
NEXT
PROCdump(code%, P% - code%)
PRINT start - code%; " "; zero - code%; " "; done - code%; " "; P% - code%
REM A long forward jump needs NEAR: the first pass takes it as P%, the second fills it in.
FOR pass% = 0 TO 2 STEP 2
  P% = code%
  [OPT pass% : JE NEAR far_away : ]
  P% = code% + 200
  [OPT pass% : .far_away NOP : ]
NEXT
PROCdump(code%, 6)
REM OPT 4: the bytes go to O%, labels and branches still count from P%.
P% = &10000000 : O% = other%
[OPT 6 : .here NOP : JMP here : ]
PROCdump(other%, O% - other%)
PRINT ~P%; " "; ~here
REM DB, DW, DD and strings.
P% = code% : [OPT 2 : DB 1 : DW &203 : DD &7060504 : DB "Hi" + CHR$33 : ]
PROCdump(code%, P% - code%)
REM Expressions wherever a number goes.
base% = 8 : P% = code%
[OPT 2 : MOV EAX, [EBX + base% * 2] : ADD ECX, base% DIV 2 : MOV EDX, base%[ESI] : ]
PROCdump(code%, P% - code%)
END

DEF PROCdump(a%, n%)
LOCAL i%
FOR i% = 0 TO n% - 1 : PRINT RIGHT$("0" + STR$~(a%?i%), 2); " "; : NEXT
PRINT
ENDPROC
