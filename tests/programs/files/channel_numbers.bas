REM Every channel number outside 1-12 is "Invalid channel", those near -2^31 included.
PROCtry(&80000000):PROCtry(&80000001):PROCtry(&80000004):PROCtry(&7FFFFFFF):PROCtry(13):PROCtry(-1)
END
DEF PROCtry(C%)
ON ERROR LOCAL PRINT "channel &";STR$~C%;": ";REPORT$;" ";ERR:ENDPROC
E%=EOF#C%:PRINT "channel &";STR$~C%;": no error"
ENDPROC
