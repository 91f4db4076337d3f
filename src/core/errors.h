// Raising BASIC errors: a number and a message travel in a BasicError, which only the executor's
// error handling catches. Numbers 0-54 take their message from the interpreter's table.
#pragma once
#include <cstdint>

namespace zorb {

struct BasicError {
    int number;          // 0-255
    const char *message; // zero-terminated; a constant or text in the arena
};

// The message of error n (0-54); other numbers have no table message.
const char *error_message(int n);

[[noreturn]] void raise_error(int n);
[[noreturn]] void raise_error_with_message(int n, const char *message);

// The interpreter's error numbers, for readability at the raising sites.
enum ErrorNumber : int {
    kErrNoRoom = 0,
    kErrJumpOutOfRange = 1,
    kErrSizeNeeded = 2,
    kErrMultipleLabel = 3,
    kErrMistake = 4,
    kErrMissingComma = 5,
    kErrTypeMismatch = 6,
    kErrNotInFunction = 7,
    kErrAddressOutOfRange = 8,
    kErrMissingQuote = 9,
    kErrBadDim = 10,
    kErrDimSpace = 11,
    kErrNotInFnOrProc = 12,
    kErrNotInProcedure = 13,
    kErrBadUseOfArray = 14,
    kErrBadSubscript = 15,
    kErrSyntax = 16,
    kErrEscape = 17,
    kErrDivisionByZero = 18,
    kErrStringTooLong = 19,
    kErrNumberTooBig = 20,
    kErrNegativeRoot = 21,
    kErrLogRange = 22,
    kErrAccuracyLost = 23,
    kErrExponentRange = 24,
    kErrBadMode = 25,
    kErrNoSuchVariable = 26,
    kErrMissingClose = 27,
    kErrBadHex = 28,
    kErrNoSuchFnProc = 29,
    kErrBadCall = 30,
    kErrIncorrectArguments = 31,
    kErrNotInFor = 32,
    kErrCantMatchFor = 33,
    kErrBadForVariable = 34,
    kErrStepZero = 35,
    kErrMissingTo = 36,
    kErrMissingOf = 37,
    kErrNotInSubroutine = 38,
    kErrOnSyntax = 39,
    kErrOnRange = 40,
    kErrNoSuchLine = 41,
    kErrOutOfData = 42,
    kErrNotInRepeat = 43,
    kErrWhenNotFirst = 44,
    kErrMissingHash = 45,
    kErrNotInWhile = 46,
    kErrMissingEndcase = 47,
    kErrOfNotLast = 48,
    kErrMissingEndif = 49,
    kErrBadMouseVariable = 50,
    kErrNoSuchSystemCall = 51,
    kErrBadLibrary = 52,
    kErrSizeMismatch = 53,
    kErrDataNotLocal = 54,
};

} // namespace zorb
