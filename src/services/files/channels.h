// Channels: files (5-12) with their 256-byte buffers, serial devices (1-4), the channel table that
// programs see as @hfile%(, and the operations behind OPENIN, OPENOUT, OPENUP, BGET#, BPUT#,
// PTR#, EXT#, EOF# and CLOSE#.
#pragma once
#include <cstdint>

#include "core/arena.h"

namespace zorb {

// The @hfile%( array block sits at kChannelArea: one dimension byte, the size (13), then the
// elements, element n at kChannelTable + 4n. Element 0 is the address of the file buffers,
// element n the handle (a descriptor) of channel n, 0 when the channel is free.
inline constexpr uint32_t kChannelTable = kChannelArea + 5;
// The FileBufferState of channels 5-12, four bytes each, after the array block.
inline constexpr uint32_t kBufferStates = kChannelArea + 64;

struct FileBufferState {
    uint8_t pos;       // next byte to read or write; 0 after 256 bytes stands for 256
    uint8_t count;     // bytes the last read or write-back placed; 0 when loaded stands for 256
    uint8_t write_end; // just past the last byte written since the fill; 0 when modified = 256
    uint8_t flags;
};
enum BufferFlag : uint8_t { kBufferLoaded = 0x01, kBufferModified = 0x80 };

enum OpenMode : int { kOpenIn = 0, kOpenOut = 1, kOpenUp = 2 };

// In unsigned arithmetic, so that a channel number near -2^31 reaches "Invalid channel" without
// overflowing.
inline bool is_file_channel(int c) { return unsigned(c) - 5u < 8u; }
inline bool is_device_channel(int c) { return unsigned(c) - 1u < 4u; }
inline FileBufferState &buffer_state(int c) {
    return reinterpret_cast<FileBufferState *>(host(kBufferStates))[c - 5];
}
inline uint8_t *file_buffer(int c) { return host(kFileBuffers + uint32_t(c - 5) * 256); }
inline int channel_handle(int c) { return int(load_u32(host(kChannelTable + 4 * uint32_t(c)))); }
inline void set_channel_handle(int c, int h) {
    store_u32(host(kChannelTable + 4 * uint32_t(c)), uint32_t(h));
}

// OPENIN / OPENOUT / OPENUP of a name of `len` bytes (it ends early at CR or 0): the channel, or
// 0 when the system refuses. An empty name asks the user through the file dialog.
int open_channel(int mode, const uint8_t *name, uint32_t len);
// The same for a name already prepared in the NameBuffer (the star commands' names).
int open_named(int mode, char *name);

// Write back (flush_buffer) and read ahead (fill_buffer) for file channel c; false on a system
// failure, with errno set.
bool flush_buffer(int c);
bool fill_buffer(int c);
// PTR# remembers the system's offset of the descriptor it last asked; whatever moves a
// descriptor's offset (a fill, a write-back, a seek, an open, a close) forgets it first.
void forget_file_offset();

int bget_refill(int c);
void bput_refill(int c, uint8_t b);

// BGET#: the next byte; 0 at the end of a file.
inline int bget(int c) {
    if (is_file_channel(c)) {
        FileBufferState &s = buffer_state(c);
        if (s.pos != s.count) return file_buffer(c)[s.pos++];
    }
    return bget_refill(c);
}

// BPUT# c, n.
inline void bput(int c, uint8_t b) {
    if (is_file_channel(c)) {
        FileBufferState &s = buffer_state(c);
        if (s.pos != s.count) {
            file_buffer(c)[s.pos++] = b;
            s.write_end = s.pos;
            s.flags |= kBufferModified;
            return;
        }
    }
    bput_refill(c, b);
}

int32_t ptr(int c);
void set_ptr(int c, int32_t n);
int32_t ext(int c);
bool eof(int c);
// CLOSE#: c = 0 closes every channel except the *SPOOL and *EXEC ones, ignoring failures.
void close_channel(int c);
// CLOSE# 0 at the end of a run (END, an untrapped error, QUIT, the window closing): returns the
// error number of the first write-back that failed, whose data is lost, or 0; the end of the run
// reports it.
int close_all_reporting();
// Whether a write-back failed so during this process: its exit code then says so.
bool write_back_lost();

} // namespace zorb
