// The StaticArea: the 1024 bytes that BASIC addresses 0-1023 refer to. Every field lives at the
// offset programs see; this struct is the only copy of that state, mapped at the arena's start.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zorb {

// The text driver's variables, read by programs through @vdu% (offsets are visible to them).
struct VduVariables {
    int32_t origin_x, origin_y;       // 0
    int32_t gfx_x, gfx_y;             // 8
    int32_t prev_gfx_x, prev_gfx_y;   // 16
    int32_t text_left, text_right;    // 24
    int32_t text_top, text_bottom;    // 32
    int32_t dot_width, dot_height;    // 40
    int32_t text_x, text_y;           // 48
    int32_t screen_font;              // 56
    int32_t gfx_clip;                 // 60
    uint8_t gfx_fg_rop, gfx_fg_colour; // 64
    uint8_t gfx_bg_rop, gfx_bg_colour; // 66
    uint8_t caret_top, caret_bottom;  // 68
    uint8_t text_fg, text_bg;         // 70
    uint8_t mode, colour_mask;        // 72
    uint8_t vdu_flags;                // 74
    uint8_t page_count;               // 75
};
static_assert(sizeof(VduVariables) == 76);

// The printer's position and job, just before VduVariables (@vdu% - 16), in printer pixels.
struct PrinterState {
    int32_t printer_font; // 0 for the printer's default font
    int32_t print_x, print_y;
    int32_t print_job; // 0 when no job is open
};
static_assert(sizeof(PrinterState) == 16);

// The printer's character cell and margin edges, in printer pixels.
struct PrinterMetrics {
    int32_t printer_char_width, printer_line_height;
    int32_t printer_left, printer_right;
    int32_t printer_top, printer_bottom;
};
static_assert(sizeof(PrinterMetrics) == 24);

enum VduFlag : uint8_t {
    kVduBlockCaret = 0x01,
    kVduEgaMask = 0x06,
    kVduPrinterEcho = 0x08,
    kVduAtGraphics = 0x10,
    kVduDisabled = 0x20,
    kVduProportional = 0x40,
    kVduFlashPhase = 0x80,
};

enum SignalFlag : uint8_t {
    kSignalQuit = 0x01,
    kSignalTimer = 0x10,
    kSignalEvent = 0x20,
    kSignalEscapeDisabled = 0x40,
    kSignalEscape = 0x80,
};

enum OptionFlag : uint8_t {
    kOptionReal64 = 0x01,
    kOptionLowercase = 0x08,
    kOptionDefault = 0x30,
};

struct StaticArea {
    int32_t at_percent;              // 0   @%
    int32_t static_int[26];          // 4   A% .. Z%
    uint32_t variable_chains[54];    // 108 heads for A-Z, "_", "`", a-z
    uint32_t fn_chain;               // 324
    uint32_t proc_chain;             // 328
    uint32_t string_accumulator;     // 332
    uint32_t parameter_block;        // 336
    uint32_t page;                   // 340
    uint32_t top;                    // 344
    uint32_t lomem;                  // 348
    uint32_t heap_top;               // 352
    uint32_t himem;                  // 356 also the base of the interpreter stack
    uint32_t library_area;           // 360 0 when no library is installed
    uint32_t error_message;          // 364
    uint32_t error_local_level;      // 368
    uint32_t error_handler;          // 372
    uint32_t data_pointer;           // 376
    int32_t count;                   // 380
    uint32_t current_statement;      // 384
    uint32_t event_handlers[5];      // 388 ON TIME, CLOSE, MOVE, SYS, MOUSE
    uint16_t erl;                    // 408
    uint16_t trace_limit;            // 410
    uint8_t rnd_seed[5];             // 412
    uint8_t width;                   // 417
    uint8_t err;                     // 418
    uint8_t option_flags;            // 419
    uint32_t name_buffer;            // 420
    uint32_t key_strings;            // 424
    uint32_t key_buffer;             // 428
    uint32_t event_queue;            // 432
    uint32_t key_expansion;          // 436 function-key expansion in progress
    uint32_t user_characters;        // 440
    uint8_t reserved_444[2];         // 444
    uint8_t io_redirect;             // 446
    uint8_t reserved_447[89];        // 447
    uint32_t spool_channel;          // 536
    uint32_t exec_channel;           // 540
    uint8_t reserved_544[16];        // 544
    PrinterState printer_state;      // 560
    VduVariables vdu;                // 576
    uint8_t sound_state[116];        // 652
    uint8_t vdu_queue[9];            // 768 parameters; the last always at 776
    uint8_t pending_code;            // 777
    uint8_t bytes_needed;            // 778
    uint8_t key_write, key_read;     // 779
    uint8_t event_write, event_read; // 781
    uint8_t key_expansion_count;     // 783
    int32_t screen_width;            // 784
    int32_t screen_height;           // 788
    int32_t char_width;              // 792
    int32_t char_height;             // 796
    PrinterMetrics printer_metrics;  // 800
    uint8_t system_variables[195];   // 824 the chain of @ records
    uint8_t signal_flags;            // 1019
    uint8_t reserved_1020[4];        // 1020
};

#define ZORB_AT(field, off) static_assert(offsetof(StaticArea, field) == (off))
ZORB_AT(static_int, 4);
ZORB_AT(variable_chains, 108);
ZORB_AT(fn_chain, 324);
ZORB_AT(page, 340);
ZORB_AT(himem, 356);
ZORB_AT(current_statement, 384);
ZORB_AT(event_handlers, 388);
ZORB_AT(erl, 408);
ZORB_AT(rnd_seed, 412);
ZORB_AT(width, 417);
ZORB_AT(option_flags, 419);
ZORB_AT(name_buffer, 420);
ZORB_AT(user_characters, 440);
ZORB_AT(io_redirect, 446);
ZORB_AT(spool_channel, 536);
ZORB_AT(exec_channel, 540);
ZORB_AT(printer_state, 560);
ZORB_AT(vdu, 576);
ZORB_AT(sound_state, 652);
ZORB_AT(vdu_queue, 768);
ZORB_AT(pending_code, 777);
ZORB_AT(bytes_needed, 778);
ZORB_AT(key_write, 779);
ZORB_AT(event_write, 781);
ZORB_AT(key_expansion_count, 783);
ZORB_AT(screen_width, 784);
ZORB_AT(char_height, 796);
ZORB_AT(printer_metrics, 800);
ZORB_AT(system_variables, 824);
ZORB_AT(signal_flags, 1019);
#undef ZORB_AT
static_assert(sizeof(StaticArea) == 1024);

// The arena's fixed address: the StaticArea is its first kilobyte.
inline constexpr uint32_t kArenaBase = 0x10000000;
inline StaticArea &sa() { return *reinterpret_cast<StaticArea *>(uintptr_t{kArenaBase}); }

// SignalFlags is shared with the window thread: every change is an atomic read-modify-write.
inline std::atomic_ref<uint8_t> signal_flags() { return std::atomic_ref<uint8_t>(sa().signal_flags); }
inline void set_signal(uint8_t bits) { signal_flags().fetch_or(bits); }
inline void clear_signal(uint8_t bits) { signal_flags().fetch_and(uint8_t(~bits)); }
inline bool signal_set(uint8_t bits) { return (signal_flags().load() & bits) != 0; }

} // namespace zorb
