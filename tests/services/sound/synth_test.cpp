// The sample generator on a state of its own: tables, queue passes with sync and hold, the
// envelope engine, and the choices for out-of-range amplitudes.
#include <gtest/gtest.h>

#include <cstring>

#include "services/sound/sound_tables.h"
#include "services/sound/synth.h"

namespace zorb {
namespace {

struct SynthFixture : ::testing::Test {
    SoundState st{};
    uint8_t envelopes[256]{};
    Synth s{&st, envelopes, {}};
    uint8_t buf[kSoundBufferSamples];

    void queue(int q, int c, int a, int p, int d) {
        uint8_t w = st.write_index[q];
        uint8_t *e = st.queue[q] + w;
        e[0] = uint8_t(d), e[1] = uint8_t(p), e[2] = uint8_t(a), e[3] = uint8_t(c >> 8);
        st.write_index[q] = next_index(w);
    }
    void envelope(int n, std::initializer_list<int> v) {
        int i = 0;
        for (int b : v)
            envelopes[16 * n + i++] = uint8_t(b);
    }
    void generate(int n = 1) {
        while (n--)
            generate_sound_buffer(s, buf);
    }
    int queued(int q) const { return (st.write_index[q] - st.read_index[q] + 20) % 20 / 4; }
};

TEST(SoundTables, PitchIncrements) {
    EXPECT_EQ(kPitchIncrement[0], 0);
    EXPECT_EQ(kPitchIncrement[1], 186);
    EXPECT_EQ(kPitchIncrement[88], 654);
    EXPECT_EQ(kPitchIncrement[136], 1308);
    EXPECT_EQ(kPitchIncrement[255], 7292);
}

TEST(SoundTables, WaveformRowsAreRoundedSquares) {
    for (int r = 0; r < 16; ++r) {
        const uint8_t *v = kAmplitudeTable[r];
        EXPECT_EQ(v[0], 32);
        for (int p = 1; p < 128; ++p) {
            EXPECT_EQ(v[p], v[128 - p]) << r << " " << p;
            EXPECT_EQ(v[p + 128], 64 - v[p]) << r << " " << p;
        }
    }
    EXPECT_EQ(kAmplitudeTable[15][14], 64);   // the end of row 15's edge
    EXPECT_EQ(kAmplitudeTable[15][13], 63);
    EXPECT_EQ(kAmplitudeTable[15][114], 64);  // flat to 128 - 14
    EXPECT_EQ(kAmplitudeTable[15][115], 63);
    EXPECT_EQ(kAmplitudeTable[1][9], 33);
    EXPECT_EQ(kAmplitudeTable[1][8], 32);
    EXPECT_EQ(kAmplitudeTable[0][64], 32);
}

TEST(SoundTables, SyncDecision) {
    auto waits = [](int s0, int s1, int s2, int s3) { return uint8_t(s0 | s1 << 2 | s2 << 4 | s3 << 6); };
    struct Case {
        uint8_t mask, decision;
    } cases[] = {
        {waits(1, 1, 1, 1), 0xAA},           // all start
        {waits(0, 1, 1, 0), 0xFF & ~0x14},   // channels 1 and 2 start (pair 10), others skip
        {waits(0, 1, 0, 0), 0xFF},           // alone: nobody starts
        {waits(0, 2, 2, 0), 0xFF},           // S = 2 needs two others
        {waits(2, 2, 2, 0), 0xEA},           // three with S = 2 start
        {waits(3, 3, 3, 0), 0xFF},
        {waits(3, 3, 3, 3), 0xAA},
        {waits(1, 2, 1, 2), 0xFF & ~0x11},   // channels 0 and 2 (S = 1) start; S = 2 pair does not
    };
    for (const Case &c : cases)
        EXPECT_EQ(kSyncDecision[c.mask], c.decision) << int(c.mask);
}

TEST_F(SynthFixture, EmptyQueuesAreConstantSilence) {
    generate(3);
    for (uint8_t b : buf)
        ASSERT_EQ(b, 128);
}

TEST_F(SynthFixture, DurationCountsBuffersAndZeroEndsAtOnce) {
    queue(1, 1, -15, 136, 2);
    queue(1, 1, -15, 100, 0);
    queue(1, 1, -10, 120, 1);
    generate();
    EXPECT_EQ(st.channel[1].pitch, 136);
    generate();
    EXPECT_EQ(st.channel[1].pitch, 136);
    // The first note ends; the duration-0 note starts and ends in the same pass; the third starts.
    generate();
    EXPECT_EQ(st.channel[1].pitch, 120);
    EXPECT_EQ(st.channel[1].volume, 80);
    EXPECT_EQ(queued(1), 1);
    generate();
    EXPECT_EQ(st.channel[1].pitch, 0);
    EXPECT_EQ(queued(1), 0);
    EXPECT_EQ(st.channel[1].amplitude_phase, 3);
}

TEST_F(SynthFixture, Duration255HoldsUntilEmptied) {
    queue(2, 2, -15, 136, 255);
    generate(300);
    EXPECT_EQ(queued(2), 1);
    EXPECT_EQ(st.channel[2].pitch, 136);
    EXPECT_EQ(st.queue[2][0], 255);
}

TEST_F(SynthFixture, HeldNoteKeepsThePreviousNotesState) {
    queue(1, 1, -15, 136, 1);
    queue(1, 0x1001, -5, 50, 1); // hold: neither amplitude nor pitch taken
    generate(2);
    EXPECT_EQ(st.channel[1].pitch, 0); // as the first note's end left it
    EXPECT_EQ(st.channel[1].amplitude, -15);
    EXPECT_EQ(st.queue[1][7], kControlStarted);
}

TEST_F(SynthFixture, SyncedNotesWaitForTheirPartners) {
    queue(1, 0x101, -15, 136, 5);
    generate(4);
    EXPECT_EQ(st.channel[1].pitch, 0);
    EXPECT_EQ(st.queue[1][3], 1); // still waiting, not started
    queue(3, 0x103, -15, 100, 5);
    generate();
    EXPECT_EQ(st.channel[1].pitch, 136);
    EXPECT_EQ(st.channel[3].pitch, 100);
    EXPECT_EQ(st.queue[1][3], kControlStarted);
}

TEST_F(SynthFixture, NoiseChannelSilencedWhenItsNoteEnds) {
    queue(0, 0, -15, 4, 1);
    generate();
    EXPECT_EQ(st.channel[0].volume, 120);
    bool varies = false;
    for (uint8_t b : buf)
        varies |= b != buf[0];
    EXPECT_TRUE(varies);
    generate(2);
    EXPECT_EQ(st.channel[0].amplitude, 0);
    EXPECT_EQ(st.channel[0].volume, 0);
    for (uint8_t b : buf)
        ASSERT_EQ(b, 128);
}

// Fixed amplitudes below -15 play as -15; -128 is envelope record 0.
TEST_F(SynthFixture, AmplitudesBeyondTheTable) {
    for (int a : {-16, -31, -32, -100, -127}) {
        st = {};
        queue(1, 1, a, 136, 5);
        generate();
        EXPECT_EQ(st.channel[1].volume, 120) << a;
    }
    st = {};
    envelope(0, {1, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 100, 0});
    queue(1, 1, -128, 136, 5);
    generate();
    EXPECT_EQ(st.channel[1].volume, 50); // five steps of 10
}

TEST_F(SynthFixture, EnvelopeAttackDecaySustainRelease) {
    // T=2 ticks a step; attack +40 to 100, decay -20 to 60, sustain -1, release -30.
    envelope(3, {2, 0, 0, 0, 0, 0, 0, 40, -20, -1, -30, 100, 60});
    queue(1, 1, 3, 136, 3);
    generate(); // ticks 1-5: steps at ticks 1, 3, 5: 40, 80, 100 (attack ends)
    EXPECT_EQ(st.channel[1].volume, 100);
    EXPECT_EQ(st.channel[1].amplitude_phase, 1);
    generate(); // steps at ticks 7, 9: 80, 60 (decay ends)
    EXPECT_EQ(st.channel[1].volume, 60);
    EXPECT_EQ(st.channel[1].amplitude_phase, 2);
    generate(); // sustain: 59, 58, 57
    EXPECT_EQ(st.channel[1].volume, 57);
    generate(); // note ends: release steps at ticks 17, 19 (57 -> 27 -> 0, not below)
    EXPECT_EQ(st.channel[1].amplitude_phase, 3);
    EXPECT_EQ(st.channel[1].volume, 0);
    EXPECT_EQ(st.channel[1].pitch, 136); // an envelope note keeps its pitch for the release
}

TEST_F(SynthFixture, VolumeStopsAt127) {
    envelope(1, {1, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 200, 0});
    queue(1, 1, 1, 136, 5);
    generate();
    EXPECT_EQ(st.channel[1].volume, 127);
    EXPECT_EQ(st.channel[1].amplitude_phase, 0); // 127 never reaches 200
}

TEST_F(SynthFixture, PitchEnvelopeSections) {
    // Each step: +2 twice, -1 three times, +0 once, then repeat (T bit 7 clear).
    envelope(2, {1, 2, -1, 0, 2, 3, 1, 0, 0, 0, 0, 0, 0});
    queue(1, 1, 2, 100, 10);
    generate(); // steps 1-5: 102 104 103 102 101
    EXPECT_EQ(st.channel[1].pitch, 101);
    generate(); // 101 (section 3), then 103 105 104 103
    EXPECT_EQ(st.channel[1].pitch, 103);
    EXPECT_EQ(st.channel[1].pitch_section, 1);
    // With bit 7 set the pitch stops changing after section 3.
    st = {};
    envelope(2, {0x81, 2, -1, 0, 2, 3, 1, 0, 0, 0, 0, 0, 0});
    queue(1, 1, 2, 100, 10);
    generate(2);
    EXPECT_EQ(st.channel[1].pitch, 101);
    EXPECT_EQ(st.channel[1].pitch_section, 3);
}

// A program can poke the queue indexes and volumes: the generator stays inside its arrays and
// never loops for ever (an index that is no slot's offset counts as slot 0).
TEST_F(SynthFixture, PokedIndexesStayInsideTheQueue) {
    st.read_index[1] = 200;
    st.write_index[1] = 7;
    st.channel[1].volume = 255;
    generate(2);
    EXPECT_EQ(st.read_index[1], 200); // both count as slot 0: empty
    st.write_index[1] = 8;
    generate();
    EXPECT_EQ(st.read_index[1], 8); // the two zero-length entries were played
}

} // namespace
} // namespace zorb
