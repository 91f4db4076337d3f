// *FONT followed by random VDU bytes: a named font (or the parser's handling of a random
// argument) and then glyphs, modes, colours and cursor moves in any order, so that grey glyphs,
// proportional advance and the release of a named font by MODE meet every control code.
// AddressSanitizer guards the canvas; the errors the commands and the stream may raise are caught.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/arena.h"
#include "core/errors.h"
#include "fuzz_screen.h"
#include "services/star/star_commands.h"
#include "vdu/vdu.h"

using namespace zorb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_screen_once();
    if (size < 4) return 0;
    vdu_init();
    // Byte 0 picks a family (or, when odd, takes the bytes up to the first 13 as the argument),
    // byte 1 the size in points, byte 2 the styles.
    static const char *const kFamilies[] = {"Arial", "Courier New", "Times New Roman", "Nowhere"};
    char command[300];
    size_t used = 3;
    if (data[0] & 1) {
        size_t n = 0;
        while (used < size && data[used] != 13 && n < 250)
            command[5 + n++] = char(data[used++]);
        std::memcpy(command, "FONT ", 5);
        command[5 + n] = 13;
    } else {
        const char *styles[] = {"", "B", "I", "U", "BIU", "bi"};
        std::snprintf(command, sizeof command, "FONT %s,%d,%s\r", kFamilies[(data[0] >> 1) & 3],
                      data[1] % 80, styles[data[2] % 6]);
    }
    try {
        oscli(reinterpret_cast<const uint8_t *>(command));
    } catch (const BasicError &) {
    }
    for (size_t i = used; i < size; i++) {
        try {
            vdu_write(data[i]);
        } catch (const BasicError &e) {
            if (e.number != kErrBadMode) std::abort();
        }
    }
    return 0;
}
