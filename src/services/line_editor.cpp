// The line editor: insert and overtype, cursor movement within the line, deletion; every change
// is echoed through the VDU stream so the screen shows the line as the buffer holds it.
#include "services/line_editor.h"

#include <cstring>

#include "core/interpreter.h"
#include "core/output.h"
#include "core/static_area.h"
#include "services/keyboard.h"

namespace zorb {

namespace {

// Edits in the caller's buffer, which must hold at least 256 bytes: `len` never exceeds 255 and
// the terminating 13 goes at index `len`. `pos` stays between 0 and `len`, and the screen cursor
// is kept over `buf[pos]`.
struct Line {
    uint8_t *buf;
    uint32_t len = 0, pos = 0;

    void move_left() {
        if (pos == 0) return;
        oswrch(8);
        --pos;
    }
    // Moves the screen cursor right by writing the character it passes over again.
    void move_right() {
        if (pos == len) return;
        oswrch(buf[pos++]);
    }
    // Writes the line from the edit position, a space, and steps back over what was written.
    void redraw_rest() {
        for (uint32_t i = pos; i < len; ++i) oswrch(buf[i]);
        oswrch(' ');
        for (uint32_t i = pos; i <= len; ++i) oswrch(8);
    }
    void delete_here() {
        if (pos == len) return;
        std::memmove(buf + pos, buf + pos + 1, len - pos - 1);
        --len;
        redraw_rest();
    }
    // When the deleted character was the last one, the echoed 127 is all the screen needs;
    // otherwise the shifted rest is redrawn.
    void delete_left() {
        if (pos == 0) return;
        oswrch(127);
        --pos;
        std::memmove(buf + pos, buf + pos + 1, len - pos - 1);
        --len;
        if (pos < len) redraw_rest();
    }
    // In overtype the character replaces `buf[pos]`, and the line grows only at its end. At 255 an
    // append is refused with a 7.
    void enter(uint8_t c, bool overtype) {
        if (overtype || pos == len) {
            if (pos == len) {
                if (len == 255) {
                    oswrch(7);
                    return;
                }
                ++len;
            }
            buf[pos++] = c;
            oswrch(c);
            return;
        }
        // In insert mode at length 255 the length stays the same, so the memmove pushes the last
        // character out of the line.
        if (len < 255) ++len;
        std::memmove(buf + pos + 1, buf + pos, len - pos - 1);
        buf[pos++] = c;
        oswrch(c);
        // The rest of the line moved one place right: redraw it and step back.
        for (uint32_t i = pos; i < len; ++i) oswrch(buf[i]);
        for (uint32_t i = pos; i < len; ++i) oswrch(8);
    }
};

} // namespace

uint32_t read_line(uint8_t *buffer) {
    StaticArea &s = sa();
    Line line{buffer};
    bool escaped = false;
    for (;;) {
        int key = read_key();
        if (signal_set(kSignalEscape) || signal_set(kSignalQuit)) {
            escaped = true;
            break;
        }
        // While the VDU stream is still collecting parameter bytes, the key is passed through as
        // data and is not edited.
        if (s.bytes_needed != 0) {
            oswrch(uint8_t(key));
            continue;
        }
        // `width` is the text window's width in characters. The next two keys move by that many
        // places, so they step one screen row.
        int width = s.char_width > 0 ? (s.vdu.text_right - s.vdu.text_left) / s.char_width : 1;
        bool overtype = (s.vdu.vdu_flags & kVduBlockCaret) != 0;
        switch (key) {
        case 13: goto finish;
        case 139: for (int i = 0; i < width && line.pos; ++i) line.move_left(); break;
        case 138: for (int i = 0; i < width && line.pos < line.len; ++i) line.move_right(); break;
        case 130: while (line.pos) line.move_left(); break;
        case 131: while (line.pos < line.len) line.move_right(); break;
        // Deletes everything before the cursor. Key 10 deletes everything from the cursor onward.
        case 21: while (line.pos) line.delete_left(); break;
        case 10: while (line.pos < line.len) line.delete_here(); break;
        case 8:
        case 127: line.delete_left(); break;
        case 136: line.move_left(); break;
        case 137: line.move_right(); break;
        case 135: line.delete_here(); break;
        case 134: s.vdu.vdu_flags ^= kVduBlockCaret; break;
        case 140:
        case 141: break;
        default:
            // Other control codes are echoed to the screen and never enter the buffer.
            if (key < 32) oswrch(uint8_t(key));
            else line.enter(uint8_t(key), overtype);
        }
    }
finish:
    // The rest of the line is written so the cursor ends after the last character before the 13 is
    // echoed.
    for (uint32_t i = line.pos; i < line.len; ++i) oswrch(buffer[i]);
    // The buffer is terminated before the escape checks run. The returned length does not count
    // the 13.
    buffer[line.len] = 13;
    oswrch(13);
    if (escaped) escape_check();
    if (escaped) quick_check();
    oswrch(10);
    return line.len;
}

} // namespace zorb
