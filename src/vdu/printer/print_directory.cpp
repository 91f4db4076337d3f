// A directory printer: each job becomes a PDF file named by its job number and the time, in the
// directory ZORB_PRINT_DIR. A file is never overwritten, and one that cannot be written in full
// is removed; the caller reports the error.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "services/files/files_errors.h"
#include "vdu/printer/printer_device.h"

namespace zorb {

namespace {

// Writes all of `bytes`; the errno of the failure, else 0.
int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(size_t(n));
    }
    return 0;
}

} // namespace

int PrinterDevice::write_file(std::string_view pdf, unsigned job) {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    // A second run printing into the same directory in the same second takes the next free name.
    for (unsigned copy = 1; copy <= 1000; copy++) {
        char name[64];
        std::snprintf(name, sizeof name, copy == 1 ? "/job-%06u-%s.pdf" : "/job-%06u-%s-%u.pdf",
                      job, stamp, copy);
        std::string path = directory_ + name;
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return os_error_number(errno);
        int err = write_all(fd, pdf);
        if (close(fd) != 0 && err == 0) err = errno;
        if (err == 0) return 0;
        unlink(path.c_str());
        return os_error_number(err);
    }
    return kErrFileExists;
}

} // namespace zorb
