// The messages of errors 189-255 and the errno mapping behind report_os_error.
#include "services/files/files_errors.h"

#include <iterator>

#include "core/errors.h"

namespace zorb {

struct FileErrorText {
    int number;
    const char *message;
};

// The last entry must stay "Unknown error": file_error falls back to it.
static constexpr FileErrorText kMessages[] = {
    {kErrAccessDenied, "Access denied"},
    {kErrTooManyOpenFiles, "Too many open files"},
    {kErrFileExists, "File exists"},
    {kErrDiskFull, "Disk full"},
    {kErrDiskFault, "Disk fault"},
    {kErrDiskReadOnly, "Disk read only"},
    {kErrDeviceFault, "Device fault"},
    {kErrBadName, "Bad name"},
    {kErrBadDevice, "Bad device"},
    {kErrBadDirectory, "Bad directory"},
    {kErrFileNotFound, "File or path not found"},
    {kErrInvalidChannel, "Invalid channel"},
    {kErrNoCoprocessor, "No coprocessor"},
    {kErrDeviceUnavailable, "Device unavailable"},
    {kErrNoSuchFont, "No such font"},
    {kErrNoSuchPrinter, "No such printer"},
    {kErrBadKey, "Bad key"},
    {kErrBadString, "Bad string"},
    {kErrBadCommand, "Bad command"},
    {kErrUnknown, "Unknown error"},
};

// A number not in the table yields the last entry, so the error raised carries kErrUnknown rather
// than the number asked for.
static const FileErrorText &file_error(int n) {
    for (const FileErrorText &t : kMessages)
        if (t.number == n) return t;
    return kMessages[std::size(kMessages) - 1]; // "Unknown error"
}

const char *file_error_message(int n) { return file_error(n).message; }

void raise_file_error(int n) {
    const FileErrorText &t = file_error(n);
    raise_error_with_message(t.number, t.message);
}

// Several errno values share one error: ELOOP reads as "File or path not found", and EISDIR, EBUSY
// and ETXTBSY as "Access denied".
int os_error_number(int err) {
    switch (err) {
    case ENOENT:
    case ELOOP: return kErrFileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
    case ETXTBSY: return kErrAccessDenied;
    case ENOTDIR:
    case ENAMETOOLONG: return kErrBadDirectory;
    case EMFILE:
    case ENFILE: return kErrTooManyOpenFiles;
    case EBADF: return kErrInvalidChannel;
    case ENXIO:
    case ENODEV: return kErrBadDevice;
    case EIO: return kErrDiskFault;
    case EROFS: return kErrDiskReadOnly;
    case EEXIST: return kErrFileExists;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    // Any errno not listed gives "Unknown error".
    default: return kErrUnknown;
    }
}

void report_os_error(int err) { raise_file_error(os_error_number(err)); }

} // namespace zorb
