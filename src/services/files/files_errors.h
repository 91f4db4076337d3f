// The file, device and command errors (189-255): their numbers and messages, and the mapping of
// the system's errno values onto them.
#pragma once
#include <cerrno>

namespace zorb {

enum FileError : int {
    kErrAccessDenied = 189,
    kErrTooManyOpenFiles = 192,
    kErrFileExists = 196,
    kErrDiskFull = 198,
    kErrDiskFault = 199,
    kErrDiskReadOnly = 201,
    kErrDeviceFault = 202,
    kErrBadName = 204,
    kErrBadDevice = 205,
    kErrBadDirectory = 206,
    kErrFileNotFound = 214,
    kErrInvalidChannel = 222,
    kErrNoCoprocessor = 244,
    kErrDeviceUnavailable = 245,
    kErrNoSuchFont = 246,
    kErrNoSuchPrinter = 248,
    kErrBadKey = 251,
    kErrBadString = 253,
    kErrBadCommand = 254,
    kErrUnknown = 255,
};

// The message of file error n.
const char *file_error_message(int n);
// Raises file error n with its message.
[[noreturn]] void raise_file_error(int n);
// The BASIC error for a system error code.
int os_error_number(int err);
// Raises the BASIC error that corresponds to `err` (by default the last system error).
[[noreturn]] void report_os_error(int err = errno);

} // namespace zorb
