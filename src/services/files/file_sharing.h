// Sharing of open files as the open modes say: any number of readers, at most one writer, and no
// delete, rename or copy onto a file that a channel holds open. Within this process the channel
// table is compared by device and inode; between processes each channel holds open-file-description
// locks on two bytes far past any data (the OFD locks also keep two channels of this process apart,
// but a file system without locks still has the table).
#pragma once
#include <sys/stat.h>

namespace zorb {

// *LOCK clears every write bit of a file: a writer is refused it even where the system would let
// it write (as root).
inline bool file_locked(const struct stat &st) {
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

// Takes the locks of a channel about to hold file `fd` (status `st`): false, with errno EACCES,
// when a writer may not join a writer already there, or the file is locked.
bool share_channel_file(int fd, const struct stat &st, bool writer);
// Whether a channel of this or another process holds the file open as `fd`.
bool file_held(int fd);
// *DELETE and *RENAME: "Access denied" when a channel holds the file `name` (a name that is a
// symbolic link is the link itself, which no channel holds).
void refuse_held_file(const char *name);

} // namespace zorb
