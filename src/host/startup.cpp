// Process start: the command line, the arena, the bound program or the program file named on the
// command line, the host; exit code 1 when no program can be opened.
#include "host/startup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/arena.h"
#include "core/interpreter.h"
#include "host/headless/headless_host.h"
#include "host/host.h"
#include "host/tty/tty_host.h"
#include "host/window/window_host.h"
#include "services/files/channels.h"
#include "services/files/files_names.h"
#include "values/system_variables.h"

namespace zorb {

inline constexpr uint32_t kCommandLine = kArenaBase + 0x2000; // @cmd$ bytes, up to 4 KB
inline constexpr uint32_t kCommandLineMax = 0x1000;
inline constexpr uint32_t kDefaultSize = 0x80000000;
// An image this long would not leave the first megabyte for anything else.
inline constexpr uint32_t kImageLimit = kInitialCommit - kWorkspaceSize;

struct BoundTrailer {
    uint32_t width, height, show, reserved3, reserved4, offset;
};
static_assert(sizeof(BoundTrailer) == 24);

// argv joined with single spaces; an empty argument or one containing a space is quoted.
static std::string command_line(int argc, char **argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        std::string a = argv[i];
        if (a.empty() || a.find(' ') != std::string::npos)
            line += '"' + a + '"';
        else
            line += a;
    }
    return line;
}

// The program file's name from the command line: quotes removed, ".zorb" added when the last
// path component has no dot.
std::string program_file_name(const std::string &line) {
    std::string name = line;
    if (!name.empty() && name[0] == '"') {
        size_t last = name.rfind('"');
        name = last > 0 ? name.substr(1, last - 1) : name.substr(1);
    }
    size_t sep = name.find_last_of("\\/");
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) name += ".zorb";
    return name;
}

static std::string file_title(const std::string &path) {
    size_t sep = path.find_last_of("\\/");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// `zorb run` hands the program over as the whole content of the descriptor that ZORB_IMAGE_FD
// names, to be run as if bound; it is taken from the environment at once, so that the programs
// this one starts do not see it.
static int image_fd() {
    const char *name = std::getenv("ZORB_IMAGE_FD");
    if (!name) return -1;
    char *end;
    long fd = std::strtol(name, &end, 10);
    unsetenv("ZORB_IMAGE_FD");
    if (*end != 0 || fd < 0 || fd > INT32_MAX) return -1;
    fcntl(int(fd), F_SETFD, FD_CLOEXEC);
    return int(fd);
}

static bool read_at(int fd, uint32_t offset, void *to, uint32_t n) {
    uint8_t *p = static_cast<uint8_t *>(to);
    while (n > 0) {
        ssize_t got = pread(fd, p, n, offset);
        if (got <= 0) return false;
        p += got;
        offset += uint32_t(got);
        n -= uint32_t(got);
    }
    return true;
}

// ZORB_HOST names the host; unset, the window when a display is there, else the terminal when
// stdin and stdout are one, else headless.
static Host *choose_host() {
    const char *want = std::getenv("ZORB_HOST");
    std::string_view h = want ? want : "";
    if (h == "window") return make_window_host();
    if (h == "tty") return make_tty_host();
    if (h == "headless") return make_headless_host();
    if (window_host_available()) return make_window_host();
    if (isatty(0) && isatty(1)) return make_tty_host();
    return make_headless_host();
}

int start_process(int argc, char **argv) {
    g_host = choose_host();
    if (const char *m = arena_reserve()) {
        g_host->message_box(m);
        return 0;
    }
    StaticArea &s = sa();
    s.page = kInitialPage;
    uint8_t *page = host(kInitialPage);
    page[0] = 0, page[1] = 0xFF, page[2] = 0xFF;

    std::string line = command_line(argc, argv);
    uint32_t n = uint32_t(line.size() < kCommandLineMax ? line.size() : kCommandLineMax);
    std::memcpy(host(kCommandLine), line.data(), n);
    build_system_variables();
    set_command_line(kCommandLine, n);

    int handed_over = image_fd();
    int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    struct stat st;
    BoundTrailer t{};
    int64_t size = fstat(fd, &st) == 0 ? st.st_size - 24 : -1;
    if (size < 0 || size > INT32_MAX || !read_at(fd, uint32_t(size), &t, sizeof t)) t.offset = 0;
    std::string path = "/proc/self/exe";
    bool bound = t.offset != 0 && int32_t(t.offset) < int32_t(size);
    if (!bound && handed_over >= 0 && fstat(handed_over, &st) == 0 && S_ISREG(st.st_mode)) {
        close(fd);
        fd = handed_over;
        t = BoundTrailer{kDefaultSize, kDefaultSize, 1, 0, 0, 0};
        size = st.st_size;
    } else if (!bound) {
        close(fd);
        path = program_file_name(line);
        for (char &c : path)
            if (c == '\\') c = '/';
        match_case(path.data());
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) return 1;
        t = BoundTrailer{kDefaultSize, kDefaultSize, 1, 0, 0, 0};
        size = st.st_size;
    }
    if (handed_over >= 0 && handed_over != fd) close(handed_over);

    WindowSettings settings;
    std::string title;
    int64_t image = size - int64_t(t.offset);
    if (image >= 0 && image < kImageLimit) {
        if (read_at(fd, t.offset, page, uint32_t(image))) {
            title = file_title(path == "/proc/self/exe" ? std::string(argv[0]) : path);
            settings.title = title.c_str();
        } else {
            page[0] = 0, page[1] = 0xFF, page[2] = 0xFF;
        }
    }
    close(fd);
    settings.no_program = page[0] == 0;
    if (t.width != kDefaultSize) settings.width = int(t.width);
    if (t.height != kDefaultSize) settings.height = int(t.height);
    settings.width = settings.width < 1 ? 1 : settings.width > 1600 ? 1600 : settings.width;
    settings.height = settings.height < 1 ? 1 : settings.height > 1200 ? 1200 : settings.height;
    settings.show = int(t.show);
    int rc = g_host->run(settings);
    if (rc == 0) rc = exit_status() & 0xFF;
    // Data that a failed write-back or a printer lost at the end of the run is an unsuccessful run.
    return rc == 0 && (write_back_lost() || lost_at_exit() != 0) ? 1 : rc;
}

} // namespace zorb
