// The file buffer algorithms: write back, read ahead, and the slow paths of BGET# and BPUT#.
// The system file pointer always stands at the file offset of buffer byte 0 plus the loaded
// length, which is what lets PTR# be computed without writing back.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "services/files/channels.h"
#include "services/serial/channels_device.h"
#include "services/files/files_errors.h"

namespace zorb {

static int loaded_length(const FileBufferState &s) {
    if (!(s.flags & kBufferLoaded)) return 0;
    return s.count ? s.count : 256;
}

// A failed write-back leaves the buffer as it was, still modified and with the file pointer back
// in place, so that the data is not lost: the error is reported and a later write-back retries.
bool flush_buffer(int c) {
    forget_file_offset();
    FileBufferState &s = buffer_state(c);
    if (!(s.flags & kBufferModified)) {
        s.flags = 0;
        return true;
    }
    int fd = channel_handle(c);
    int loaded = loaded_length(s);
    if (loaded && lseek(fd, -loaded, SEEK_CUR) < 0) return false;
    const uint8_t *buf = file_buffer(c);
    int n = s.write_end ? s.write_end : 256;
    int done = 0;
    while (done < n) {
        ssize_t w = write(fd, buf + done, size_t(n - done));
        if (w > 0) {
            done += int(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        int err = w < 0 ? errno : ENOSPC;
        lseek(fd, loaded - done, SEEK_CUR);
        errno = err;
        return false;
    }
    s.write_end = 0;
    s.count = uint8_t(n);
    s.flags = kBufferLoaded;
    return true;
}

bool fill_buffer(int c) {
    forget_file_offset();
    FileBufferState &s = buffer_state(c);
    int fd = channel_handle(c);
    // Skips what a write-back put before the point where reading continues.
    uint8_t skip = uint8_t(s.pos - s.count);
    if (skip && lseek(fd, skip, SEEK_CUR) < 0) return false;
    uint8_t *buf = file_buffer(c);
    ssize_t got;
    do
        got = read(fd, buf, 256);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        int err = errno;
        if (skip) lseek(fd, -skip, SEEK_CUR);
        errno = err;
        return false;
    }
    if (got < 256) std::memset(buf + got, 0, size_t(256 - got));
    s = FileBufferState{0, uint8_t(got), 0, uint8_t(got ? kBufferLoaded : 0)};
    return true;
}

// The buffer of an open file channel is used up: write it back and read the next one.
static void refill(int c) {
    if (!is_file_channel(c) || channel_handle(c) == 0) raise_file_error(kErrInvalidChannel);
    if (!flush_buffer(c) || !fill_buffer(c)) report_os_error();
}

int bget_refill(int c) {
    if (is_device_channel(c)) return device_bget(c);
    refill(c);
    FileBufferState &s = buffer_state(c);
    if (!(s.flags & kBufferLoaded)) return 0;
    s.pos = 1;
    return file_buffer(c)[0];
}

void bput_refill(int c, uint8_t b) {
    if (is_device_channel(c)) return device_bput(c, b);
    refill(c);
    FileBufferState &s = buffer_state(c);
    file_buffer(c)[0] = b;
    s.pos = s.write_end = 1;
    s.flags |= kBufferModified;
}

} // namespace zorb
