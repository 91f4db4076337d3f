// Device channels 1-4: the slots are kept in the channel table, but no port is opened yet.
#include "services/serial/channels_device.h"

#include <unistd.h>

#include <cerrno>

#include "services/files/channels.h"
#include "services/files/files_errors.h"

namespace zorb {

int open_device(char *name) {
    errno = ENODEV;
    return 0;
}

static int device_handle(int c) {
    int h = channel_handle(c);
    if (h == 0) report_os_error(EBADF);
    return h;
}

int device_bget(int c) {
    device_handle(c);
    report_os_error(ENODEV);
}

void device_bput(int c, uint8_t b) {
    device_handle(c);
    report_os_error(ENODEV);
}

int32_t device_ext(int c) {
    device_handle(c);
    report_os_error(ENODEV);
}

void close_device(int c) {
    int h = device_handle(c);
    set_channel_handle(c, 0);
    if (close(h) != 0) report_os_error();
}

} // namespace zorb
