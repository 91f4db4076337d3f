// Star commands for bitmaps, fonts, the printer and MIDI: *DISPLAY, *MDISPLAY, *SCREENSAVE,
// *FONT, *PRINTERFONT, *PRINTER, *MARGINS and *PLAY. Their arguments are read here; the drawing,
// font, printer and sound work is done by those subsystems (star_hooks.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

#include "core/arena.h"
#include "services/files_errors.h"
#include "services/files_names.h"
#include "services/star_actions.h"
#include "services/star_hooks.h"
#include "services/star_parse.h"

namespace zorb {

struct Placement {
    int x, y, w, h;
};

// [x, y [, w, h]] in decimal.
static Placement placement(const uint8_t *arg) {
    Placement p;
    p.x = int(read_number(arg, 10));
    p.y = int(read_number(arg, 10));
    p.w = int(read_number(arg, 10));
    p.h = int(read_number(arg, 10));
    return p;
}

static std::vector<uint8_t> whole_file(const char *name) {
    match_case(const_cast<char *>(name));
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) report_os_error();
    struct stat st;
    int err = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    std::vector<uint8_t> image;
    try {
        if (err == 0) image.resize(size_t(st.st_size));
    } catch (const std::bad_alloc &) {
        close(fd);
        raise_error(kErrNoRoom);
    }
    size_t done = 0;
    while (err == 0 && done < image.size()) {
        ssize_t n = read(fd, image.data() + done, image.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n == 0)
            image.resize(done);
        else if (errno != EINTR)
            err = errno;
    }
    close(fd);
    if (err != 0) report_os_error(err);
    return image;
}

void star_display(const uint8_t *arg) {
    char *name = command_name(arg, name_buffer(), ".BMP");
    Placement p = placement(arg);
    std::vector<uint8_t> image = whole_file(name);
    draw_bitmap_image(image.data(), uint32_t(image.size()), p.x, p.y, p.w, p.h);
}

// The image may run to the end of committed memory, and no further.
void star_mdisplay(const uint8_t *arg) {
    uint32_t address = read_number(arg, 16);
    Placement p = placement(arg);
    uint32_t size = g_committed_top.load() - address;
    draw_bitmap_image(mem(address, size), size, p.x, p.y, p.w, p.h);
}

void star_screensave(const uint8_t *arg) {
    char *name = command_name(arg, name_buffer(), ".BMP");
    Placement p = placement(arg);
    std::vector<uint8_t> image;
    if (!screen_bitmap_image(p.x, p.y, p.w, p.h, image)) return;
    int fd = open(name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) report_os_error();
    size_t done = 0;
    int err = 0;
    while (done < image.size()) {
        ssize_t n = write(fd, image.data() + done, image.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n == 0 || errno != EINTR) {
            err = n == 0 ? ENOSPC : errno;
            break;
        }
    }
    if (close(fd) != 0 && err == 0) err = errno;
    if (err == ENOSPC || err == EDQUOT) raise_file_error(kErrDiskFull);
    if (err != 0) report_os_error(err);
}

// A font or printer name: quoted, or up to the next comma; then spaces and one comma skipped.
static char *face_name(const uint8_t *&arg) {
    char *name = name_buffer();
    int n = 0;
    bool quoted = *arg == '"';
    if (quoted) ++arg;
    while (quoted ? *arg != '"' : *arg != ',') {
        if (at_end(arg)) {
            if (quoted) raise_file_error(kErrBadString);
            break;
        }
        if (n == 255) raise_file_error(kErrBadName);
        name[n++] = char(*arg++);
    }
    if (quoted) ++arg;
    name[n] = 0;
    arg = skip_spaces(arg);
    if (*arg == ',') ++arg;
    return name;
}

struct FontChoice {
    char *name;
    int size, style;
};

// name [, size [, style]]: the style letters are combined with OR, so B, I and U in either case
// set bits 1, 3 and 2.
static FontChoice font_choice(const uint8_t *arg) {
    FontChoice f;
    f.name = face_name(arg);
    f.size = int(read_number(arg, 10));
    f.style = 0;
    for (; !at_end(arg); ++arg)
        f.style |= *arg;
    return f;
}

void star_font(const uint8_t *arg) {
    FontChoice f = font_choice(arg);
    select_screen_font(f.name, f.size, f.style);
}

void star_printerfont(const uint8_t *arg) {
    FontChoice f = font_choice(arg);
    if (*f.name == 0) raise_file_error(kErrNoSuchFont);
    select_printer_font(f.name, f.size, f.style);
}

void star_printer(const uint8_t *arg) { select_printer(face_name(arg)); }

void star_margins(const uint8_t *arg) {
    int left = int(read_number(arg, 10));
    int bottom = int(read_number(arg, 10));
    int right = int(read_number(arg, 10));
    int top = int(read_number(arg, 10));
    set_printer_margins(left, bottom, right, top);
}

void star_play(const uint8_t *arg) {
    int result = play_midi_file(command_name(arg, name_buffer(), ".MID"));
    if (result == 275) raise_file_error(kErrFileNotFound);
    if (result != 0) raise_file_error(kErrDeviceUnavailable);
}

} // namespace zorb
