// One writer at a time and no delete, rename or copy onto a held file, within the process and
// between processes.
#include "services/files/file_sharing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "services/files/channels.h"
#include "services/files/files_errors.h"

namespace zorb {

// Every channel holds a read lock on kHeldByte; a writer also holds a write lock on kWriterByte.
// Both lie beyond any file's data, so the locks never meet a program's own.
static constexpr off_t kHeldByte = INT64_MAX - 1, kWriterByte = INT64_MAX - 2;

static struct flock byte_lock(short type, off_t at) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = at;
    l.l_len = 1;
    return l;
}

// False only when another holder is in the way; a file system without locks lets it pass.
static bool lock_byte(int fd, short type, off_t at) {
    struct flock l = byte_lock(type, at);
    if (fcntl(fd, F_OFD_SETLK, &l) == 0) return true;
    return errno != EAGAIN && errno != EACCES;
}

static bool byte_locked(int fd, off_t at) {
    struct flock l = byte_lock(F_WRLCK, at);
    return fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

// Whether a channel of this process holds the file, or (with `writers`) holds it for writing.
static bool channel_holds(const struct stat &st, bool writers) {
    for (int c = 5; c <= 12; ++c) {
        int h = channel_handle(c);
        struct stat o;
        if (h == 0 || fstat(h, &o) != 0 || o.st_dev != st.st_dev || o.st_ino != st.st_ino) continue;
        if (!writers || (fcntl(h, F_GETFL) & O_ACCMODE) != O_RDONLY) return true;
    }
    return false;
}

bool share_channel_file(int fd, const struct stat &st, bool writer) {
    bool ok = !(writer && (file_locked(st) || channel_holds(st, true))) &&
              lock_byte(fd, F_RDLCK, kHeldByte) &&
              !(writer && !lock_byte(fd, F_WRLCK, kWriterByte));
    if (!ok) errno = EACCES;
    return ok;
}

bool file_held(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && (channel_holds(st, false) || byte_locked(fd, kHeldByte));
}

void refuse_held_file(const char *name) {
    struct stat st;
    if (lstat(name, &st) != 0 || !S_ISREG(st.st_mode)) return;
    int fd = open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    bool held = file_held(fd);
    close(fd);
    if (held) raise_file_error(kErrAccessDenied);
}

} // namespace zorb
