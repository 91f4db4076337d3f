REM Cells that hold codes 10 and 13 are written to the screen file as spaces: one line per row.
PRINT "A";:VDU 27,10,27,13:PRINT "B"
PRINT "C"
