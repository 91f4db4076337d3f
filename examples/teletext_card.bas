REM A teletext test card: MODE 7 with its colours, backgrounds, mosaics contiguous and
REM separated, held mosaics, double height, the teletext symbols and concealed text.
MODE 7
VDU 23,1,0;0;0;0;
REM The title, double height in yellow on blue, over rows 0 and 1
FOR row% = 0 TO 1
  PRINT TAB(0,row%);CHR$132;CHR$157;CHR$131;CHR$141;"   TELETEXT TEST CARD";
NEXT
REM Colour bars of full blocks, four rows tall
FOR row% = 3 TO 6
  PRINT TAB(2,row%);
  FOR colour% = 1 TO 7
    PRINT CHR$(144+colour%);STRING$(4,CHR$255);
  NEXT
NEXT
REM Text in the seven colours
PRINT TAB(0,8);CHR$129;"RED";CHR$130;"GREEN";CHR$131;"YELLOW";CHR$132;"BLUE";
PRINT TAB(0,9);CHR$133;"MAGENTA";CHR$134;"CYAN";CHR$135;"WHITE";
REM Strips of background colour
PRINT TAB(2,11);
FOR colour% = 1 TO 7
  PRINT CHR$(128+colour%);CHR$157;"   ";
NEXT
PRINT CHR$156;
REM Every mosaic, contiguous then separated
PRINT TAB(0,13);CHR$146;
FOR code% = 160 TO 191 : PRINT CHR$code%; : NEXT
PRINT TAB(0,14);CHR$150;CHR$154;
FOR code% = 224 TO 255 : PRINT CHR$code%; : NEXT
REM The symbols of the character set
PRINT TAB(0,16);CHR$131;"Symbols: # _ ` [ \ ] ^ { | } ~ ";
VDU 27,127
REM Held mosaics repeated through colour changes
PRINT TAB(0,18);CHR$145;"s";CHR$158;CHR$146;CHR$147;CHR$148;CHR$149;CHR$150;CHR$151;CHR$159;CHR$135;"held";
REM Double height in the middle of a row
FOR row% = 20 TO 21
  PRINT TAB(0,row%);"Normal ";CHR$141;CHR$134;"Double";CHR$140;CHR$135;"normal";
NEXT
REM Concealed text shows nothing
PRINT TAB(0,23);CHR$130;"Concealed:";CHR$152;"SECRET";CHR$130;"<";
key% = GET
