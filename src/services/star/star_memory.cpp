// *LOAD and *SAVE: a file straight to or from memory, without the channel's buffer.
#include <unistd.h>

#include <cerrno>

#include "core/arena.h"
#include "core/stack.h"
#include "services/files/channels.h"
#include "services/files/files_errors.h"
#include "services/files/files_names.h"
#include "services/star/star_actions.h"
#include "services/star/star_parse.h"

namespace zorb {

// file start [end | +length], the numbers in hexadecimal.
struct MemoryRange {
    char *name;
    uint32_t start, second;
    bool is_length;
};

static MemoryRange memory_range(const uint8_t *arg) {
    MemoryRange r;
    r.name = command_name(arg, name_buffer(), ".ZORB");
    r.start = read_number(arg, 16);
    r.is_length = *arg == '+';
    if (r.is_length) ++arg;
    r.second = read_number(arg, 16);
    if (!at_end(arg)) raise_file_error(kErrBadCommand);
    return r;
}

static void check_start(uint32_t start) {
    if (start < 0x10000) raise_error(kErrAddressOutOfRange);
}

// Moves `len` bytes between memory at `p` and file channel c, then closes the channel (also when
// the transfer fails, before the failure is reported). Returns the count moved.
static uint32_t transfer(int c, uint8_t *p, uint32_t len, bool writing) {
    int fd = channel_handle(c);
    forget_file_offset();
    uint32_t done = 0;
    int err = 0;
    while (done < len) {
        ssize_t n = writing ? write(fd, p + done, len - done) : read(fd, p + done, len - done);
        if (n > 0)
            done += uint32_t(n);
        else if (n == 0)
            break;
        else if (errno != EINTR) {
            err = errno;
            break;
        }
    }
    close_channel(c);
    if (err != 0) report_os_error(err);
    return done;
}

void star_load(const uint8_t *arg) {
    MemoryRange r = memory_range(arg);
    uint32_t limit;
    if (r.is_length) {
        limit = r.second;
    } else if (r.second != 0 && r.second >= r.start) {
        limit = r.second - r.start;
    } else {
        int64_t room = int64_t(g_sp) - 1024 - int64_t(r.start);
        if (room < 0) raise_error(kErrNoRoom);
        limit = uint32_t(room);
    }
    check_start(r.start);
    uint8_t *to = mem(r.start, limit);
    int c = open_named(kOpenIn, r.name);
    if (c == 0) raise_file_error(kErrFileNotFound);
    transfer(c, to, limit, false);
}

void star_save(const uint8_t *arg) {
    MemoryRange r = memory_range(arg);
    if (!r.is_length && (r.second == 0 || r.second < r.start)) raise_file_error(kErrBadCommand);
    uint32_t length = r.is_length ? r.second : r.second - r.start;
    check_start(r.start);
    uint8_t *from = mem(r.start, length);
    int c = open_named(kOpenOut, r.name);
    if (c == 0) report_os_error();
    if (transfer(c, from, length, true) < length) raise_file_error(kErrDiskFull);
}

} // namespace zorb
