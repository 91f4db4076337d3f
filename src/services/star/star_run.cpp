// *RUN and every command the table does not know: the line runs through /bin/sh. The wait for it
// is cut into 100 ms slices so that Escape ends it (the command itself goes on running).
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "core/interpreter.h"
#include "services/files/files_errors.h"
#include "services/files/files_names.h"
#include "services/star/star_actions.h"

extern char **environ;

namespace zorb {

// The command reads no keys (stdin is the key stream of some hosts) and writes its output to
// stderr (stdout is the transcript of the headless host). Without a wait, a first shell starts
// the command in the background and ends at once; the command line is passed to it as an
// argument, never parsed by it.
static pid_t start_command(char *line, bool wait) {
    static char sh[] = "/bin/sh", dash_c[] = "-c", detach[] = "\"$0\" -c \"$1\" &";
    char *const waited[] = {sh, dash_c, line, nullptr};
    char *const detached[] = {sh, dash_c, detach, sh, line, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    pid_t pid;
    int rc = posix_spawn(&pid, sh, &actions, nullptr, wait ? waited : detached, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) report_os_error(rc);
    return pid;
}

struct ProcessWatch {
    explicit ProcessWatch(pid_t pid) : fd(int(syscall(SYS_pidfd_open, pid, 0))) {}
    ~ProcessWatch() {
        if (fd >= 0) close(fd);
    }
    // Sleeps until the process ends or 100 ms pass.
    void slice() const {
        pollfd p{fd, POLLIN, 0};
        if (fd < 0 || poll(&p, 1, 100) < 0) usleep(100000);
    }
    int fd;
};

static bool ended(pid_t pid) {
    int status;
    pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno != EINTR);
}

void star_run(const uint8_t *arg) {
    char *line = name_buffer();
    int n = 0;
    for (; arg[n] != 13 && n < 255; ++n)
        line[n] = char(arg[n]);
    while (n > 0 && line[n - 1] == ' ')
        --n;
    bool wait = !(n > 0 && line[n - 1] == ';');
    if (!wait) --n;
    line[n] = 0;
    pid_t pid = start_command(line, wait);
    if (!wait) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return;
    }
    ProcessWatch watch(pid);
    while (!ended(pid)) {
        watch.slice();
        escape_check();
    }
}

} // namespace zorb
