REM MODE numbers, the EGA remapping, COUNT, colour masks, graphics actions, user modes
PRINT "abc";:MODE 135:C%=COUNT:PRINT "mode ";?(@vdu%+72);" count ";C%
PROCtry(34)
PRINT "after bad mode ";?(@vdu%+72)
*EGA
MODE 0:PRINT "EGA 0: ";?(@vdu%+72);" ";!784;"x";!788;" colours ";?(@vdu%+73)+1
MODE 7:PRINT "EGA 7: ";?(@vdu%+72)
MODE 20:PRINT "EGA 20: ";?(@vdu%+72)
*EGA OFF
MODE 0:PRINT "EGA OFF 0: ";?(@vdu%+72);" ";!784;"x";!788;" colours ";?(@vdu%+73)+1
MODE 7:PRINT "EGA OFF 7: ";?(@vdu%+72)
PRINT "flags kept ";?(@vdu%+74) AND 6
*NOEGA
MODE 0:PRINT "NOEGA 0: ";?(@vdu%+72)
MODE 1
COLOUR 5:COLOUR 130
PRINT "text ";?(@vdu%+70);" on ";?(@vdu%+71)
GCOL 4,0:PRINT "GCOL 4,0: rop ";?(@vdu%+64);" colour ";?(@vdu%+65)
GCOL 5,1:PRINT "GCOL 5,1: rop ";?(@vdu%+64);" colour ";?(@vdu%+65)
GCOL 2,129:PRINT "GCOL 2,129: rop ";?(@vdu%+66);" colour ";?(@vdu%+67)
GCOL 1,6:PRINT "GCOL 1,6: rop ";?(@vdu%+64);" colour ";?(@vdu%+65)
GCOL 3,7:PRINT "GCOL 3,7: rop ";?(@vdu%+64);" colour ";?(@vdu%+65)
GCOL 2:PRINT "GCOL 2: rop ";?(@vdu%+64);" colour ";?(@vdu%+65)
PROCuser(1601,100,8,16):PRINT "after 1601 wide: mode ";?(@vdu%+72);" width ";!784
PROCuser(800,-1,8,16):PRINT "after height -1: mode ";?(@vdu%+72);" width ";!784;" height ";!788
PROCuser(640,480,0,16)
PROCuser(640,480,8,0)
PROCuser(800,600,8,16)
PRINT TAB(99,36);POS;" ";VPOS;
PRINT TAB(0,0);"user mode ";?(@vdu%+72);" ";!792;"x";!796;" colours ";?(@vdu%+73)+1
PROCuser(1600,1200,255,255)
PRINT "huge cells ";!792;"x";!796;" mask ";?(@vdu%+73);
PROCuser(1600,1200,1,1)
PRINT TAB(0,127);"tiny cells ";POS;" ";VPOS
END

DEF PROCtry(M%)
ON ERROR LOCAL PRINT "MODE ";M%;": error ";ERR;" ";REPORT$:ENDPROC
MODE M%
ENDPROC

DEF PROCuser(W%,H%,X%,Y%)
ON ERROR LOCAL PRINT W%;"x";H%;" cell ";X%;"x";Y%;": error ";ERR;" ";REPORT$:ENDPROC
VDU 23,22,W%;H%;X%,Y%,16,0
ENDPROC
