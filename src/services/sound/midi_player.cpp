// The FluidSynth sequence player. The library is opened with dlopen on the first *PLAY so that
// programs that never play MIDI never load it; the synthesiser renders at the wave output's rate
// and its player is timed by the samples rendered, so the sequence keeps the output's clock.
#include "services/sound/midi_player.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>

#include "core/arena.h"
#include "services/sound/sound_output.h"
#include "services/sound/synth.h"
#include "values/system_variables.h"

namespace zorb {

namespace {

constexpr const char *kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kFileNotFound = 275, kFailed = 1;
// The synthesiser's output (-1 to 1) to 8-bit sample steps; at this gain one piano note moves
// about as far from the centre as one of our tone channels at full volume.
constexpr double kMidiGain = 1.0;
constexpr float kMidiScale = 127.0f;

#define ZORB_FLUID_FUNCTIONS(X)                                                                   \
    X(new_fluid_settings)                                                                         \
    X(fluid_settings_setnum)                                                                      \
    X(fluid_settings_setstr)                                                                      \
    X(new_fluid_synth)                                                                            \
    X(fluid_synth_sfload)                                                                         \
    X(fluid_synth_write_float)                                                                    \
    X(fluid_synth_system_reset)                                                                   \
    X(new_fluid_player)                                                                           \
    X(delete_fluid_player)                                                                        \
    X(fluid_player_add)                                                                           \
    X(fluid_player_play)                                                                          \
    X(fluid_player_stop)                                                                          \
    X(fluid_player_get_status)                                                                    \
    X(fluid_set_log_function)

struct Fluid {
#define ZORB_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    ZORB_FLUID_FUNCTIONS(ZORB_FLUID_POINTER)
#undef ZORB_FLUID_POINTER
    fluid_synth_t *synth = nullptr;
};

std::mutex g_lock; // the player, between the window thread and the sound thread
Fluid g_fluid;
bool g_tried = false;
fluid_player_t *g_player = nullptr;
uint32_t g_sequence = 0;

// The library and the SoundFont, once; false when either is missing.
bool load_fluidsynth() {
    if (g_tried) return g_fluid.synth != nullptr;
    g_tried = true;
    void *lib = dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    Fluid f;
#define ZORB_FLUID_LOAD(name)                                                                     \
    f.name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name));                              \
    if (!f.name) return false;
    ZORB_FLUID_FUNCTIONS(ZORB_FLUID_LOAD)
#undef ZORB_FLUID_LOAD
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        f.fluid_set_log_function(level, nullptr, nullptr);
    fluid_settings_t *settings = f.new_fluid_settings();
    if (!settings) return false;
    f.fluid_settings_setnum(settings, "synth.sample-rate", kSoundRate);
    f.fluid_settings_setstr(settings, "player.timing-source", "sample");
    f.fluid_settings_setnum(settings, "synth.gain", kMidiGain);
    f.synth = f.new_fluid_synth(settings);
    if (!f.synth || f.fluid_synth_sfload(f.synth, kSoundFont, 1) == FLUID_FAILED) {
        f.synth = nullptr;
        return false;
    }
    g_fluid = f;
    return true;
}

void set_midi_variable(uint32_t v) {
    static uint32_t slot = system_variable_slot("midi%");
    if (slot) store_u32(host(slot), v);
}

// With g_lock held.
void end_sequence() {
    if (!g_player) return;
    g_fluid.fluid_player_stop(g_player);
    g_fluid.delete_fluid_player(g_player);
    g_fluid.fluid_synth_system_reset(g_fluid.synth);
    g_player = nullptr;
    set_midi_variable(0);
}

} // namespace

// A file the sequencer can take begins with a MIDI header chunk.
int check_midi_file(const char *name) {
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kFileNotFound : kFailed;
    char magic[4] = {};
    bool midi = read(fd, magic, 4) == 4 && std::memcmp(magic, "MThd", 4) == 0;
    close(fd);
    return midi ? 0 : kFailed;
}

int play_midi(const char *name) {
    if (int refused = check_midi_file(name)) return refused;
    if (!load_fluidsynth() || open_sound_output() != 0) return kFailed;
    std::lock_guard hold(g_lock);
    end_sequence();
    g_player = g_fluid.new_fluid_player(g_fluid.synth);
    if (!g_player) return kFailed;
    if (g_fluid.fluid_player_add(g_player, name) != FLUID_OK ||
        g_fluid.fluid_player_play(g_player) != FLUID_OK) {
        end_sequence();
        return kFailed;
    }
    set_midi_variable(++g_sequence);
    return 0;
}

void stop_midi() {
    std::lock_guard hold(g_lock);
    end_sequence();
}

void mix_midi(uint8_t *out, int n) {
    std::lock_guard hold(g_lock);
    if (!g_player) return;
    float left[kSoundBufferSamples], right[kSoundBufferSamples];
    if (n > kSoundBufferSamples) n = kSoundBufferSamples;
    g_fluid.fluid_synth_write_float(g_fluid.synth, n, left, 0, 1, right, 0, 1);
    for (int i = 0; i < n; ++i) {
        int v = out[i] + int(std::lrint((left[i] + right[i]) * 0.5f * kMidiScale));
        out[i] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    if (g_fluid.fluid_player_get_status(g_player) == FLUID_PLAYER_DONE) end_sequence();
}

} // namespace zorb
