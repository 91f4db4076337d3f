// Device channels 1-4: opening COM1: to COM4:, one-byte reads and writes that wait in 100 ms
// slices, EXT# as the count of bytes waiting, and closing.
#include "services/serial/channels_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/static_area.h"
#include "services/files/channels.h"
#include "services/files/files_errors.h"
#include "services/serial/port_settings.h"

namespace zorb {

// The port of COM1: to COM4: (unit 0-3): the path in ZORB_COM1..ZORB_COM4, else /dev/ttyS0..3.
static const char *port_path(int unit, char (&fallback)[16]) {
    char variable[] = "ZORB_COM1";
    variable[8] = char('1' + unit);
    const char *path = std::getenv(variable);
    if (path && *path) return path;
    std::snprintf(fallback, sizeof fallback, "/dev/ttyS%d", unit);
    return fallback;
}

// The unit (0-3) of a name that starts "COM1:" to "COM4:" in any case, else -1.
static int com_unit(const char *name) {
    bool com = (name[0] | 32) == 'c' && (name[1] | 32) == 'o' && (name[2] | 32) == 'm';
    return com && name[3] >= '1' && name[3] <= '4' ? name[3] - '1' : -1;
}

static int free_device_channel() {
    for (int c = 1; c <= 4; ++c)
        if (channel_handle(c) == 0) return c;
    return 0;
}

// True when the terminal `st` describes is already open on a device channel. TIOCEXCL keeps other
// processes out, but not a process with CAP_SYS_ADMIN, so the channel table is asked as well.
static bool open_on_a_channel(const struct stat &st) {
    for (int c = 1; c <= 4; ++c) {
        struct stat other;
        int h = channel_handle(c);
        if (h != 0 && fstat(h, &other) == 0 && other.st_rdev == st.st_rdev) return true;
    }
    return false;
}

// Opens the port for this process alone; -1 when it is missing, not a terminal, or in use.
static int open_port(const char *path) {
    int fd;
    do
        fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && isatty(fd) && !open_on_a_channel(st) &&
        ioctl(fd, TIOCEXCL) == 0) {
        if (fd != 0) return fd;
        // Handle 0 marks a free slot, so a descriptor 0 (stdin closed) moves up.
        int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
        close(fd);
        return moved;
    }
    close(fd);
    return -1;
}

// Gives up the port: exclusivity ends with this descriptor even while another one (a pty's
// other side, say) keeps the terminal open.
static int release_port(int fd) {
    ioctl(fd, TIOCNXCL);
    return close(fd);
}

// The name has been prepared as a file name, so it may end in the default extension.
int open_device(char *name) {
    int unit = com_unit(name);
    if (unit < 0) return 0;
    // Without a free slot the port is not touched: opening it would discard what is waiting.
    int c = free_device_channel();
    if (c == 0) raise_file_error(kErrTooManyOpenFiles);
    size_t len = std::strlen(name);
    if (len >= 5 && std::strcmp(name + len - 5, ".ZORB") == 0) name[len - 5] = 0;
    char fallback[16];
    int fd = open_port(port_path(unit, fallback));
    if (fd < 0) return 0;
    if (tcflush(fd, TCIOFLUSH) != 0 || !configure_port(fd, name)) {
        release_port(fd);
        return 0;
    }
    set_channel_handle(c, fd);
    return c;
}

static int device_handle(int c) {
    int h = channel_handle(c);
    if (h == 0) raise_file_error(kErrInvalidChannel);
    return h;
}

// A port that has gone (its other end closed, an adapter unplugged) reads end of file and fails
// writes with EIO: both are "Device fault".
[[noreturn]] static void device_failure(int err) {
    if (err == EIO) raise_file_error(kErrDeviceFault);
    report_os_error(err);
}

// Waits up to 100 ms for the port; false when an escape is pending or the window is closing, so
// that the transfer is abandoned and the interpreter's next check reports it.
static bool wait_slice(int fd, short events) {
    if (signal_set(kSignalEscape | kSignalQuit)) return false;
    pollfd p{fd, events, 0};
    poll(&p, 1, 100);
    return true;
}

// An abandoned read gives 0.
int device_bget(int c) {
    int fd = device_handle(c);
    uint8_t b;
    for (;;) {
        ssize_t n = read(fd, &b, 1);
        if (n == 1) return b;
        if (n == 0) device_failure(EIO);
        if (errno != EAGAIN && errno != EINTR) device_failure(errno);
        if (!wait_slice(fd, POLLIN)) return 0;
    }
}

void device_bput(int c, uint8_t b) {
    int fd = device_handle(c);
    for (;;) {
        ssize_t n = write(fd, &b, 1);
        if (n == 1) return;
        if (n < 0 && errno != EAGAIN && errno != EINTR) device_failure(errno);
        if (!wait_slice(fd, POLLOUT)) return;
    }
}

int32_t device_ext(int c) {
    int waiting = 0;
    if (ioctl(device_handle(c), FIONREAD, &waiting) != 0) device_failure(errno);
    return waiting;
}

// Nothing is discarded first: what the driver still holds goes out as the driver does it.
void close_device(int c) {
    int h = device_handle(c);
    set_channel_handle(c, 0);
    if (release_port(h) != 0) report_os_error();
}

} // namespace zorb
