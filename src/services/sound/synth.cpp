// The sample generator: queue passes with sync, the envelope engine, and the mixing of the noise
// channel with the three tone channels. Table look-ups only in the sample loop.
#include "services/sound/synth.h"

#include "services/sound/sound_tables.h"

namespace zorb {

namespace {

constexpr int kTickSamples = 220;
constexpr int kTicksPerBuffer = kSoundBufferSamples / kTickSamples;

void start_note(ChannelState &ch, const uint8_t *entry) {
    ch.amplitude = int8_t(entry[kEntryAmplitude]);
    ch.pitch = entry[kEntryPitch];
    ch.amplitude_phase = 0;
    ch.pitch_section = 0;
    ch.section_steps = 0;
    ch.step_countdown = 1;
}

// One pass over the queues. `mask` holds two bits per channel: the low one skips the channel, the
// high one starts its waiting note whatever its sync count. Returns the sync counts of the
// channels left waiting.
uint8_t queue_pass(SoundState &st, uint8_t mask) {
    uint8_t waiting = 0;
    for (int n = 0; n < 4; ++n) {
        if (mask >> (2 * n) & 1) continue;
        bool start_now = mask >> (2 * n) & 2;
        for (;;) {
            uint8_t r = slot_offset(st.read_index[n]);
            if (r == slot_offset(load_index(st.write_index[n]))) break;
            uint8_t *entry = &st.queue[n][r];
            uint8_t control = entry[kEntryControl];
            if (!start_now && (control & 3) != 0) {
                waiting |= uint8_t((control & 3) << (2 * n));
                break;
            }
            ChannelState &ch = st.channel[n];
            if ((control & 0xF0) == 0) start_note(ch, entry);
            entry[kEntryControl] = kControlStarted;
            uint8_t d = entry[kEntryDuration];
            if (d == 255) break;
            if (d != 0) {
                entry[kEntryDuration] = uint8_t(d - 1);
                break;
            }
            ch.amplitude_phase = 3;
            if (int8_t(entry[kEntryAmplitude]) <= 0) {
                ch.pitch = 0;
                if (n == 0) ch.amplitude = 0;
            }
            store_index(st.read_index[n], next_index(r));
        }
    }
    return waiting;
}

void envelope_step(ChannelState &ch, const uint8_t *rec) {
    uint8_t t = rec[0];
    if (ch.amplitude_phase < 4) {
        int p = ch.amplitude_phase;
        int8_t change = int8_t(rec[7 + p]);
        uint8_t target = p == 0 ? rec[11] : p == 1 ? rec[12] : 0;
        uint8_t v = uint8_t(ch.volume + change);
        if (v & 0x80 && change != 0) v = change > 0 ? 127 : 0;
        ch.volume = v;
        if (change != 0 && (change > 0 ? v >= target : v <= target) && p + 1 < 3) {
            ch.volume = target > 127 ? 127 : target;
            ch.amplitude_phase = uint8_t(p + 1);
        }
    }
    if (ch.pitch_section < 3) {
        int k = ch.pitch_section;
        ch.pitch = uint8_t(ch.pitch + rec[1 + k]);
        if (++ch.section_steps >= rec[4 + k]) {
            ch.section_steps = 0;
            if (++k == 3 && !(t & 0x80)) k = 0;
            ch.pitch_section = uint8_t(k);
        }
    }
    ch.step_countdown = (t & 127) ? (t & 127) : 1;
}

// Fixed amplitudes below -15 would index past the table's 16 rows: they play at -15.
void envelope_tick(ChannelState &ch, int n, const uint8_t *envelopes) {
    int a = ch.amplitude;
    if (a >= 1 || a == -128) {
        if (--ch.step_countdown == 0) envelope_step(ch, envelopes + 16 * (a & 15));
    } else if (a == 0) {
        if (n == 0) ch.volume = 0;
        else ch.pitch = 0;
    } else {
        ch.volume = uint8_t((-a > 15 ? 15 : -a) * 8);
    }
}

void tick_samples(Synth &s, uint8_t *out) {
    const ChannelState *ch = s.state->channel;
    // Volumes stay below 128; the mask only guards against values a program poked.
    const uint8_t *noise_row = kAmplitudeTable[ch[0].volume >> 3 & 15];
    uint16_t taps = kNoiseTaps[ch[0].pitch & 7];
    const uint8_t *row[4];
    uint16_t inc[4];
    for (int n = 1; n < 4; ++n) {
        row[n] = kAmplitudeTable[ch[n].volume >> 3 & 15];
        inc[n] = kPitchIncrement[ch[n].pitch];
    }
    Oscillators &o = s.osc;
    uint16_t noise = o.noise == 0xFFFF ? 0 : o.noise;
    for (int i = 0; i < kTickSamples; ++i) {
        uint16_t in = (__builtin_popcount(noise & taps) & 1) ? 0 : 0x8000;
        noise = uint16_t(noise >> 1 | in);
        unsigned sum = noise_row[noise >> 8];
        for (int n = 1; n < 4; ++n) {
            o.phase[n] = uint16_t(o.phase[n] + inc[n]);
            sum += row[n][o.phase[n] >> 8];
        }
        // Four loud channels can peak at 256: the top stays at 255 rather than wrapping to 0.
        out[i] = uint8_t(sum > 255 ? 255 : sum);
    }
    o.noise = noise;
}

} // namespace

void generate_sound_buffer(Synth &s, uint8_t *out) {
    SoundState &st = *s.state;
    if (uint8_t mask = queue_pass(st, 0)) queue_pass(st, kSyncDecision[mask]);
    for (int t = 0; t < kTicksPerBuffer; ++t) {
        for (int n = 0; n < 4; ++n)
            envelope_tick(st.channel[n], n, s.envelopes);
        tick_samples(s, out + t * kTickSamples);
    }
}

} // namespace zorb
