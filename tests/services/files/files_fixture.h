// A fixture for file and star-command tests: the arena, every channel closed, redirection off, and
// a fresh temporary directory as the current directory; output captured from the host.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/arena.h"
#include "core/errors.h"
#include "core/stack.h"
#include "host/host.h"
#include "services/files/channels.h"
#include "vdu/vdu.h"

namespace zorb {

// Stands in for the window: run returns 0 at once, and each character and newline the output path
// hands the host is appended to text, so a test can compare the printed transcript as one string.
class TranscriptHost : public Host {
  public:
    int run(const WindowSettings &) override { return 0; }
    void drew_char(uint8_t c) override { text += char(c); }
    void drew_newline() override { text += '\n'; }
    std::string text;
};

class FilesTest : public ::testing::Test {
  protected:
    // The order matters: the arena is reserved before sa() is touched, channels are closed before
    // the host is swapped, and the temporary directory becomes current last, so any file a test
    // names by a bare name lands inside it.
    void SetUp() override {
        ASSERT_EQ(arena_reserve(), nullptr);
        StaticArea &s = sa();
        s.spool_channel = s.exec_channel = 0;
        s.io_redirect = 0;
        s.option_flags = kOptionDefault;
        s.count = 0;
        s.width = 0;
        s.signal_flags = 0;
        s.himem = g_committed_top.load() - 4;
        s.heap_top = kInitialPage;
        reset_stack();
        close_channel(0);
        saved_host_ = g_host;
        g_host = &out_;
        vdu_create_screen(640, 512);
        vdu_init();
        old_dir_ = std::filesystem::current_path();
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array; if it
        // fails, ASSERT_NE returns from SetUp before dir_ is set or the directory changed.
        char pattern[] = "/tmp/zorb-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    // Spool and exec are cleared before the close so neither still names a channel once it is
    // closed.
    void TearDown() override {
        sa().spool_channel = sa().exec_channel = 0;
        sa().io_redirect = 0;
        // A test may leave a channel whose close raises a BasicError; swallowing it lets the host,
        // the old directory and the removal of the temporary tree still happen.
        try {
            close_channel(0);
        } catch (const BasicError &) {
        }
        g_host = saved_host_;
        // The old directory is made current before the temporary one is removed.
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }

    static void write_file(const std::string &name, const std::string &bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string read_file(const std::string &name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static bool exists(const std::string &name) { return std::filesystem::exists(name); }
    // Hands open_channel the name's bytes and count with no terminator, as it takes a counted
    // string.
    static int open(int mode, const std::string &name) {
        return open_channel(mode, reinterpret_cast<const uint8_t *>(name.data()),
                            uint32_t(name.size()));
    }
    // The error number a call raises, or -1 when it returns.
    template <class F> static int error_of(F f) {
        // Only BasicError is caught; any other exception still propagates to the test.
        try {
            f();
        } catch (const BasicError &e) {
            return e.number;
        }
        return -1;
    }

    TranscriptHost out_;
    Host *saved_host_ = nullptr;
    std::filesystem::path old_dir_, dir_;
};

} // namespace zorb
