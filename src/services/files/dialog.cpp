// The file dialog: a dialog program's answer read from a pipe, or a line typed on the terminal.
#include "services/files/dialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "services/files/files_errors.h"
#include "services/files/files_names.h"

// Passed to posix_spawnp so the dialog program gets this process's environment, including the PATH
// that on_path searched.
extern char **environ;

namespace zorb {

FileDialog g_file_dialog = FileDialog::Cancel;

static bool on_path(const char *program) {
    const char *path = std::getenv("PATH");
    // With PATH unset only /usr/bin and /bin are tried; for "a:b" the candidates are "a/zenity"
    // then "b/zenity", and the last field ends when `to` becomes the string's size, so `from`
    // passes it and the loop stops.
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t from = 0; from <= dirs.size();) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        std::string candidate = dirs.substr(from, to - from) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        from = to + 1;
    }
    return false;
}

// Runs argv with its output into `out`; true when it exits with status 0.
static bool run_for_output(char *const argv[], std::string &out) {
    int pipe_fds[2];
    // Both ends are close-on-exec, so the child keeps only the write end that dup2 makes its
    // standard output.
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from /dev/null, so the program never reads the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or read would never return 0 while the
    // parent itself still holds a writer.
    close(pipe_fds[1]);
    if (rc != 0) {
        close(pipe_fds[0]);
        return false;
    }
    char chunk[512];
    // Reads until end of file, when the child closes its output; EINTR retries, and any other
    // error stops reading but the child is still waited for.
    for (ssize_t n; (n = read(pipe_fds[0], chunk, sizeof chunk)) != 0;) {
        if (n > 0)
            out.append(chunk, size_t(n));
        else if (errno != EINTR)
            break;
    }
    close(pipe_fds[0]);
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Only a normal exit with status 0 counts; any other exit or a signal gives false even when
    // output was read.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// zenity is preferred over kdialog, which starts in "."; false when neither is on PATH.
static bool ask_program(std::string &answer) {
    static char zenity[] = "zenity", selection[] = "--file-selection";
    static char kdialog[] = "kdialog", open_name[] = "--getopenfilename", here[] = ".";
    char *const zenity_argv[] = {zenity, selection, nullptr};
    char *const kdialog_argv[] = {kdialog, open_name, here, nullptr};
    if (on_path(zenity)) return run_for_output(zenity_argv, answer);
    if (on_path(kdialog)) return run_for_output(kdialog_argv, answer);
    return false;
}

// The terminal is in raw mode under the tty host: line mode and echo are on only for the prompt.
static bool ask_terminal(std::string &answer) {
    // /dev/tty reaches the terminal even when standard input or output is redirected.
    int fd = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    termios saved;
    bool is_tty = tcgetattr(fd, &saved) == 0;
    if (is_tty) {
        termios line = saved;
        // ICANON lets the user edit the line, and ICRNL turns Enter's CR into the '\n' that ends
        // the read loop.
        line.c_lflag |= ICANON | ECHO;
        line.c_iflag |= ICRNL;
        tcsetattr(fd, TCSANOW, &line);
    }
    static const char kPrompt[] = "\r\nFile to open: ";
    [[maybe_unused]] ssize_t w = write(fd, kPrompt, sizeof kPrompt - 1);
    char c;
    // End of file or a read error also ends the answer and still returns true; an empty answer is
    // then treated as a cancel.
    while (read(fd, &c, 1) == 1 && c != '\n')
        answer += c;
    if (is_tty) tcsetattr(fd, TCSANOW, &saved);
    close(fd);
    return true;
}

bool file_dialog(char *name, size_t capacity) {
    std::string answer;
    bool chosen = g_file_dialog == FileDialog::Program  ? ask_program(answer)
                  : g_file_dialog == FileDialog::Prompt ? ask_terminal(answer)
                                                        : false;
    // Trailing line ends are dropped, so "a/b.txt\n" becomes "a/b.txt".
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.pop_back();
    if (!chosen || answer.empty()) return false;
    // The terminator needs a byte: with capacity 256 an answer of 255 bytes fits, and 256 raises
    // "Bad name" instead of being cut.
    if (answer.size() >= capacity) raise_file_error(kErrBadName);
    name_from_system(answer.c_str(), name, capacity);
    return true;
}

} // namespace zorb
