REM Wrapping, VDU 31, TAB(x,y), POS and VPOS, a text viewport (VDU 28) and CLS inside it
PRINT STRING$(85,"a")
PRINT STRING$(80,"b");
PRINT POS;" ";VPOS
VDU 31,70,5:PRINT "seventy";
PRINT TAB(3,7);"tab";POS;" ";VPOS
VDU 31,80,8:PRINT "<";
VDU 31,200,9:PRINT "ignored";
PRINT TAB(0,12);STRING$(40,"x")
PRINT STRING$(40,"x")
VDU 28,10,13,29,11
PRINT "in the viewport";POS;" ";VPOS
CLS
PRINT STRING$(25,"v");
PRINT POS;" ";VPOS
VDU 28,30,13,20,11:PRINT "bad viewport ignored";
VDU 26
PRINT TAB(0,20);POS;" ";VPOS
