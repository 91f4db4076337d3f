REM One writer at a time, readers beside it, and no delete, rename or copy onto a held file.
W%=OPENOUT "f.txt":BPUT#W%,"kept";
PRINT "second OPENOUT ";OPENOUT "f.txt"
PRINT "OPENUP ";OPENUP "f.txt"
R%=OPENIN "f.txt":PRINT "OPENIN ";R%<>0
PROCtry("DELETE f.txt"):PROCtry("RENAME f.txt g.txt"):PROCtry("COPY e.txt f.txt")
CLOSE#W%
PRINT "reader sees ";GET$#R%
PROCtry("DELETE f.txt")
CLOSE#R%
R%=OPENIN "f.txt":W%=OPENUP "f.txt":PRINT "OPENUP beside a reader ";W%<>0
CLOSE#0
PROCtry("COPY e.txt f.txt"):PROCtry("RENAME f.txt g.txt"):PROCtry("DELETE g.txt")
PRINT "OPENIN after delete ";OPENIN "g.txt"
END
DEF PROCtry(c$)
ON ERROR LOCAL PRINT c$;": ";REPORT$;" (";ERR;")":ENDPROC
OSCLI c$:PRINT c$;": done"
ENDPROC
