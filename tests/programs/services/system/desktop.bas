REM MessageBoxA answers with the default button where no one can be asked; ShellExecuteA runs an
REM executable with its parameters as arguments, never through a shell.
SYS "MessageBox", @hwnd%, "Continue?", "Question", 4 + 256 TO r%
PRINT "MB_YESNO, second default: "; r%
SYS "MessageBoxA", 0, "Note", 0, 0 TO r%
PRINT "MB_OK: "; r%
SYS "ShellExecute", @hwnd%, "open", "args.sh", "one ""two three"" ;rm $HOME `x`", 0, 1 TO r%
PRINT "open: "; r%
REPEAT f% = OPENIN "done.txt" : SYS "Sleep", 10 : UNTIL f%
CLOSE#f%
*TYPE args.txt
SYS "ShellExecuteA", 0, "print", "args.sh", 0, 0, 1 TO r% : PRINT "print: "; r%
SYS "ShellExecuteA", 0, 0, "missing.sh", 0, 0, 1 TO r% : PRINT "missing: "; r%
SYS "ShellExecuteA", 0, 0, "args.sh", 0, "nowhere", 1 TO r% : PRINT "no directory: "; r%
