REM In MODE 7 the timer's ticks turn the flash phase over while the program runs
MODE 7
PRINT CHR$136;"FLASH"
REPEAT
UNTIL ?(@vdu%+74) AND &80
REPEAT
UNTIL (?(@vdu%+74) AND &80) = 0
PRINT "turned over twice"
