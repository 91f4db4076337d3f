// *KEY: the function-key strings, 24 length-prefixed records packed into one page.
#include <cstring>

#include "core/arena.h"
#include "services/files/files_errors.h"
#include "services/files/files_names.h"
#include "services/star/star_actions.h"
#include "services/star/star_parse.h"

namespace zorb {

static constexpr int kKeyCount = 24;
static constexpr int kPageSize = 256;

// Offset of each record, and of the end of the last in offsets[24]; false when the chain runs
// past the page.
static bool record_offsets(const uint8_t *page, int offsets[kKeyCount + 1]) {
    int at = 0;
    for (int i = 0; i < kKeyCount; ++i) {
        if (at >= kPageSize) return false;
        offsets[i] = at;
        at += 1 + page[at];
    }
    offsets[kKeyCount] = at;
    return at <= kPageSize;
}

// The string after the key number: quoted up to the next quote, else to the end of the command,
// bar-translated. `ended` is false for a quoted string without its closing quote.
static int key_string(const uint8_t *p, uint8_t *out, bool &ended) {
    int n = 0;
    bool quoted = *p == '"';
    if (quoted) ++p;
    ended = !quoted;
    while (!(quoted && *p == '"')) {
        int c = bar_char(p);
        if (c < 0) break;
        if (n < kPageSize) out[n++] = uint8_t(c);
    }
    if (quoted && *p == '"') ended = true;
    return n;
}

void star_key(const uint8_t *arg) {
    uint8_t *page = host(kKeyStrings);
    int offsets[kKeyCount + 1];
    if (!record_offsets(page, offsets)) {
        std::memset(page, 0, kKeyCount);
        record_offsets(page, offsets);
    }
    uint32_t key = read_number(arg, 10);
    if (key > kKeyCount) raise_file_error(kErrBadKey);
    if (key == 0) return;
    uint8_t text[kPageSize];
    bool ended;
    int len = key_string(skip_spaces(arg), text, ended);

    int at = offsets[key - 1];
    int rest = offsets[key];
    int rest_size = offsets[kKeyCount] - rest;
    int room = kPageSize - at - 1 - rest_size;
    int stored = len < room ? len : room;
    std::memmove(page + at + 1 + stored, page + rest, size_t(rest_size));
    page[at] = uint8_t(stored);
    std::memcpy(page + at + 1, text, size_t(stored));
    if (!ended || stored < len) raise_file_error(kErrBadString);
}

} // namespace zorb
