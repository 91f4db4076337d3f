// The error table and the two raising operations.
#include "core/errors.h"

namespace zorb {

// Indexed by error number: the order must match ErrorNumber, from kErrNoRoom (0) to
// kErrDataNotLocal (54).
static const char *const kErrorTable[] = {
    "No room", "Jump out of range", "Size needed", "Multiple label", "Mistake", "Missing ,",
    "Type mismatch", "Not in a function", "Address out of range", "Missing \"",
    "Bad DIM statement", "DIM space", "Not in a FN or PROC", "Not in a procedure",
    "Bad use of array", "Bad subscript", "Syntax error", "Escape", "Division by zero",
    "String too long", "Number too big", "Negative root", "Logarithm range", "Accuracy lost",
    "Exponent range", "Bad MODE", "No such variable", "Missing )", "Bad hex or binary",
    "No such FN/PROC", "Bad call", "Incorrect arguments", "Not in a FOR loop", "Can't match FOR",
    "Bad FOR variable", "STEP cannot be zero", "Missing TO", "Missing OF", "Not in a subroutine",
    "ON syntax", "ON range", "No such line", "Out of data", "Not in a REPEAT loop",
    "WHEN/OTHERWISE not first", "Missing #", "Not in a WHILE loop", "Missing ENDCASE",
    "OF not last", "Missing ENDIF", "Bad MOUSE variable", "No such system call", "Bad library",
    "Size mismatch", "DATA not LOCAL",
};
// Keeps the table at 55 entries, so that error_message may read index 54.
static_assert(sizeof(kErrorTable) / sizeof(kErrorTable[0]) == 55);

const char *error_message(int n) {
    // A negative number or one above 54 is never looked up in the table.
    return n >= 0 && n <= 54 ? kErrorTable[n] : "";
}

// Never returns: the BasicError unwinds to the executor's error handling.
void raise_error(int n) { throw BasicError{n, error_message(n)}; }

// Only the pointer is stored, so the text must outlive the unwinding, as the parameter block does
// for ERROR.
void raise_error_with_message(int n, const char *message) { throw BasicError{n, message}; }

} // namespace zorb
