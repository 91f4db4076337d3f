// *DISPLAY, *MDISPLAY and *SCREENSAVE: bitmap files to and from the screen. Positions are in
// graphics units, the bottom-left corner of the image, converted to pixels as plotting does.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

#include "core/arena.h"
#include "host/host.h"
#include "services/files/files_bitmap.h"
#include "services/files/files_errors.h"
#include "services/files/files_names.h"
#include "services/star/star_actions.h"
#include "services/star/star_parse.h"
#include "vdu/canvas.h"

namespace zorb {

// An image larger than the whole MemoryBlock is refused as "No room".
static constexpr uint64_t kLargestImage = kMemoryBlockSize;

struct Placement {
    uint32_t x, y, w, h; // graphics units; w, h of 0 take a default size
};

// [x, y [, w, h]] in decimal.
static Placement placement(const uint8_t *arg) {
    Placement p;
    p.x = read_number(arg, 10);
    p.y = read_number(arg, 10);
    p.w = read_number(arg, 10);
    p.h = read_number(arg, 10);
    return p;
}

// The pixel rectangle of an image w x h pixels whose bottom-left corner is at (x, y).
static Rect pixel_rect(const Placement &p, int64_t w, int64_t h) {
    const StaticArea &s = sa();
    int64_t left = (int64_t(int32_t(p.x)) + s.vdu.origin_x) >> 1;
    int64_t bottom = s.screen_height - 1 - ((int64_t(int32_t(p.y)) + s.vdu.origin_y) >> 1);
    return rect_at(left, bottom - h + 1, w, h);
}

static void draw(const uint8_t *image, uint32_t size, const Placement &p) {
    int width, height;
    if (!bitmap_file_size(image, size, width, height)) return;
    Rect r = pixel_rect(p, p.w ? p.w / 2 : uint32_t(width), p.h ? p.h / 2 : uint32_t(height));
    draw_bitmap_file(image, size, r);
    if (g_host) g_host->invalidate(r);
}

static std::vector<uint8_t> whole_file(const char *name) {
    SystemName path(name);
    match_case(path.data());
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) report_os_error();
    struct stat st;
    int err = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (err == 0 && uint64_t(st.st_size) > kLargestImage) {
        close(fd);
        raise_error(kErrNoRoom);
    }
    std::vector<uint8_t> image(err == 0 ? size_t(st.st_size) : 0);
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
    draw(image.data(), uint32_t(image.size()), p);
}

// The image in memory may run to the end of committed memory, and no further.
void star_mdisplay(const uint8_t *arg) {
    uint32_t address = read_number(arg, 16);
    Placement p = placement(arg);
    uint32_t size = g_committed_top.load() - address;
    draw(mem(address, size), size, p);
}

static void write_file(const char *name, const std::vector<uint8_t> &image) {
    int fd = open(SystemName(name).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) report_os_error();
    size_t done = 0;
    int err = 0;
    while (done < image.size() && err == 0) {
        ssize_t n = write(fd, image.data() + done, image.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n == 0)
            err = ENOSPC;
        else if (errno != EINTR)
            err = errno;
    }
    if (close(fd) != 0 && err == 0) err = errno;
    if (err == ENOSPC || err == EDQUOT) raise_file_error(kErrDiskFull);
    if (err != 0) report_os_error(err);
}

void star_screensave(const uint8_t *arg) {
    char *name = command_name(arg, name_buffer(), ".BMP");
    Placement p = placement(arg);
    uint64_t w = p.w ? p.w / 2 : uint32_t(sa().screen_width);
    uint64_t h = p.h ? p.h / 2 : uint32_t(sa().screen_height);
    if (54 + (w * 3 + 3) * h > kLargestImage) raise_error(kErrNoRoom);
    write_file(name, screen_bitmap_file(pixel_rect(p, int64_t(w), int64_t(h))));
}

} // namespace zorb
