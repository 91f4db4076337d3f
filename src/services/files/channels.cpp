// Opening and closing channels, and the position operations PTR#, EXT# and EOF#.
#include "services/files/channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/errors.h"
#include "services/serial/channels_device.h"
#include "services/files/dialog.h"
#include "services/files/file_sharing.h"
#include "services/files/files_errors.h"
#include "services/files/files_names.h"

namespace zorb {

static constexpr int kNameCapacity = 256;

int open_channel(int mode, const uint8_t *name, uint32_t len) {
    uint8_t text[kNameCapacity + 1];
    uint32_t n = len < kNameCapacity ? len : kNameCapacity;
    std::memcpy(text, name, n);
    text[n] = 13;
    return open_named(mode, prepare_file_name(text));
}

// Opens the file for a channel in `mode`. Nothing is truncated here: OPENOUT empties the file only
// once the channel is known to be its (open_named).
static int system_open(int mode, const char *name) {
    static constexpr int kFlags[] = {O_RDONLY, O_RDWR | O_CREAT, O_RDWR};
    SystemName path(name);
    if (mode != kOpenOut) match_case(path.data());
    int fd;
    do
        fd = open(path.c_str(), kFlags[mode] | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    int err = 0;
    if (fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (!share_channel_file(fd, st, mode != kOpenIn))
        err = errno;
    if (err != 0) {
        close(fd);
        errno = err;
        return -1;
    }
    // Handle 0 marks a free slot, so a descriptor 0 (stdin closed) moves up; the copy shares the
    // open file description, and so its locks.
    if (fd == 0) {
        int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
        close(fd);
        fd = moved;
    }
    return fd;
}

// OPENOUT's emptying of a regular file (a device has nothing to cut).
static bool truncate_new(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && (!S_ISREG(st.st_mode) || ftruncate(fd, 0) == 0);
}

int open_named(int mode, char *name) {
    if (*name == 0) {
        if (!file_dialog(name, kNameCapacity)) raise_error(kErrEscape);
    } else if (std::strlen(name) >= 5 && name[4] == ':') {
        return open_device(name);
    }
    forget_file_offset(); // a new descriptor may have the number of a closed one
    int fd = system_open(mode, name);
    if (fd < 0) return 0;
    int c = 5;
    while (c <= 12 && channel_handle(c) != 0)
        ++c;
    if (c > 12) {
        close(fd);
        raise_file_error(kErrTooManyOpenFiles);
    }
    if (mode == kOpenOut && !truncate_new(fd)) {
        close(fd);
        return 0;
    }
    set_channel_handle(c, fd);
    buffer_state(c) = FileBufferState{};
    return c;
}

static int open_file_handle(int c) {
    int h = is_file_channel(c) ? channel_handle(c) : 0;
    if (h == 0) raise_file_error(kErrInvalidChannel);
    return h;
}

// Programs that scan a file ask PTR# after every byte; the offset moves only once a buffer.
static struct {
    int fd = -1;
    off_t offset = 0;
} g_known_offset;

void forget_file_offset() { g_known_offset.fd = -1; }

int32_t ptr(int c) {
    int fd = open_file_handle(c);
    off_t at = g_known_offset.offset;
    if (g_known_offset.fd != fd) {
        at = lseek(fd, 0, SEEK_CUR);
        if (at < 0) report_os_error();
        g_known_offset = {fd, at};
    }
    const FileBufferState &s = buffer_state(c);
    int loaded = !(s.flags & kBufferLoaded) ? 0 : s.count ? s.count : 256;
    int pos = s.pos ? s.pos : s.flags ? 256 : 0;
    return int32_t(at - loaded + pos);
}

void set_ptr(int c, int32_t n) {
    int fd = open_file_handle(c);
    forget_file_offset();
    if (!flush_buffer(c)) report_os_error();
    buffer_state(c) = FileBufferState{};
    if (lseek(fd, off_t(n), SEEK_SET) < 0) report_os_error();
}

int32_t ext(int c) {
    if (is_device_channel(c)) return device_ext(c);
    int fd = open_file_handle(c);
    struct stat st;
    if (fstat(fd, &st) != 0) report_os_error();
    int32_t at = ptr(c);
    return int32_t(st.st_size) > at ? int32_t(st.st_size) : at;
}

bool eof(int c) {
    open_file_handle(c);
    // In the middle of a full buffer the end cannot be near: no system call is needed.
    const FileBufferState &s = buffer_state(c);
    if (s.pos != 0 && s.count == 0 && (s.flags & kBufferLoaded)) return false;
    return ptr(c) >= ext(c);
}

// Closes file channel c; with `report`, a failure raises its error (a failed write-back leaves
// the channel open), without it the channel is closed regardless and the failure's errno returned.
static int close_file(int c, bool report) {
    int fd = open_file_handle(c);
    forget_file_offset();
    int err = 0;
    if (!flush_buffer(c)) {
        if (report) report_os_error();
        err = errno;
    }
    buffer_state(c) = FileBufferState{};
    set_channel_handle(c, 0);
    if (close(fd) != 0) {
        if (report) report_os_error();
        if (err == 0) err = errno;
    }
    return err;
}

static bool g_write_back_lost = false;

bool write_back_lost() { return g_write_back_lost; }

// Returns the errno of the first write-back that failed (its data is lost), or 0.
static int close_all() {
    const StaticArea &s = sa();
    int lost = 0;
    for (int c = 5; c <= 12; ++c) {
        if (channel_handle(c) == 0 || uint32_t(c) == s.spool_channel ||
            uint32_t(c) == s.exec_channel)
            continue;
        int err = close_file(c, false);
        if (lost == 0) lost = err;
    }
    for (int c = 1; c <= 4; ++c)
        if (channel_handle(c) != 0) close_device(c);
    if (lost != 0) g_write_back_lost = true;
    return lost;
}

int close_all_reporting() {
    int lost = close_all();
    return lost ? os_error_number(lost) : 0;
}

void close_channel(int c) {
    if (c == 0)
        close_all();
    else if (is_device_channel(c))
        close_device(c);
    else
        close_file(c, true);
}

} // namespace zorb
