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
#include "services/files/file_sharing.h"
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
        char cwd[PATH_MAX], shown[256];
        if (!getcwd(cwd, sizeof cwd)) report_os_error();
        name_from_system(cwd, shown, sizeof shown);
        print_text(shown);
        print_newline();
        return;
    }
    if (chdir(SystemName(name).c_str()) != 0) report_os_error();
}

void star_md(const uint8_t *arg) {
    if (mkdir(SystemName(plain_name(arg)).c_str(), 0777) != 0) report_os_error();
}

void star_rd(const uint8_t *arg) {
    if (rmdir(SystemName(plain_name(arg)).c_str()) != 0) report_os_error();
}

// A file that a channel holds is neither deleted nor renamed: its later write-back would go into a
// file that no longer has the name.
void star_delete(const uint8_t *arg) {
    SystemName name(zorb_name(arg));
    refuse_held_file(name.c_str());
    if (unlink(name.c_str()) != 0) report_os_error();
}

// A rename never replaces an existing file: the target must not exist ("File exists").
void star_rename(const uint8_t *arg) {
    char *from = zorb_name(arg);
    SystemName old_name(from), new_name(second_zorb_name(arg, from));
    refuse_held_file(old_name.c_str());
    if (renameat2(AT_FDCWD, old_name.c_str(), AT_FDCWD, new_name.c_str(), RENAME_NOREPLACE) != 0)
        report_os_error();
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

// Copying a file onto itself would empty it before it is read, and copying onto a file that a
// channel holds would mix the copy with the channel's writes: both are refused, as is a locked
// target.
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
    else if (file_locked(target) || file_held(out))
        err = EACCES;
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
    SystemName source(from), target(second_zorb_name(arg, from));
    match_case(source.data());
    copy_file(source.c_str(), target.c_str());
}

static void change_write_bits(const uint8_t *arg, bool writable) {
    SystemName name(zorb_name(arg));
    struct stat st;
    if (stat(name.c_str(), &st) != 0) report_os_error();
    mode_t mode = writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~mode_t(0222));
    if (chmod(name.c_str(), mode & 07777) != 0) report_os_error();
}

void star_lock(const uint8_t *arg) { change_write_bits(arg, false); }
void star_unlock(const uint8_t *arg) { change_write_bits(arg, true); }

} // namespace zorb
