// The synthesiser's tables, computed from their defining edges and formulas at start-up.
#include "services/sound/sound_tables.h"

#include <cmath>
#include <cstring>

namespace zorb {

namespace {

// Each row's rising edge from p = 0; the row stays at the last value up to p = 128 - length.
const uint8_t kEdges[16][17] = {
    {32},
    {32, 32, 32, 32, 32, 32, 32, 32, 32, 33},
    {32, 32, 32, 32, 32, 32, 32, 33},
    {32, 32, 32, 32, 32, 32, 33, 33, 33, 33, 33, 33, 33, 33, 34},
    {32, 32, 32, 32, 33, 33, 33, 33, 33, 34},
    {32, 32, 32, 32, 33, 33, 33, 34, 34, 34, 34, 34, 35},
    {32, 32, 32, 33, 33, 33, 34, 34, 34, 35, 35, 35, 35, 35, 36},
    {32, 32, 33, 33, 34, 34, 34, 35, 35, 36, 36, 36, 36, 37},
    {32, 32, 33, 33, 34, 35, 35, 36, 36, 37, 37, 37, 38},
    {32, 32, 33, 34, 35, 35, 36, 37, 37, 38, 38, 39, 39, 39, 40},
    {32, 33, 34, 35, 35, 36, 37, 38, 39, 40, 40, 41, 41, 41, 42},
    {32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 42, 43, 44, 44, 44, 45},
    {32, 33, 35, 36, 38, 39, 41, 42, 43, 44, 45, 46, 47, 47, 48},
    {32, 34, 36, 38, 39, 41, 43, 45, 46, 48, 49, 50, 51, 51, 52},
    {32, 34, 37, 39, 42, 44, 46, 48, 50, 52, 53, 55, 56, 57, 57, 58},
    {32, 35, 38, 41, 44, 47, 50, 52, 55, 57, 59, 61, 62, 63, 64},
};

struct Tables {
    uint8_t amplitude[16][256];
    uint16_t increment[256];
    uint8_t sync[256];

    Tables() {
        for (int row = 0; row < 16; ++row) {
            uint8_t *v = amplitude[row];
            // Counts the row's edge values, since rows are zero-padded: row 0 gives n = 1 and row
            // 2 gives n = 8.
            int n = 1;
            while (n < 17 && kEdges[row][n] != 0) ++n;
            // The rising half-cycle. A p past the edge keeps the last edge value, so row 2 is 32
            // up to p = 6 and 33 from 7 to 64.
            for (int p = 0; p <= 64; ++p)
                v[p] = kEdges[row][p < n ? p : n - 1];
            // Mirrors about p = 64, so the top falls back as it rose: v[127] equals v[1].
            for (int p = 65; p < 128; ++p)
                v[p] = v[128 - p];
            // The second half is 64 minus the first, which centres the wave on 32; row 0 stays at
            // 32 throughout, so it is silent.
            for (int p = 0; p < 128; ++p)
                v[p + 128] = uint8_t(64 - v[p]);
        }
        increment[0] = 0;
        // Phase step of 65536 × frequency / 22050 per sample, rounded to nearest: pitch 136 gives
        // 1307.75, stored as 1308.
        for (int p = 1; p < 256; ++p)
            increment[p] = uint16_t(std::floor(65536.0 * 440.0 * std::exp2((p - 136) / 48.0) / 22050.0 + 0.5));
        for (int mask = 0; mask < 256; ++mask)
            sync[mask] = decide(uint8_t(mask));
    }

    // A channel waiting with count S starts when at least S other channels wait with the same S.
    static uint8_t decide(uint8_t mask) {
        // Mask 0x14 has channels 1 and 2 waiting with S = 1. Each finds one match and gets 2,
        // while channels 0 and 3 (S = 0) get 3, giving 0xEB.
        uint8_t out = 0;
        for (int ch = 0; ch < 4; ++ch) {
            int s = (mask >> (2 * ch)) & 3;
            int same = 0;
            for (int other = 0; other < 4; ++other)
                if (other != ch && ((mask >> (2 * other)) & 3) == s) ++same;
            out |= uint8_t((s != 0 && same >= s ? 2 : 3) << (2 * ch));
        }
        return out;
    }
};

// The only instance, built by its constructor on the first call.
const Tables &tables() {
    static const Tables t;
    return t;
}

} // namespace

// Bound during this file's start-up initialisation, which calls tables() and so builds every table
// then.
const uint8_t (&kAmplitudeTable)[16][256] = tables().amplitude;
const uint16_t (&kPitchIncrement)[256] = tables().increment;
const uint8_t (&kSyncDecision)[256] = tables().sync;

} // namespace zorb
