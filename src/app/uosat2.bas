10 REM UOSAT-2 telemetry display: finds the frames of a capture file and shows their channels
20 REM The status labels (5000-5950) and state names (6000-6210) are found by line number.
30 REM Line 3160 is the error handler; its RETURN re-enters the main loop at line 200.
40 REM Q at any one-key prompt ends the program. Bytes taken from the capture are shown with the
50 REM control codes replaced, so that no capture can act on the screen.
60 DIM c%(6), m%(6), arg$(4), col%(47), col$(47)
65 FOR i%=0 TO 6 : m%(i%)=ASC MID$("UOSAT-2",i%+1,1) : NEXT
70 f1=0 : csv%=FALSE : quiet%=FALSE : warnings%=0 : plot_max%=0 : na$="   n/a" : PROCcolumns
75 PROCarguments : IF args%>0 THEN PROCcommand
80 WHILE f1<1
90 PRINT
100 PRINT "Enter TELEMETRY DATA file name "
110 INPUT "or press return for default file TEMP.DAT  "reply$
120 IF reply$="" THEN reply$="TEMP.DAT"
130 f1=FNopen(reply$)
140 IF f1<1 THEN PRINT '"File not found! ";FNsafe_text(reply$)
150 ENDWHILE
160 file_length%=EXT#f1 : file_ptr%=0
195 ON ERROR GOSUB 3160
200 REPEAT
210 PROCget_uosat2
220 file_ptr%=PTR#f1
230 PRINT "Telemetry block found"
240 PRINT "File pointer =  ";file_ptr%
250 PROCdisplay_time
260 PRINT '''"Display analogue TM? <Y/N> ";
270 reply$=GET$ : PROCecho
280 IF FNyes THEN PROCanalogue_tm
290 PRINT ''"Display Status TM? <Y/N> ";
300 reply$=GET$ : PROCecho
310 IF FNyes THEN PROCstatus_tm
320 PRINT ''"Another frame? <Y/N> ";"  or R to reset file pointer  ";
330 reply$=GET$ : PROCecho
340 IF reply$="R" OR reply$="r" THEN PROCreset_file
350 UNTIL FNno
360 PROCquit
400 REM The next frame, or the end of the data, which the handler at 3160 takes over
430 DEF PROCget_uosat2
440 IF NOT FNfind_marker THEN ERROR 254,"End of data"
500 ENDPROC
520 REM Date and time stamp, and a word when the file ends inside the frame
530 DEF PROCdisplay_time
540 PROCread_header
550 PRINT '"Date  ";FNdate;"   Time  ";FNtime
560 IF last%<0 THEN PRINT "Incomplete frame: the file ends before its channels"
570 IF last%>=0 AND last%<67 THEN PRINT "Incomplete frame: the file ends after channel ";last%
580 ENDPROC
600 REM The header after the marker: spaces, then YYMMDD, a day of the week, HHMMSS in stamp$.
605 REM The line ends with CR LF LF, or with CR LF alone in some copies; the channel block starts
610 REM after it at block%, and channels 0 to last% lie wholly inside the file.
620 DEF PROCread_header
630 LOCAL b%, k%
640 REPEAT b%=BGET#f1 : UNTIL b%<>32
650 PTR#f1=PTR#f1-1
660 stamp$=""
670 FOR k%=1 TO 13 : stamp$+=FNsafe(BGET#f1) : NEXT
680 REPEAT b%=BGET#f1 : UNTIL b%=13 OR b%=10 OR PTR#f1>=file_length%
690 REPEAT block%=PTR#f1 : b%=BGET#f1 : UNTIL (b%<>13 AND b%<>10) OR block%>=file_length%
700 last%=-1
710 WHILE last%<67 AND block%+FNoffset(last%+1)+6<=file_length% : last%+=1 : ENDWHILE
720 ENDPROC
730 DEF FNdate=LEFT$(stamp$,2)+"-"+MID$(stamp$,3,2)+"-"+MID$(stamp$,5,2)
740 DEF FNtime=MID$(stamp$,8,2)+":"+MID$(stamp$,10,2)+":"+MID$(stamp$,12,2)
750 REM Frame search: from the current position to just after the next marker; FALSE at the end
755 REM of the data, when a byte that breaks a match lies in the last 10 bytes. A byte that breaks
760 REM a match may itself be the marker's first letter, so it starts the next match (UUOSAT-2).
765 REM Bytes are counted rather than asking PTR# each time, which is far slower.
770 DEF FNfind_marker
775 LOCAL b%, i%, left%, ok%
780 left%=file_length%-10-PTR#f1
785 REPEAT
790 REPEAT b%=BGET#f1 : left%-=1 : UNTIL b%=85 OR left%<0
795 i%=-(b%=85) : ok%=i%
800 WHILE ok% AND i%<7 : b%=BGET#f1 : left%-=1 : ok%=b%=m%(i%) : i%-=ok%
805 IF (NOT ok%) AND b%=85 AND left%>=0 THEN i%=1 : ok%=TRUE
810 ENDWHILE
815 UNTIL i%=7 OR left%<0
820 =i%=7
1000 REM Analogue channels in engineering units, section by section. A channel the file does not
1005 REM hold, and a value computed from one, or from a zero divisor, shows as n/a.
1010 DEF PROCanalogue_tm
1020 analogue%=TRUE : p%=15 : @%=&20106
1030 PRINT '"EXTERNAL TEMPERATURES 'C"'
1040 PROCshow("+X",17)
1050 PROCshow("-X",27)
1060 PROCshow("+Y",18)
1070 PROCshow("-Y",28)
1080 PROCshow("+Z",19)
1090 PROCshow("-Z",29)
1100 PROCshow("Nav mag (wing)",11)
1110 IF NOT FNmore THEN ENDPROC
1130 PRINT '"EQUIPMENT TEMPERATURES 'C"'
1140 PROCshow("Battery",57)
1150 PROCshow("Telemetry",39)
1160 PROCshow("145 MHz Beacon",37)
1170 PROCshow("435 MHz Beacon",47)
1180 PROCshow("2.4 GHz Beacon",58)
1190 PROCshow("P/W (-Y)",48)
1200 PROCshow("BCR (-Y)",49)
1210 PROCshow("CCD Imager",59)
1220 PROCshow("Cmd deoder",38)
1230 IF NOT FNmore THEN ENDPROC
1250 @%=&20006 : array_sum=0 : have_sum%=TRUE
1260 PRINT '"SOLAR ARRAY CURRENTS"'
1270 PROCshow("+X",30) : PROCadd_current
1280 PROCshow("-X",20) : PROCadd_current
1290 PROCshow("+Y",10) : PROCadd_current
1300 PROCshow("-Y",0) : PROCadd_current
1310 IF have_sum% THEN PRINT "Total";TAB(p%),array_sum ELSE PRINT "Total";TAB(p%),na$
1320 @%=&20106
1330 PROCshow("Array Voltage",40) : array_volts=value : have_volts%=got%
1340 IF NOT FNmore THEN ENDPROC
1360 p%=20
1370 PRINT '"POWER SUPPLIES"'
1380 PROCshow("Battery voltage",52) : batt_volts=value : have_batt%=got%
1390 PROCget_tm(53) : IF NOT got% THEN PRINT "Cell voltage ";TAB(p%),na$
1395 IF got% AND n%<450 THEN @%=&20306 : PRINT "Cell voltage ";TAB(p%),FNeng(53,n%) : @%=&20106
1400 PROCshow("Charge current",50) : chg_curr=value : have_chg%=got%
1410 PROCshow("+14V line current",51) : line_curr=value : have_line%=got%
1420 PROCshow("+10V line current",21)
1430 PROCshow("+5V line current",41)
1440 PROCshow("-10V line current",31)
1450 PROCshow("Telmetry current",54)
1460 PROCshow("Command RX current",44)
1470 REM In eclipse the array gives nothing: no efficiency to show, rather than a division by zero
1480 bcr%=have_sum% AND have_volts% AND have_batt% AND have_chg% AND have_line%
1485 IF bcr% THEN bcr%=array_sum*array_volts<>0
1490 IF bcr% THEN PRINT "BCR Efficency";TAB(p%),(line_curr+chg_curr)*batt_volts/(array_sum*array_volts)*100 ELSE PRINT "BCR Efficency";TAB(p%),na$
1500 IF NOT FNmore THEN ENDPROC
1510 p%=15
1520 PRINT '"145 MHz BEACON"
1530 PROCshow("Current",36)
1540 PROCget_tm(35) : IF got% THEN PRINT "Power";TAB(p%),FNeng(35,n%);FNdoubt(n%) ELSE PRINT "Power";TAB(p%),na$
1550 PRINT '"435 Mhz BEACON"
1560 PROCshow("Current",46)
1570 PROCshow("Power",45)
1580 PRINT '"2.4 Ghz BEACON"
1590 PROCshow("Current",56)
1600 PROCshow("Power",55)
1610 IF NOT FNmore THEN ENDPROC
1630 PRINT '''"NAVIGATION MAGNETOMETER"'
1640 PROCshow("X-axis",1) : mx=value : have_field%=got%
1650 PROCshow("Y-axis",3) : my=value : have_field%=have_field% AND got%
1660 PROCshow("Z-axis",2) : mz=value : have_field%=have_field% AND got%
1670 IF have_field% THEN PRINT "Total field",TAB(p%),SQR(mx*mx+my*my+mz*mz) ELSE PRINT "Total field",TAB(p%),na$
1680 IF have_field% AND mz<>0 THEN PRINT "Angle to Z axis";TAB(p%),ABS(DEG(ATN(SQR(mx*mx+my*my)/mz))) ELSE PRINT "Angle to Z axis";TAB(p%),na$
1690 PRINT '
1700 @%=10
1710 PROCbar_wait
1720 ENDPROC
1800 REM One line of the analogue display: the label, then the channel's value (kept in value) or n/a
1810 DEF PROCshow(label$,ch%)
1820 PROCget_tm(ch%)
1830 IF got% THEN value=FNeng(ch%,n%) : PRINT label$;TAB(p%),value ELSE PRINT label$;TAB(p%),na$
1840 ENDPROC
1850 DEF PROCadd_current
1860 IF got% THEN array_sum+=value ELSE have_sum%=FALSE
1870 ENDPROC
1880 REM After each section but the last: N or n ends the display in the normal format; P plots
1885 REM a channel and asks again
1890 DEF FNmore
1892 LOCAL plot%
1895 REPEAT
1900 PRINT '"More Channels? Y/N "; : reply$=GET$ : PROCcheck_quit : PRINT
1905 plot%=reply$="P" OR reply$="p" : IF plot% THEN PROCplot_asked
1908 UNTIL NOT plot%
1910 IF FNno THEN @%=10 : =FALSE
1920 =TRUE
1930 DEF FNdoubt(n%)
1940 IF n%<200 THEN =" ?"
1950 =""
2000 REM Status channels 60-67 bit by bit, bit 11 first, labels and state names from DATA
2010 DEF PROCstatus_tm
2020 LOCAL ch%
2030 analogue%=FALSE : ch%=60
2040 REPEAT
2050 PROCget_tm(ch%)
2060 IF got% THEN PRINT '"Channel no =  ";ch%;"     Status word =  ";~n%' : PROCstatus_bits(ch%) ELSE PRINT '"Channel no =  ";ch%;"     Status word =  n/a"
2170 ch%+=1
2180 PRINT '"More status points? <Y/N>  "
2190 reply$=GET$ : PROCcheck_quit
2200 UNTIL FNno OR ch%>67
2210 ENDPROC
2300 DEF PROCstatus_bits(ch%)
2310 LOCAL i%, mask%, label$, type%, clear$, set$
2320 mask%=2048
2330 FOR i%=0 TO 11
2340 RESTORE 5000+(ch%-60)*120+10*i%
2350 READ label$, type%
2360 RESTORE 6000+10*type%
2370 READ clear$, set$
2380 PRINT ;(ch%-60)*12+i%;TAB(4);label$;TAB(30);
2390 IF n% AND mask% THEN PRINT set$ ELSE PRINT clear$
2400 mask%=mask% DIV 2
2410 NEXT
2420 ENDPROC
2500 REM One channel of the current frame into c%(1..6) and n%; got% is FALSE (and n% 0) when the
2510 REM file ends before the channel's field.
2520 DEF PROCget_tm(ch_no%)
2530 LOCAL tens%, units%, k%, sum%
2540 got%=ch_no%<=last% : n%=0
2550 IF NOT got% THEN ENDPROC
2560 tens%=ch_no% DIV 10 : units%=ch_no% MOD 10
2570 PTR#f1=block%+tens%*62+units%*6
2620 FOR k%=1 TO 6 : c%(k%)=FNhex(BGET#f1) : NEXT
2630 IF c%(1)<>tens% OR c%(2)<>units% THEN PROCwarn("Channel error ... data out of sync")
2640 IF analogue% THEN n%=c%(3)*100+c%(4)*10+c%(5) ELSE n%=c%(3)*256+c%(4)*16+c%(5)
2650 sum%=0
2660 FOR k%=1 TO 6 : sum%=sum% EOR c%(k%) : NEXT
2670 IF sum% THEN PROCwarn("Checksum error.")
2680 ENDPROC
2682 DEF PROCwarn(w$)
2684 IF quiet% THEN warnings%+=1 ELSE PRINT w$
2686 ENDPROC
2690 DEF FNoffset(ch%)=(ch% DIV 10)*62+(ch% MOD 10)*6
2700 REM Engineering value of analogue channel ch% from its reading n%: every equation is here
2710 DEF FNeng(ch%,n%)
2720 CASE ch% OF
2730 WHEN 17,27,18,28,19,29,57,39,37,47,58,48,49,59,38 : =FNtemp(n%)
2740 WHEN 11 : =95.7-0.29*n%
2750 WHEN 30,20,10,0 : =FNarraycur(n%)
2760 WHEN 40 : =0.1*n%-51.5
2770 WHEN 52 : =0.021*n%
2780 WHEN 53 : =0.0053*n%
2790 WHEN 50 : =8.8*(n%-513)
2800 WHEN 51 : =5*n%
2810 WHEN 21,41 : =0.97*n%
2820 WHEN 31 : =0.48*n%
2830 WHEN 54 : =0.02*n%
2840 WHEN 44 : =0.92*n%
2850 WHEN 36 : =0.22*n%
2860 WHEN 35 : =2.5*n%-275
2870 WHEN 46 : =0.44*n%
2880 WHEN 45 : IF n%>175 THEN =2.5*n%-200 ELSE =0
2890 WHEN 56 : =0.45*n%
2900 WHEN 55 : =(n%+50)*(n%+50)/2400
2910 WHEN 1 : =0.152*n%-69.8
2920 WHEN 3 : =0.155*n%-71.0
2930 WHEN 2 : =0.146*n%-65.3
2940 ENDCASE
2950 =n%
3000 REM A typed file position: digits only, at most the file's length; else a word and -1
3010 DEF FNposition(t$)
3020 LOCAL k%
3030 WHILE LEFT$(t$,1)=" " : t$=MID$(t$,2) : ENDWHILE
3040 IF t$="" THEN =0
3070 IF FNdigits(t$) THEN IF VAL(t$)<=file_length% THEN =VAL(t$)
3080 PRINT "Not a file position: type a whole number from 0 to ";file_length%
3090 =-1
3092 DEF FNdigits(t$)
3094 LOCAL k%, ok%
3095 ok%=t$<>""
3096 IF ok% THEN FOR k%=1 TO LEN t$ : ok%=ok% AND MID$(t$,k%,1)>="0" AND MID$(t$,k%,1)<="9" : NEXT
3098 =ok%
3100 DEF FNtemp(n%)=(480-n%)/5
3110 DEF FNarraycur(n%)=1.9*(516-n%)
3120 DEF FNyes=reply$="Y" OR reply$="y"
3130 DEF FNno=reply$="N" OR reply$="n"
3150 REM Error handler, entered through ON ERROR GOSUB: error 254 is the end of the data. Numbers
3155 REM are printed in the normal format whichever display the error cut short.
3158 REM An export has no screen: any error ends it with a word on standard error
3160 IF csv% THEN PROCfail(REPORT$+" at line "+STR$ERL,1)
3165 PROCnormal_format : IF ERR<>254 THEN PRINT : REPORT : PRINT " at line ";ERL : CLOSE#0 : END
3170 PRINT '"End of data reached ... Enter new file pointer in range 0 to ";file_length%;" otherwise press return to exit ";
3180 INPUT reply$
3185 IF reply$<>"" THEN IF FNposition(reply$)<0 THEN 3170
3190 IF reply$<>"" THEN PTR#f1=FNposition(reply$) : PRINT : RETURN
3200 PROCquit
3300 DEF PROCreset_file
3310 REPEAT
3320 PRINT '"Enter new file pointer in range 0 to ";file_length%;
3330 INPUT "  ",ptr$
3340 ptr%=FNposition(ptr$)
3350 UNTIL ptr%>=0
3360 PTR#f1=ptr% : PRINT
3370 ENDPROC
3400 DEF PROCbar_wait
3420 PRINT '"Press space bar to contiune"
3430 reply$=GET$ : PROCcheck_quit
3450 ENDPROC
3500 DEF PROCnormal_format
3510 format%=@% : @%=10
3520 ENDPROC
3600 DEF FNhex(b%)
3610 IF b%>&40 AND b%<&47 THEN =b%-&37
3620 =b%-&30
3630 REM A byte or text from outside shown safely: control codes and DEL become "?"
3640 DEF FNsafe(b%)
3650 IF b%<32 OR b%=127 THEN ="?"
3660 =CHR$b%
3670 DEF FNsafe_text(t$)
3680 LOCAL k%, s$
3690 IF t$="" THEN =""
3700 FOR k%=1 TO LEN t$ : s$+=FNsafe(ASC MID$(t$,k%,1)) : NEXT
3710 =s$
3720 REM A key answered at a one-key prompt: echoed when printable; Q or q ends the program
3730 DEF PROCecho
3740 IF reply$>=" " AND reply$<="~" THEN PRINT reply$ ELSE PRINT
3750 PROCcheck_quit
3760 ENDPROC
3770 DEF PROCcheck_quit
3780 IF reply$="Q" OR reply$="q" THEN PROCquit
3790 ENDPROC
3800 DEF PROCquit
3810 CLOSE#0
3820 *BYE
3830 DEF FNopen(name$)
3840 LOCAL f%
3850 IF name$="" THEN =0
3860 f%=OPENIN(name$)
3870 REM A name without a dot gets the runtime's default extension; "name." is the file itself
3880 IF f%<1 AND LEN name$<255 THEN f%=OPENIN(name$+".")
3890 =f%
3900 REM The command line: @cmd$ split into arg$(1..args%) at spaces; quotes keep spaces in a name
3910 DEF PROCarguments
3920 LOCAL k%, c$, quoted%
3930 args%=0 : word$="" : in_word%=FALSE
3940 IF @cmd$="" THEN ENDPROC
3950 FOR k%=1 TO LEN @cmd$
3960 c$=MID$(@cmd$,k%,1)
3970 IF c$="""" THEN quoted%=NOT quoted% : in_word%=TRUE
3980 IF c$=" " AND NOT quoted% THEN PROCend_word
3990 IF c$<>"""" AND (c$<>" " OR quoted%) THEN word$+=c$ : in_word%=TRUE
4000 NEXT
4010 PROCend_word
4020 ENDPROC
4030 DEF PROCend_word
4040 IF in_word% THEN args%+=1 : IF args%<=4 THEN arg$(args%)=word$
4050 word$="" : in_word%=FALSE
4060 ENDPROC
4070 DEF PROCcommand
4080 IF arg$(1)="--help" OR arg$(1)="-h" THEN PROCusage(1) : QUIT 0
4090 IF arg$(1)="--csv" THEN PROCexport
4100 IF args%>1 OR LEFT$(arg$(1),1)="-" THEN PROCusage(2) : PROCfail("unexpected arguments: "+FNsafe_text(LEFT$(@cmd$,200)),2)
4110 f1=FNopen(arg$(1))
4120 IF f1<1 THEN PRINT '"File not found! ";FNsafe_text(arg$(1))
4130 ENDPROC
4140 DEF PROCusage(fd%)
4150 PROCwrite(fd%,"Usage: uosat2 [CAPTURE]              show the frames of a UOSAT-2 capture file")
4160 PROCwrite(fd%,"       uosat2 --csv CAPTURE OUT.csv  write every frame's channels to a CSV file")
4170 PROCwrite(fd%,"       uosat2 --help                 show this text")
4180 PROCwrite(fd%,"Without CAPTURE the program asks for it (Return opens TEMP.DAT). Put a name with")
4190 PROCwrite(fd%,"spaces in quotes; ~/ is your home directory; NAME. is a file with no extension.")
4200 PROCwrite(fd%,"Keys: Y or N at each question; R at ""Another frame?"" moves the file pointer;")
4210 PROCwrite(fd%,"P at ""More Channels?"" plots a channel over all frames (any key returns);")
4220 PROCwrite(fd%,"Q at any one-key question quits.")
4230 ENDPROC
4240 REM Text for standard output (1) or standard error (2): PROCsay as it is, PROCwrite as a line
4245 DEF PROCsay(fd%,t$)
4250 SYS "write",fd%,t$,LEN t$
4255 ENDPROC
4260 DEF PROCwrite(fd%,t$)
4265 PROCsay(fd%,t$+CHR$10)
4270 ENDPROC
4280 DEF PROCfail(t$,status%)
4290 CLOSE#0 : PROCwrite(2,"uosat2: "+t$)
4300 QUIT status%
4340 REM The CSV columns: analogue channels in display order with their units, then the status words
4350 DEF PROCcolumns
4360 LOCAL ch%, name$, unit$
4370 RESTORE 7000 : cols%=0
4380 REPEAT
4390 READ ch%, name$, unit$
4400 IF ch%>=0 THEN cols%+=1 : col%(cols%)=ch% : col$(cols%)="ch"+STR$ch%+" "+name$+" ("+unit$+")"
4410 UNTIL ch%<0
4420 ENDPROC
4430 REM uosat2 --csv CAPTURE OUT: a header row, then per frame its time and every column's value
4440 REM (empty when the file ends before the channel); a progress line on a terminal, the summary always.
4450 DEF PROCexport
4460 LOCAL f2, k%, frames%, shown%, tty%, t$
4470 IF args%<>3 THEN PROCusage(2) : PROCfail("--csv needs a capture file and an output file",2)
4480 csv%=TRUE : quiet%=TRUE : warnings%=0 : shown%=-1
4482 SYS "isatty",1 TO tty%
4485 REM STR$ gives 7 significant digits, which is more than any channel measures
4487 @%=&1000700
4490 ON ERROR GOSUB 3160
4500 IF arg$(2)=arg$(3) THEN PROCfail("the CSV file would overwrite the capture",2)
4510 f1=FNopen(arg$(2)) : IF f1<1 THEN PROCfail("File not found! "+FNsafe_text(arg$(2)),1)
4520 f2=OPENOUT(arg$(3)) : IF f2<1 THEN PROCfail("cannot write "+FNsafe_text(arg$(3)),1)
4530 file_length%=EXT#f1
4540 BPUT#f2,"time";
4550 FOR k%=1 TO cols% : BPUT#f2,","+col$(k%); : NEXT
4560 BPUT#f2,""
4570 WHILE FNfind_marker
4580 PROCread_header : PROCcsv_row(f2) : frames%+=1
4590 k%=100*(PTR#f1/file_length%)
4600 IF tty%<>0 AND k%<>shown% THEN shown%=k% : PROCsay(1,CHR$13+"Exporting: "+STR$k%+"%, "+STR$frames%+" frames")
4610 ENDWHILE
4620 CLOSE#0
4630 t$="Exported "+STR$frames%+" frames to "+FNsafe_text(arg$(3))
4635 IF tty% THEN PROCwrite(1,CHR$13+t$+"          ") ELSE PROCwrite(1,t$)
4640 IF warnings% THEN PROCwrite(1,STR$warnings%+" channel fields failed their checks")
4650 QUIT 0
4660 DEF PROCcsv_row(f2)
4670 LOCAL k%, ch%, cell$
4680 BPUT#f2,FNcsv_time;
4690 FOR k%=1 TO cols%
4700 ch%=col%(k%) : analogue%=ch%<60 : PROCget_tm(ch%) : cell$=""
4710 IF got% AND analogue% THEN cell$=STR$FNeng(ch%,n%)
4720 IF got% AND NOT analogue% THEN cell$=STR$~n%
4730 BPUT#f2,","+cell$;
4740 NEXT
4750 BPUT#f2,""
4760 ENDPROC
4770 REM The time stamp as plain ASCII without commas or quotes, and never read as a formula
4780 DEF FNcsv_time
4790 LOCAL t$, s$, k%, c$
4800 t$=FNdate+" "+FNtime
4810 FOR k%=1 TO LEN t$ : c$=MID$(t$,k%,1) : IF c$>"~" OR c$="""" OR c$="," THEN c$="?"
4820 s$+=c$ : NEXT
4830 IF INSTR("=+-@",LEFT$(s$,1)) THEN s$="'"+s$
4840 =s$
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
6990 REM Columns of the CSV file: channel, name, unit; the status words are written in hexadecimal
7000 DATA 17,+X external temperature,C
7010 DATA 27,-X external temperature,C
7020 DATA 18,+Y external temperature,C
7030 DATA 28,-Y external temperature,C
7040 DATA 19,+Z external temperature,C
7050 DATA 29,-Z external temperature,C
7060 DATA 11,Nav mag (wing) temperature,C
7070 DATA 57,Battery temperature,C
7080 DATA 39,Telemetry temperature,C
7090 DATA 37,145 MHz beacon temperature,C
7100 DATA 47,435 MHz beacon temperature,C
7110 DATA 58,2.4 GHz beacon temperature,C
7120 DATA 48,P/W (-Y) temperature,C
7130 DATA 49,BCR (-Y) temperature,C
7140 DATA 59,CCD imager temperature,C
7150 DATA 38,Command decoder temperature,C
7160 DATA 30,+X solar array current,mA
7170 DATA 20,-X solar array current,mA
7180 DATA 10,+Y solar array current,mA
7190 DATA 0,-Y solar array current,mA
7200 DATA 40,Array voltage,V
7210 DATA 52,Battery voltage,V
7220 DATA 53,Cell voltage,V
7230 DATA 50,Charge current,mA
7240 DATA 51,+14V line current,mA
7250 DATA 21,+10V line current,mA
7260 DATA 41,+5V line current,mA
7270 DATA 31,-10V line current,mA
7280 DATA 54,Telemetry current,mA
7290 DATA 44,Command RX current,mA
7300 DATA 36,145 MHz beacon current,mA
7310 DATA 35,145 MHz beacon power,mW
7320 DATA 46,435 MHz beacon current,mA
7330 DATA 45,435 MHz beacon power,mW
7340 DATA 56,2.4 GHz beacon current,mA
7350 DATA 55,2.4 GHz beacon power,mW
7360 DATA 1,Magnetometer X,uT
7370 DATA 3,Magnetometer Y,uT
7380 DATA 2,Magnetometer Z,uT
7390 DATA 60,status word,hex
7400 DATA 61,status word,hex
7410 DATA 62,status word,hex
7420 DATA 63,status word,hex
7430 DATA 64,status word,hex
7440 DATA 65,status word,hex
7450 DATA 66,status word,hex
7460 DATA 67,status word,hex
7470 DATA -1,,
8000 REM The plot: one channel's engineering value over every frame of the capture, drawn in the
8010 REM window. The frame on show and the file position are kept; any key returns, Q quits.
8020 DEF PROCplot_asked
8030 LOCAL ch$, ch%, k%, found%
8040 INPUT "Channel to plot "ch$
8050 ch%=-1 : IF FNdigits(ch$) THEN ch%=VAL(ch$)
8060 FOR k%=1 TO cols% : IF col%(k%)=ch% AND ch%<60 THEN found%=k%
8070 NEXT
8080 IF found% THEN PROCplot(found%) ELSE PRINT "No plot for that: choose a channel the display shows"
8090 ENDPROC
8100 DEF PROCplot(k%)
8110 LOCAL ch%, frames%, saved_ptr%, saved_block%, saved_last%, saved_stamp$, saved_format%
8120 IF plot_max%=0 THEN plot_max%=5000 : DIM pv(plot_max%), pok%(plot_max%)
8130 ch%=col%(k%) : saved_format%=@%
8140 saved_ptr%=PTR#f1 : saved_block%=block% : saved_last%=last% : saved_stamp$=stamp$
8150 PRINT "Reading every frame ..."
8160 quiet%=TRUE : PTR#f1=0
8170 WHILE frames%<=plot_max% AND FNfind_marker
8180 PROCread_header : PROCget_tm(ch%) : pok%(frames%)=got% : IF got% THEN pv(frames%)=FNeng(ch%,n%)
8190 frames%+=1
8200 ENDWHILE
8210 quiet%=FALSE
8220 PTR#f1=saved_ptr% : block%=saved_block% : last%=saved_last% : stamp$=saved_stamp$
8230 PROCdraw_plot(k%,frames%)
8240 reply$=GET$ : PROCcheck_quit
8250 @%=saved_format% : GCOL 7 : CLS
8260 ENDPROC
8270 REM Axes in graphics units: the plot area, 4 steps of the value up the side, frames along
8280 DEF PROCdraw_plot(k%,count%)
8290 LOCAL i%, lo, hi, x0%, x1%, y0%, y1%, y, v$
8300 x0%=160 : x1%=1248 : y0%=192 : y1%=928 : lo=1E30 : hi=-1E30
8310 FOR i%=0 TO count%-1
8320 IF pok%(i%) AND pv(i%)<lo THEN lo=pv(i%)
8330 IF pok%(i%) AND pv(i%)>hi THEN hi=pv(i%)
8340 NEXT
8350 IF count%=0 THEN hi=lo-1
8360 IF hi=lo THEN lo-=1 : hi+=1
8370 CLS : GCOL 7
8380 PRINT TAB(0,0);col$(k%);"   ";STR$count%;" frames";
8390 IF count%>plot_max% THEN PRINT " (the first ";STR$count%;")";
8400 MOVE x0%,y1% : DRAW x0%,y0% : DRAW x1%,y0%
8410 PRINT TAB(10,27);"1";TAB(41,27);"frame";TAB(78-LEN STR$count%,27);STR$count%;
8420 IF hi<lo THEN PRINT TAB(20,14);"No frame holds this channel"; : ENDPROC
8425 REM The side's numbers in a fixed format with as many decimals as the range needs
8428 @%=&1020000+256*(-(hi-lo<40)-(hi-lo<4)-(hi-lo<0.4))
8430 FOR i%=0 TO 4
8440 y=y0%+(y1%-y0%)*i%/4 : MOVE x0%-16,y : DRAW x0%,y
8450 v$=RIGHT$(STR$(lo+(hi-lo)*i%/4),9) : PRINT TAB(9-LEN v$,(1023-y) DIV 32);v$;
8460 NEXT
8470 GCOL 3 : pen%=FALSE
8480 FOR i%=0 TO count%-1 : IF pok%(i%) THEN PROCplot_line(i%) ELSE pen%=FALSE
8490 NEXT
8500 GCOL 2
8510 FOR i%=0 TO count%-1 : IF pok%(i%) THEN RECTANGLE FILL FNplot_x(i%)-4,FNplot_y(i%)-4,8,8
8520 NEXT
8530 GCOL 7 : PRINT TAB(0,30);"Any key returns, Q quits";
8540 ENDPROC
8550 DEF PROCplot_line(i%)
8560 IF pen% THEN DRAW FNplot_x(i%),FNplot_y(i%) ELSE MOVE FNplot_x(i%),FNplot_y(i%)
8570 pen%=TRUE
8580 ENDPROC
8590 DEF FNplot_x(i%)
8600 IF count%=1 THEN =(x0%+x1%)/2
8610 =x0%+i%*(x1%-x0%)/(count%-1)
8620 DEF FNplot_y(i%)=y0%+(pv(i%)-lo)*(y1%-y0%)/(hi-lo)
