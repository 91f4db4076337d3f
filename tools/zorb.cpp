// zorb: the developer's tool (tokenize, list, bind, run).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_source.h"

extern char **environ;

namespace zorb {
namespace {

constexpr const char *kUsage =
    "usage: zorb tokenize SRC -o OUT            tokenize UTF-8 source into a program file\n"
    "       zorb list FILE                      print a program file as source text\n"
    "       zorb bind FILE -o APP [--width W] [--height H] [--show N]\n"
    "                                           the runtime with the program bound to it\n"
    "       zorb run SRC [ARGS...]              tokenize, bind and run with ARGS\n"
    "       zorb --help\n";

// A failure with the message for the user; main prints it and exits non-zero.
struct Failure {
    std::string message;
};

// The window size and show command that the runtime reads from the end of a bound executable.
struct BoundTrailer {
    uint32_t width = 0x80000000;
    uint32_t height = 0x80000000;
    uint32_t show = 1;
};

using Bytes = std::vector<uint8_t>;

Bytes read_file(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) throw Failure{"cannot open " + path + ": " + std::strerror(errno)};
    Bytes data;
    uint8_t buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        data.insert(data.end(), buf, buf + n);
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) throw Failure{"cannot read " + path};
    return data;
}

void write_all(int fd, const Bytes &data, const std::string &what) {
    for (size_t done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw Failure{"cannot write " + what + ": " + std::strerror(errno)};
        done += static_cast<size_t>(n);
    }
}

void write_file(const std::string &path, const Bytes &data, mode_t mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) throw Failure{"cannot create " + path + ": " + std::strerror(errno)};
    try {
        write_all(fd, data, path);
        if (::fchmod(fd, mode) != 0) throw Failure{"cannot chmod " + path};
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) throw Failure{"cannot write " + path + ": " + std::strerror(errno)};
}

// The runtime is the zorbwrun installed beside this tool.
std::string runtime_path() {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) throw Failure{"cannot find this program's own file"};
    std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + "zorbwrun";
}

Bytes tokenize_file(const std::string &src) {
    const Bytes text = read_file(src);
    try {
        return tokenize_source({reinterpret_cast<const char *>(text.data()), text.size()}, src);
    } catch (const SourceError &e) {
        throw Failure{e.what()};
    }
}

void check_image(const Bytes &image, const std::string &name) {
    try {
        program_end(image);
    } catch (const SourceError &e) {
        throw Failure{name + ": " + e.what()};
    }
}

void put_u32(Bytes &out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A copy of the runtime, then the program image, then the 24-byte trailer that locates it.
Bytes bound_executable(const Bytes &image, const BoundTrailer &t) {
    Bytes exe = read_file(runtime_path());
    const uint32_t offset = static_cast<uint32_t>(exe.size());
    exe.insert(exe.end(), image.begin(), image.end());
    for (uint32_t word : {t.width, t.height, t.show, 0u, 0u, offset})
        put_u32(exe, word);
    return exe;
}

uint32_t parse_u32(const std::string &option, const char *text) {
    char *end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 0);
    if (*text == '\0' || *end != '\0' || errno != 0 || v > 0xFFFFFFFFull || *text == '-')
        throw Failure{option + " needs a number from 0 to 4294967295, not '" + text + "'"};
    return static_cast<uint32_t>(v);
}

// The file named on a command line and its "-o OUT"; bind also takes the trailer's options.
struct Arguments {
    std::vector<std::string> files;
    std::string output;
};

Arguments parse(int argc, char **argv, BoundTrailer *trailer) {
    Arguments a;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "-o" && has_value) {
            a.output = argv[++i];
        } else if (trailer && arg == "--width" && has_value) {
            trailer->width = parse_u32(arg, argv[++i]);
        } else if (trailer && arg == "--height" && has_value) {
            trailer->height = parse_u32(arg, argv[++i]);
        } else if (trailer && arg == "--show" && has_value) {
            trailer->show = parse_u32(arg, argv[++i]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw Failure{"unknown or incomplete option " + arg + "\n" + kUsage};
        } else {
            a.files.push_back(arg);
        }
    }
    if (a.files.size() != 1 || a.output.empty()) throw Failure{kUsage};
    return a;
}

int cmd_tokenize(int argc, char **argv) {
    const Arguments a = parse(argc, argv, nullptr);
    write_file(a.output, tokenize_file(a.files[0]), 0644);
    return 0;
}

int cmd_list(int argc, char **argv) {
    if (argc != 1) throw Failure{kUsage};
    const Bytes image = read_file(argv[0]);
    check_image(image, argv[0]);
    const std::string text = list_program(image);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int cmd_bind(int argc, char **argv) {
    BoundTrailer trailer;
    const Arguments a = parse(argc, argv, &trailer);
    const Bytes image = read_file(a.files[0]);
    check_image(image, a.files[0]);
    write_file(a.output, bound_executable(image, trailer), 0755);
    return 0;
}

// Runs the program as this very process: the runtime beside this tool takes its image from an
// anonymous in-memory file named by ZORB_IMAGE_FD and runs it as if bound, so signals reach the
// runtime directly, its exit code is ours, nothing is left on disk and the runtime is not copied.
int cmd_run(int argc, char **argv) {
    if (argc < 1) throw Failure{kUsage};
    const Bytes image = tokenize_file(argv[0]);
    const int fd = ::memfd_create("program", 0);
    if (fd < 0) throw Failure{std::string("cannot hand the program over: ") + std::strerror(errno)};
    write_all(fd, image, "the program");
    ::setenv("ZORB_IMAGE_FD", std::to_string(fd).c_str(), 1);
    std::fflush(nullptr);
    const std::string runtime = runtime_path();
    ::execv(runtime.c_str(), argv); // argv[0] is SRC, the rest the program's command line
    throw Failure{"cannot run " + runtime + ": " + std::strerror(errno)};
}

int run_command(int argc, char **argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "tokenize") return cmd_tokenize(argc - 2, argv + 2);
    if (command == "list") return cmd_list(argc - 2, argv + 2);
    if (command == "bind") return cmd_bind(argc - 2, argv + 2);
    if (command == "run") return cmd_run(argc - 2, argv + 2);
    throw Failure{kUsage};
}

} // namespace
} // namespace zorb

int main(int argc, char **argv) {
    try {
        return zorb::run_command(argc, argv);
    } catch (const zorb::Failure &f) {
        std::fputs(f.message.c_str(), stderr);
        if (!f.message.ends_with('\n')) std::fputc('\n', stderr);
        return 1;
    }
}
