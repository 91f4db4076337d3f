// WAV writing for ZORB_AUDIO.
#include "services/sound/wav_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "services/sound/synth.h"

namespace zorb {

namespace {

// Little-endian, as every WAV field is, whatever the host's byte order.
void put32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void put16(uint8_t *p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

} // namespace

WavFile::~WavFile() {
    if (fd_ >= 0) close(fd_);
}

// An existing file is truncated and a header with zero lengths goes out at once, so even a run
// with no sound leaves a valid file.
bool WavFile::create(const char *path) {
    fd_ = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    data_bytes_ = 0;
    write_header();
    return true;
}

void WavFile::write_header() {
    uint8_t h[44];
    std::memcpy(h, "RIFF", 4);
    // The RIFF length counts everything after its own 8 bytes, which is 36 header bytes plus the
    // data: 1136 after one 1100-sample buffer.
    put32(h + 4, 36 + data_bytes_);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, 1); // mono
    put32(h + 24, kSoundRate);
    put32(h + 28, kSoundRate); // bytes per second
    put16(h + 32, 1);          // block alignment
    put16(h + 34, 8);          // bits per sample
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, data_bytes_);
    [[maybe_unused]] ssize_t n = pwrite(fd_, h, sizeof h, 0);
}

void WavFile::append(const uint8_t *samples, uint32_t n) {
    if (fd_ < 0) return;
    // A short or failed write leaves data_bytes_ and the header as they were, so the header counts
    // only fully written buffers.
    if (pwrite(fd_, samples, n, 44 + off_t(data_bytes_)) != ssize_t(n)) return;
    data_bytes_ += n;
    write_header();
}

} // namespace zorb
