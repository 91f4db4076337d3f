// SOUND (queue a note, SOUND OFF, SOUND ON) and ENVELOPE on the interpreter thread, with the star
// commands' sound work: *FX 15,0 and 21 and the *PLAY request.
#include "services/sound/sound_statements.h"

#include <algorithm>
#include <cstring>

#include "core/arena.h"
#include "core/interpreter.h"
#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "host/keys.h"
#include "host/requests.h"
#include "services/files/files_errors.h"
#include "services/files/files_names.h"
#include "services/sound/midi_player.h"
#include "services/sound/sound_output.h"
#include "services/star/star_hooks.h"
#include "values/eval.h"

namespace zorb {

namespace {

// Empties a queue from the producer's side; the generator may move the read index meanwhile.
void empty_queue(SoundState &st, int q) {
    for (;;) {
        uint8_t r = load_index(st.read_index[q]);
        store_index(st.write_index[q], r);
        if (load_index(st.read_index[q]) == r) return;
    }
}

bool queue_full(const SoundState &st, int q, uint8_t next) { return next == load_index(st.read_index[q]); }

void queue_note(int32_t c, int32_t a, int32_t p, int32_t d) {
    if (!sound_output_is_open() && send_request(RequestKind::SoundOpen) != 0)
        raise_file_error(kErrDeviceUnavailable);
    SoundState &st = sound_state();
    int q = c & 3;
    if (c & 0xF0) empty_queue(st, q);
    uint8_t w = slot_offset(st.write_index[q]);
    uint8_t *entry = &st.queue[q][w];
    entry[kEntryDuration] = uint8_t(d);
    entry[kEntryPitch] = uint8_t(p);
    entry[kEntryAmplitude] = uint8_t(a);
    entry[kEntryControl] = uint8_t(c >> 8);
    uint8_t next = next_index(w);
    while (queue_full(st, q, next)) {
        interpreter_sleep(10);
        escape_check();
    }
    store_index(st.write_index[q], next);
}

} // namespace

Flow statement_sound() {
    skip_spaces();
    if (*g_p == kTokOff) {
        ++g_p;
        stop_all_sound();
        return Flow::After;
    }
    if (*g_p == kTokOn) {
        ++g_p;
        return Flow::After;
    }
    int32_t v[4];
    for (int i = 0; i < 4; ++i) {
        if (i) require_comma();
        v[i] = evaluate_integer();
    }
    queue_note(v[0], v[1], v[2], v[3]);
    return Flow::After;
}

Flow statement_envelope() {
    uint8_t *record = host(kEnvelopes + 16 * (evaluate_integer() & 15));
    uint8_t bytes[13];
    for (uint8_t &b : bytes) {
        require_comma();
        b = uint8_t(evaluate_integer());
    }
    std::copy(bytes, bytes + 13, record);
    record[13] = record[14] = 0;
    return Flow::After;
}

int32_t sound_queue_free(int q) {
    const SoundState &st = sound_state();
    int32_t used = (int32_t(st.read_index[q]) - int32_t(st.write_index[q])) % 20;
    if (used < 0) used += 20;
    return (used == 0 ? 20 : used) - 4;
}

// SOUND OFF: the output is closed first, so the generator is not running while its state is reset.
void stop_all_sound() {
    if (sound_output_is_open()) send_request(RequestKind::SoundClose);
    SoundState &st = sound_state();
    for (int q = 0; q < 4; ++q) {
        st.write_index[q] = st.read_index[q] = 0;
        st.channel[q].amplitude = 0;
    }
    reset_oscillators();
}

void flush_sound_queue(int q) {
    SoundState &st = sound_state();
    empty_queue(st, q);
    st.channel[q].amplitude = 0;
}

int play_midi_file(const char *name) {
    match_case(const_cast<char *>(name));
    // A missing or foreign file is refused here, without a round trip to the window thread.
    if (int refused = check_midi_file(name)) return refused;
    // The system name lives off the arena; the window thread takes it by a BASIC address, so it
    // goes over as a copy on the interpreter stack for the length of the request.
    uint32_t level = g_sp, length = uint32_t(std::strlen(name)) + 1;
    uint32_t copy = stack_alloc((length + 3) & ~3u);
    std::memcpy(host(copy), name, length);
    int result = int(send_request(RequestKind::PlayMidi, copy));
    g_sp = level;
    return result;
}

} // namespace zorb
