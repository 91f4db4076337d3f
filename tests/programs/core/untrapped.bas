10 PRINT "start"
20 A = B
