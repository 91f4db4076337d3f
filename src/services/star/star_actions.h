// The star commands' actions, one per command name; each takes its argument text (spaces skipped,
// ended by 13). The table in star_commands.cpp maps names to them.
#pragma once
#include <cstdint>

namespace zorb {

using StarAction = void (*)(const uint8_t *arg);

// star_settings.cpp
void star_bye(const uint8_t *arg); // also *QUIT
void star_help(const uint8_t *arg);
void star_tv(const uint8_t *arg);
void star_esc(const uint8_t *arg);
void star_lowercase(const uint8_t *arg);
void star_ega(const uint8_t *arg);
void star_noega(const uint8_t *arg);
void star_float(const uint8_t *arg);
void star_input(const uint8_t *arg);
void star_output(const uint8_t *arg); // also *OPT
void star_fx(const uint8_t *arg);
// star_key.cpp
void star_key(const uint8_t *arg);
// star_dir.cpp
void star_dir(const uint8_t *arg);
// star_files.cpp
void star_cd(const uint8_t *arg);     // also *CHDIR
void star_md(const uint8_t *arg);     // also *MKDIR
void star_rd(const uint8_t *arg);     // also *RMDIR
void star_delete(const uint8_t *arg); // also *DEL, *ERASE, *ERA
void star_rename(const uint8_t *arg); // also *REN
void star_copy(const uint8_t *arg);
void star_lock(const uint8_t *arg);
void star_unlock(const uint8_t *arg);
// star_streams.cpp
void star_type(const uint8_t *arg);
void star_exec(const uint8_t *arg);
void star_spool(const uint8_t *arg);
void star_spoolon(const uint8_t *arg);
// star_memory.cpp
void star_load(const uint8_t *arg);
void star_save(const uint8_t *arg);
// star_run.cpp
void star_run(const uint8_t *arg); // also unrecognised commands
// star_media.cpp
void star_display(const uint8_t *arg);
void star_mdisplay(const uint8_t *arg);
void star_screensave(const uint8_t *arg);
void star_font(const uint8_t *arg);
void star_printerfont(const uint8_t *arg);
void star_printer(const uint8_t *arg);
void star_margins(const uint8_t *arg);
void star_play(const uint8_t *arg);

} // namespace zorb
