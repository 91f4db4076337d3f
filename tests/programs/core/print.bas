PRINT 1;2
PRINT ~255, 10
PRINT "a","b"
PRINT "x";TAB(5);"y"
PRINT "abcdef";TAB(3);"z"
PRINT SPC 3;"s"
PRINT "c";:PRINT COUNT
PRINT '"after blank"
@%=&20106:PRINT 12.34:@%=&90A
WIDTH 4:PRINT "abcdefghij":WIDTH 0
PRINT 2.5;" ";1E10;" ";-0.001;" ";100000000
PRINT STR$(1/3);" ";STR$~(-1)
