// Star commands on files and directories: *CD, *MD, *RD, *DELETE, *RENAME, *COPY, *LOCK and
// *UNLOCK (and their other names).
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "core/output.h"
#include "services/files/files_errors.h"
#include "services/files/files_names.h"
#include "services/star/star_actions.h"
#include "services/star/star_parse.h"

namespace zorb {

static char *plain_name(const uint8_t *&arg) { return command_name(arg, name_buffer(), nullptr); }
static char *zorb_name(const uint8_t *&arg) { return command_name(arg, name_buffer(), ".ZORB"); }
static char *second_zorb_name(const uint8_t *&arg, const char *first) {
    return command_name(arg, const_cast<char *>(first) + std::strlen(first) + 1, ".ZORB");
}

void star_cd(const uint8_t *arg) {
    char *name = plain_name(arg);
    if (*name == 0) {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd)) report_os_error();
        print_text(cwd);
        print_newline();
        return;
    }
    if (chdir(name) != 0) report_os_error();
}

void star_md(const uint8_t *arg) {
    if (mkdir(plain_name(arg), 0777) != 0) report_os_error();
}

void star_rd(const uint8_t *arg) {
    if (rmdir(plain_name(arg)) != 0) report_os_error();
}

void star_delete(const uint8_t *arg) {
    if (unlink(zorb_name(arg)) != 0) report_os_error();
}

// A rename never replaces an existing file: the target must not exist ("File exists").
void star_rename(const uint8_t *arg) {
    char *from = zorb_name(arg);
    char *to = second_zorb_name(arg, from);
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) != 0) report_os_error();
}

static bool copy_bytes(int from, int to) {
    char chunk[16384];
    for (;;) {
        ssize_t n = read(from, chunk, sizeof chunk);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(to, chunk + done, size_t(n - done));
            if (w > 0)
                done += w;
            else if (w == 0)
                errno = ENOSPC;
            if (w == 0 || (w < 0 && errno != EINTR)) return false;
        }
    }
}

// Copying a file onto itself would empty it before it is read, so that is refused.
static void copy_file(const char *from, const char *to) {
    int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) report_os_error();
    struct stat source, target;
    int out = -1;
    int err = 0;
    if (fstat(in, &source) != 0)
        err = errno;
    else if (S_ISDIR(source.st_mode))
        err = EACCES;
    else if ((out = open(to, O_WRONLY | O_CREAT | O_CLOEXEC, source.st_mode & 0777)) < 0)
        err = errno;
    else if (fstat(out, &target) != 0)
        err = errno;
    else if (target.st_dev == source.st_dev && target.st_ino == source.st_ino)
        err = EBUSY;
    else if (ftruncate(out, 0) != 0 || !copy_bytes(in, out))
        err = errno;
    else if (fchmod(out, source.st_mode & 07777) != 0)
        err = errno;
    close(in);
    if (out >= 0 && close(out) != 0 && err == 0) err = errno;
    if (err != 0) report_os_error(err);
}

void star_copy(const uint8_t *arg) {
    char *from = zorb_name(arg);
    if (at_end(arg)) raise_file_error(kErrBadCommand);
    char *to = second_zorb_name(arg, from);
    match_case(from);
    copy_file(from, to);
}

static void change_write_bits(const uint8_t *arg, bool writable) {
    char *name = zorb_name(arg);
    struct stat st;
    if (stat(name, &st) != 0) report_os_error();
    mode_t mode = writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~mode_t(0222));
    if (chmod(name, mode & 07777) != 0) report_os_error();
}

void star_lock(const uint8_t *arg) { change_write_bits(arg, false); }
void star_unlock(const uint8_t *arg) { change_write_bits(arg, true); }

} // namespace zorb
