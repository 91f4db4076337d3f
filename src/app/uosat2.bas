10 REM UOSAT-2 telemetry display: finds the frames of a capture file and shows their channels
20 REM The status labels (5000-5950) and state names (6000-6210) are found by line number.
30 REM Line 3160 is the error handler; its RETURN re-enters the main loop at line 200.
80 REPEAT
90 PRINT
100 PRINT "Enter TELEMETRY DATA file name "
110 INPUT "or press return for default file TEMP.DAT  "reply$
120 IF reply$="" THEN reply$="TEMP.DAT"
130 f1=OPENIN(reply$)
140 IF f1<1 THEN PRINT '"File not found!"
150 UNTIL f1>0
160 file_length%=EXT#f1 : file_ptr%=0
170 DIM c%(6)
180 DIM m%(6)
185 FOR i%=0 TO 6 : m%(i%)=ASC MID$("UOSAT-2",i%+1,1) : NEXT
195 ON ERROR GOSUB 3160
200 REPEAT
210 PROCget_uosat2
220 file_ptr%=PTR#f1
230 PRINT "Telemetry block found"
240 PRINT "File pointer =  ";file_ptr%
250 PROCdisplay_time
260 PRINT '''"Display analogue TM? <Y/N> ";
270 reply$=GET$ : PRINT reply$
280 IF FNyes THEN PROCanalogue_tm
290 PRINT ''"Display Status TM? <Y/N> ";
300 reply$=GET$ : PRINT reply$
310 IF FNyes THEN PROCstatus_tm
320 PRINT ''"Another frame? <Y/N> ";"  or R to reset file pointer  ";
330 reply$=GET$ : PRINT reply$
340 IF reply$="R" OR reply$="r" THEN PROCreset_file
350 UNTIL FNno
360 CLOSE#0
370 *BYE
400 REM Frame search: from the current position to the next marker. A byte that breaks a partial
410 REM match may itself be the marker's first letter, so it starts the next match (UUOSAT-2).
420 REM The search gives up in the last 10 bytes: the end of the data, which the handler at 3160
425 REM takes over. Bytes are counted rather than asking PTR# each time, which is far slower.
430 DEF PROCget_uosat2
440 LOCAL b%, i%, left%
450 left%=file_length%-10-PTR#f1
460 REPEAT
470 b%=BGET#f1 : left%-=1
480 IF b%=m%(i%) THEN i%+=1 ELSE i%=-(b%=m%(0)) : IF left%<0 THEN ERROR 254,"End of data"
490 UNTIL i%=7
500 ENDPROC
520 REM Date and time stamp: after the marker's spaces, YYMMDD, a day of the week, HHMMSS
530 DEF PROCdisplay_time
540 LOCAL b%
550 REPEAT b%=BGET#f1 : UNTIL b%<>32
560 PTR#f1=PTR#f1-1
570 PRINT '"Date  ";CHR$BGET#f1;CHR$BGET#f1;"-";CHR$BGET#f1;CHR$BGET#f1;"-";CHR$BGET#f1;CHR$BGET#f1;
580 b%=BGET#f1
590 PRINT "   Time  ";CHR$BGET#f1;CHR$BGET#f1;":";CHR$BGET#f1;CHR$BGET#f1;":";CHR$BGET#f1;CHR$BGET#f1
600 ENDPROC
1000 REM Analogue channels in engineering units, section by section
1010 DEF PROCanalogue_tm
1020 analogue%=TRUE : p%=15 : @%=&20106
1030 PRINT '"EXTERNAL TEMPERATURES 'C"'
1040 PROCget_tm(17) : PRINT "+X";TAB(p%),FNtemp(n%)
1050 PROCget_tm(27) : PRINT "-X";TAB(p%),FNtemp(n%)
1060 PROCget_tm(18) : PRINT "+Y";TAB(p%),FNtemp(n%)
1070 PROCget_tm(28) : PRINT "-Y";TAB(p%),FNtemp(n%)
1080 PROCget_tm(19) : PRINT "+Z";TAB(p%),FNtemp(n%)
1090 PROCget_tm(29) : PRINT "-Z";TAB(p%),FNtemp(n%)
1100 PROCget_tm(11) : PRINT "Nav mag (wing)";TAB(p%),95.7-0.29*n%
1110 PRINT '"More Channels? Y/N "; : reply$=GET$ : PRINT
1120 IF FNno THEN @%=10 : ENDPROC
1130 PRINT '"EQUIPMENT TEMPERATURES 'C"
1140 PROCget_tm(57) : PRINT '"Battery";TAB(p%),FNtemp(n%)
1150 PROCget_tm(39) : PRINT "Telemetry";TAB(p%),FNtemp(n%)
1160 PROCget_tm(37) : PRINT "145 MHz Beacon";TAB(p%),FNtemp(n%)
1170 PROCget_tm(47) : PRINT "435 MHz Beacon";TAB(p%),FNtemp(n%)
1180 PROCget_tm(58) : PRINT "2.4 GHz Beacon";TAB(p%),FNtemp(n%)
1190 PROCget_tm(48) : PRINT "P/W (-Y)";TAB(p%),FNtemp(n%)
1200 PROCget_tm(49) : PRINT "BCR (-Y)";TAB(p%),FNtemp(n%)
1210 PROCget_tm(59) : PRINT "CCD Imager";TAB(p%),FNtemp(n%)
1220 PROCget_tm(38) : PRINT "Cmd deoder";TAB(p%),FNtemp(n%)
1230 PRINT '"More Channels? Y/N "; : reply$=GET$ : PRINT
1240 IF FNno THEN @%=10 : ENDPROC
1250 @%=&20006 : array_sum=0
1260 PRINT '"SOLAR ARRAY CURRENTS"'
1270 PROCget_tm(30) : cur=FNarraycur(n%) : array_sum+=cur : PRINT "+X";TAB(p%),cur
1280 PROCget_tm(20) : cur=FNarraycur(n%) : array_sum+=cur : PRINT "-X";TAB(p%),cur
1290 PROCget_tm(10) : cur=FNarraycur(n%) : array_sum+=cur : PRINT "+Y";TAB(p%),cur
1300 PROCget_tm(0) : cur=FNarraycur(n%) : array_sum+=cur : PRINT "-Y";TAB(p%),cur
1310 PRINT "Total";TAB(p%),array_sum
1320 @%=&20106
1330 PROCget_tm(40) : array_volts=0.1*n%-51.5 : PRINT "Array Voltage";TAB(p%),array_volts
1340 PRINT '"More Channels? Y/N "; : reply$=GET$ : PRINT
1350 IF FNno THEN @%=10 : ENDPROC
1360 p%=20
1370 PRINT '"POWER SUPPLIES"'
1380 PROCget_tm(52) : batt_volts=0.021*n% : PRINT "Battery voltage";TAB(p%),batt_volts
1390 PROCget_tm(53) : IF n%<450 THEN @%=&20306 : PRINT "Cell voltage ";TAB(p%),0.0053*n% : @%=&20106
1400 PROCget_tm(50) : chg_curr=8.8*(n%-513) : PRINT "Charge current";TAB(p%),chg_curr
1410 PROCget_tm(51) : line_curr=5*n% : PRINT "+14V line current";TAB(p%),line_curr
1420 PROCget_tm(21) : PRINT "+10V line current";TAB(p%),0.97*n%
1430 PROCget_tm(41) : PRINT "+5V line current";TAB(p%),0.97*n%
1440 PROCget_tm(31) : PRINT "-10V line current";TAB(p%),0.48*n%
1450 PROCget_tm(54) : PRINT "Telmetry current";TAB(p%),0.02*n%
1460 PROCget_tm(44) : PRINT "Command RX current";TAB(p%),0.92*n%
1470 REM In eclipse the array gives nothing: no efficiency to show, rather than a division by zero
1480 IF array_sum*array_volts<>0 THEN PRINT "BCR Efficency";TAB(p%),(line_curr+chg_curr)*batt_volts/(array_sum*array_volts)*100
1490 PRINT '"More Channels? Y/N "; : reply$=GET$ : PRINT
1500 IF FNno THEN @%=10 : ENDPROC
1510 p%=15
1520 PRINT '"145 MHz BEACON"
1530 PROCget_tm(36) : PRINT "Current";TAB(p%),0.22*n%
1540 PROCget_tm(35) : PRINT "Power";TAB(p%),2.5*n%-275; : IF n%<200 THEN PRINT " ?" ELSE PRINT
1550 PRINT '"435 Mhz BEACON"
1560 PROCget_tm(46) : PRINT "Current";TAB(p%),0.44*n%
1570 PROCget_tm(45) : IF n%>175 THEN PRINT "Power";TAB(p%),2.5*n%-200 ELSE PRINT "Power";TAB(p%),0
1580 PRINT '"2.4 Ghz BEACON"
1590 PROCget_tm(56) : PRINT "Current";TAB(p%),0.45*n%
1600 PROCget_tm(55) : PRINT "Power";TAB(p%),(n%+50)*(n%+50)/2400
1610 PRINT '"More Channels? Y/N "; : reply$=GET$ : PRINT
1620 IF FNno THEN @%=10 : ENDPROC
1630 PRINT '''"NAVIGATION MAGNETOMETER"'
1640 PROCget_tm(1) : mx=0.152*n%-69.8 : PRINT "X-axis";TAB(p%),mx
1650 PROCget_tm(3) : my=0.155*n%-71.0 : PRINT "Y-axis";TAB(p%),my
1660 PROCget_tm(2) : mz=0.146*n%-65.3 : PRINT "Z-axis";TAB(p%),mz
1670 PRINT "Total field",TAB(p%),SQR(mx*mx+my*my+mz*mz)
1680 PRINT "Angle to Z axis";TAB(p%),ABS(DEG(ATN(SQR(mx*mx+my*my)/mz)))
1690 PRINT '
1700 @%=10
1710 PROCbar_wait
1720 ENDPROC
2000 REM Status channels 60-67 bit by bit, bit 11 first, labels and state names from DATA
2010 DEF PROCstatus_tm
2020 LOCAL ch%, i%, mask%, label$, type%, clear$, set$
2030 analogue%=FALSE : ch%=60
2040 REPEAT
2050 PROCget_tm(ch%)
2060 PRINT '"Channel no =  ";ch%;"     Status word =  ";~n%'
2070 mask%=2048
2080 FOR i%=0 TO 11
2090 RESTORE 5000+(ch%-60)*120+10*i%
2100 READ label$, type%
2110 RESTORE 6000+10*type%
2120 READ clear$, set$
2130 PRINT ;(ch%-60)*12+i%;TAB(4);label$;TAB(30);
2140 IF n% AND mask% THEN PRINT set$ ELSE PRINT clear$
2150 mask%=mask% DIV 2
2160 NEXT
2170 ch%+=1
2180 PRINT '"More status points? <Y/N>  "
2190 reply$=GET$
2200 UNTIL FNno OR ch%>67
2210 ENDPROC
2500 REM One channel of the current frame into c%(1..6) and n%. The block starts after the
2510 REM CR LF LF that ends the header line; a frame cut short by the end of the file has none.
2520 DEF PROCget_tm(ch_no%)
2530 LOCAL tens%, units%, k%, sum%, crlf%
2540 tens%=ch_no% DIV 10 : units%=ch_no% MOD 10
2550 PTR#f1=file_ptr%
2560 REPEAT
2570 PTR#f1=PTR#f1-2
2580 crlf%=BGET#f1=13 AND BGET#f1=10 AND BGET#f1=10
2590 UNTIL crlf% OR PTR#f1>=file_length%
2600 IF NOT crlf% THEN ERROR 254,"End of data"
2610 PTR#f1=PTR#f1+tens%*62+units%*6
2620 FOR k%=1 TO 6 : c%(k%)=FNhex(BGET#f1) : NEXT
2630 IF c%(1)<>tens% OR c%(2)<>units% THEN PRINT "Channel error ... data out of sync"
2640 IF analogue% THEN n%=c%(3)*100+c%(4)*10+c%(5) ELSE n%=c%(3)*256+c%(4)*16+c%(5)
2650 sum%=0
2660 FOR k%=1 TO 6 : sum%=sum% EOR c%(k%) : NEXT
2670 IF sum% THEN PRINT "Checksum error."
2680 ENDPROC
2800 DEF PROCreset_file
2810 PRINT '"Enter new file pointer in range 0 to ";file_length%;
2820 INPUT "  ",ptr%
2830 PTR#f1=ptr% : PRINT
2840 ENDPROC
2900 DEF PROCbar_wait
2910 LOCAL key%
2920 PRINT '"Press space bar to contiune"
2930 key%=GET
2940 ENDPROC
3000 DEF PROCnormal_format
3010 format%=@% : @%=10
3020 ENDPROC
3030 DEF PROCrestore_format
3040 @%=format%
3050 ENDPROC
3070 DEF FNhex(b%)
3080 IF b%>&40 AND b%<&47 THEN =b%-&37
3090 =b%-&30
3100 DEF FNtemp(n%)=(480-n%)/5
3110 DEF FNarraycur(n%)=1.9*(516-n%)
3120 DEF FNyes=reply$="Y" OR reply$="y"
3130 DEF FNno=reply$="N" OR reply$="n"
3150 REM Error handler, entered through ON ERROR GOSUB: error 254 is the end of the data. Numbers
3155 REM are printed in the normal format whichever display the error cut short.
3160 PROCnormal_format : IF ERR<>254 THEN PRINT : REPORT : PRINT " at line ";ERL : CLOSE#0 : END
3170 PRINT '"End of data reached ... Enter new file pointer in range 0 to ";file_length%;" otherwise press return to exit ";
3180 INPUT reply$
3190 IF reply$<>"" THEN PTR#f1=VAL(reply$) : PRINT : RETURN
3200 CLOSE#0
3210 *BYE
4990 REM Status labels, one per bit from channel 60 bit 11 to channel 67 bit 0, with their state type
5000 DATA 145 MHz beacon,0
5010 DATA 435 MHz beacon,0
5020 DATA 2401 MHz beacon,0
5030 DATA TM ch mode sel,2
5040 DATA TM ch dwell addr load,0
5050 DATA TM ch dwell addr source,3
5060 DATA Pri computer power,0
5070 DATA Pri computer err bit 1,1
5080 DATA Pri computer err bit 2,1
5090 DATA Pri computer boot,4
5100 DATA Pri computer err bit 3,1
5110 DATA Pri computer boot,5
5120 DATA Boom pyros,6
5130 DATA Boom pyros,7
5140 DATA Boom deployment,6
5150 DATA Boom deployment,8
5160 DATA Boom deployment,9
5170 DATA Magnetorquers,6
5180 DATA Magnetorquer -X,20
5190 DATA Magnetorquer -Y,20
5200 DATA Magnetorquer -Z,20
5210 DATA Magnetorquer,10
5220 DATA 435 MHz PSK mode,11
5230 DATA 2.4 GHz PSK mode,11
5240 DATA Magnetorquers,12
5250 DATA Digitalker,0
5260 DATA Camera,0
5270 DATA Camera int time bit 0,1
5280 DATA Camera int time bit 1,1
5290 DATA Camera gain bit 0,1
5300 DATA Camera gain bit 1,1
5310 DATA DSR,0
5320 DATA DSR mode,19
5330 DATA DSR mode,14
5340 DATA Rad det A,0
5350 DATA Rad det B,0
5360 DATA Rad det C,0
5370 DATA El spectrometer,0
5380 DATA DCE power,0
5390 DATA DCE status,21
5400 DATA DCE prom,5
5410 DATA DCE clocl,15
5420 DATA Nav mag,0
5430 DATA Space dust,0
5440 DATA Status cal,0
5450 DATA BCR status,5
5460 DATA 435 MHz mod,16
5470 DATA 2.4 GHz mod,16
5480 DATA Eng data bit 1,1
5490 DATA Eng data     2,1
5500 DATA Eng data     3,1
5510 DATA Eng data     4,1
5520 DATA Eng data     5,1
5530 DATA Cmd watchdog,17
5540 DATA Cmd watchdog reset,14
5550 DATA 145 Mhz data A,1
5560 DATA "             B",1
5570 DATA "             C",1
5580 DATA "             D",1
5590 DATA "             E",1
5600 DATA 145 MHz data F,1
5610 DATA 145 MHz rate A,1
5620 DATA "             B",1
5630 DATA 435 MHz rate A,1
5640 DATA "             B",1
5650 DATA "             C",1
5660 DATA P/W counter cntrl,18
5670 DATA Beacon lockout latch,11
5680 DATA Eng data bit 6,1
5690 DATA "             7",1
5700 DATA "             8",1
5710 DATA "             9",1
5720 DATA P/W plate ctrl bit 2,1
5730 DATA "                   1",1
5740 DATA "                   0",1
5750 DATA Space dust bit     7,1
5760 DATA "                   6",1
5770 DATA "                   5",1
5780 DATA "                   4",1
5790 DATA "                   3",1
5800 DATA "                   2",1
5810 DATA "                   1",1
5820 DATA "                   0",1
5830 DATA DSR write complete,1
5840 DATA 1802 CWO output,0
5850 DATA 1802 TM port bit   10,1
5860 DATA "                   9",1
5870 DATA "                   8",1
5880 DATA "                   7",1
5890 DATA "                   6",1
5900 DATA "                   5",1
5910 DATA "                   4",1
5920 DATA "                   3",1
5930 DATA "                   2",1
5940 DATA "                   1",1
5950 DATA "                   0",1
5990 REM State names by state type: the text for a clear bit, then for a set bit
6000 DATA OFF,ON
6010 DATA 0,1
6020 DATA RUN,DWELL
6030 DATA GROUND,COMPUTER
6040 DATA PROM,UART
6050 DATA A,B
6060 DATA SAFE,ARM
6070 DATA FIRE,HOLD
6080 DATA DEPLOY,HOLD
6090 DATA EXTEND,RETRACT
6100 DATA REVERSE,FORWARD
6110 DATA NRZI,NRZIC
6120 DATA HI PWR,LO PWR
6130 DATA READ,WRITE
6140 DATA RUN,RESET
6150 DATA 0.9 MHz,1.8 MHz
6160 DATA AFSK,PSK
6170 DATA DISABLE,ENABLE
6180 DATA COUNT,RESET
6190 DATA READ,WRITE
6200 DATA ON,OFF
6210 DATA RESET,RUN
