// The ZORB_AUDIO output: a WAV file (22050 Hz, unsigned 8-bit, mono) whose header is rewritten after
// every append, so the file is complete however the run ends.
#pragma once
#include <cstdint>

namespace zorb {

class WavFile {
  public:
    ~WavFile();
    // Creates (or empties) the file; false when it cannot be created.
    bool create(const char *path);
    bool is_open() const { return fd_ >= 0; }
    void append(const uint8_t *samples, uint32_t n);

  private:
    void write_header();
    int fd_ = -1;
    uint32_t data_bytes_ = 0;
};

} // namespace zorb
