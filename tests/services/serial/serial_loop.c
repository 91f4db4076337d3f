/* The reference loop for serial throughput, and the far end of a pty pair in the serial tests:
 * one byte per write() or read(), waiting with poll() in 100 ms slices as the runtime does.
 *
 *   serial_loop send|recv lead|follow PATH N
 *
 * Byte i of the stream is i % 251. Before the stream, the lead side writes one byte 'G' and the
 * follow side waits for it, so the far end starts only once the near end has opened its port.
 * Prints the microseconds the N bytes took; a byte out of place, or 60 s without one, fails. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static int idle_slices;

static void wait_slice(int fd, short events) {
    struct pollfd p = {fd, events, 0};
    if (poll(&p, 1, 100) == 0 && ++idle_slices > 600) {
        fprintf(stderr, "serial_loop: nothing moved for 60 s\n");
        exit(2);
    }
}

static int get_byte(int fd) {
    unsigned char b;
    for (;;) {
        ssize_t n = read(fd, &b, 1);
        if (n == 1) {
            idle_slices = 0;
            return b;
        }
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            fprintf(stderr, "serial_loop: read: %s\n", n == 0 ? "end of file" : strerror(errno));
            exit(1);
        }
        wait_slice(fd, POLLIN);
    }
}

static void put_byte(int fd, unsigned char b) {
    for (;;) {
        ssize_t n = write(fd, &b, 1);
        if (n == 1) {
            idle_slices = 0;
            return;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            fprintf(stderr, "serial_loop: write: %s\n", strerror(errno));
            exit(1);
        }
        wait_slice(fd, POLLOUT);
    }
}

static double now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

int main(int argc, char **argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: serial_loop send|recv lead|follow PATH N\n");
        return 2;
    }
    int sending = strcmp(argv[1], "send") == 0, lead = strcmp(argv[2], "lead") == 0;
    long n = atol(argv[4]);
    int fd = open(argv[3], O_RDWR | O_NOCTTY | O_NONBLOCK);
    struct termios t;
    if (fd < 0 || tcgetattr(fd, &t) != 0) {
        perror(argv[3]);
        return 1;
    }
    cfmakeraw(&t);
    cfsetspeed(&t, B115200);
    tcsetattr(fd, TCSANOW, &t);
    if (lead) {
        put_byte(fd, 'G');
    } else if (get_byte(fd) != 'G') {
        fprintf(stderr, "serial_loop: no start byte\n");
        return 1;
    }
    double start = now_us();
    for (long i = 0; i < n; ++i) {
        if (sending) {
            put_byte(fd, (unsigned char)(i % 251));
        } else {
            int b = get_byte(fd);
            if (b != i % 251) {
                fprintf(stderr, "serial_loop: byte %ld is %d, not %ld\n", i, b, i % 251);
                return 1;
            }
        }
    }
    printf("%.0f\n", now_us() - start);
    /* What is still in the line's buffers reaches the far end before this end goes. */
    if (sending) tcdrain(fd);
    close(fd);
    return 0;
}
