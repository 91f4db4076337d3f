REM In MODE 7 the transcript holds the bytes printed; the CharMap holds the number sign, the
REM underscore and the grave accent moved round
MODE 7
PRINT "#_`";CHR$129;"RED"
