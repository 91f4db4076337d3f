REM Channel functions in expressions run three times at one place (the third time decoded): the
REM bytes in order, PTR#, EXT# and EOF# as they move, a real and a bracketed channel, and the
REM same errors, each on its third run.
C%=OPENOUT "bytes.dat"
FOR i%=1 TO 12 : BPUT#C%,64+i% : NEXT
CLOSE#C%
c=OPENIN "bytes.dat"
FOR pass%=1 TO 4
  PRINT PTR#c;" ";BGET#c;" ";EOF#c;" ";EXT#c;" ";BGET# c * 2 + PTR# c;" ";NOT EOF#(c) AND 1
NEXT
PRINT BGET#c; " "; EOF#c
ON ERROR LOCAL PRINT REPORT$;" at ";ERL : GOTO 100
FOR pass%=1 TO 4
  PRINT BGET#c + pass%
  IF pass%=2 THEN CLOSE#c
NEXT
100 ON ERROR LOCAL PRINT REPORT$;" at ";ERL : GOTO 110
C%=OPENIN "bytes.dat"
FOR pass%=1 TO 4
  PRINT PTR#(C% + pass% DIV 3)
NEXT
110 ON ERROR LOCAL PRINT REPORT$;" at ";ERL : GOTO 120
FOR pass%=1 TO 4
  PRINT EXT#(C% + 2 ^ 31 * (pass% DIV 3))
NEXT
120 ON ERROR OFF
CLOSE#0
PRINT "done"
