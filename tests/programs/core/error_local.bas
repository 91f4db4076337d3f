PROCp
PRINT "caller continues"
X = 1/0
END
DEF PROCp
ON ERROR LOCAL PRINT "trapped ";REPORT$:ENDPROC
PRINT "in p"
Y = 1/0
PRINT "never"
ENDPROC
