REM Assembled code that runs: two-pass forward branches, a loop over a DIM block, a routine that
REM prints through CALL "oswrch", one that uses the parameter block of CALL, and a routine
REM assembled again over itself.
DIM code% 400, data% 100
FOR i% = 0 TO 9 : data%!(i% * 4) = i% * i% : NEXT
FOR pass% = 0 TO 2 STEP 2
  P% = code%
  [OPT pass%
  .sum ; EAX = the sum of the ECX words at EBX
  XOR EAX, EAX
  JECXZ sum_done
  .sum_loop ADD EAX, [EBX]
  ADD EBX, 4
  LOOP sum_loop
  .sum_done RET
  .print ; writes the string at EBX up to its CR
  MOV AL, [EBX]
  CMP AL, 13
  JE print_done
  CALL "oswrch"
  INC EBX
  JMP SHORT print
  .print_done RET
  .double ; doubles the integer variable named first in the parameter block
  MOV EBX, [EBP+2]
  MOV EAX, [EBX]
  ADD EAX, EAX
  MOV [EBX], EAX
  RET
  .sign ; EAX = the sign of EAX, by forward branches
  CMP EAX, 0
  JG positive
  JL negative
  RET
  .positive MOV EAX, 1 : RET
  .negative MOV EAX, -1 : RET
  ]
NEXT
B% = data% : C% = 10 : PRINT USR(sum)
$data% = "Hello from machine code" : B% = data% : CALL print : PRINT
n% = 21 : CALL double, n% : PRINT n%
A% = 5 : PRINT USR(sign); : A% = -7 : PRINT USR(sign); : A% = 0 : PRINT USR(sign)
P% = code% : [OPT 2 : MOV EAX, 1 : RET : ] : PRINT USR(code%);
P% = code% : [OPT 2 : MOV EAX, 2 : RET : ] : PRINT USR(code%)
