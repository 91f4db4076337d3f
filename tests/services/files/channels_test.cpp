// Channels: the buffer's edge cases, what reaches the file, refusals and failures.
#include <sys/mount.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <random>

#include "services/files/channels_records.h"
#include "services/files/dialog.h"
#include "services/files/files_fixture.h"

using namespace zorb;

// The tests use the FilesTest fixture's directory (dir_) and the helpers the included headers
// give.
class Channels : public FilesTest {};

// Byte i is (i * 7 + seed + 1) & 0xFF, so seed 0 gives 1, 8, 15, ...; since 7 is odd, any 256
// bytes in a row are all different, and a byte read from the wrong place shows.
static std::string pattern_bytes(int n, int seed = 0) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char((i * 7 + seed + 1) & 0xFF);
    return s;
}

TEST_F(Channels, FileOf256BytesReadToItsEnd) {
    std::string data = pattern_bytes(256);
    write_file("f.dat", data);
    int c = open(kOpenIn, "f.dat");
    // The first channel handed out is 5; the eight file slots run from 5 to 12.
    ASSERT_EQ(c, 5);
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(bget(c), uint8_t(data[i])) << i;
    // EOF# turns true only once the last byte has been read, not when one remains.
    EXPECT_FALSE(eof(c));
    EXPECT_EQ(ptr(c), 255);
    EXPECT_EQ(bget(c), uint8_t(data[255]));
    EXPECT_TRUE(eof(c));
    EXPECT_EQ(ptr(c), 256);
    // Reading at the end gives 0 each time and leaves PTR# at 256.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bget(c), 0);
    EXPECT_TRUE(eof(c));
    EXPECT_EQ(ptr(c), 256);
    EXPECT_EQ(ext(c), 256);
}

// 300 bytes is more than the 256 of the first test; EXT# and PTR# count bytes still held by the
// channel, before any write-back at close.
TEST_F(Channels, ThreeHundredBytesWrittenAreCountedBeforeClose) {
    int c = open(kOpenOut, "out.dat");
    std::string data = pattern_bytes(300);
    for (char b : data)
        bput(c, uint8_t(b));
    EXPECT_EQ(ext(c), 300);
    EXPECT_EQ(ptr(c), 300);
    EXPECT_TRUE(eof(c));
    close_channel(c);
    EXPECT_EQ(read_file("out.dat"), data);
}

// Only bytes 0 to 10 go back: a change made to byte 200 behind the channel's back survives.
TEST_F(Channels, OpenupWritesBackOnlyUpToTheLastByteWritten) {
    std::string data = pattern_bytes(300);
    write_file("u.dat", data);
    int c = open(kOpenUp, "u.dat");
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(bget(c), uint8_t(data[i]));
    bput(c, 'X');
    // A second descriptor writes byte 200 outside the channel, while the channel holds the file's
    // bytes.
    int fd = ::open("u.dat", O_WRONLY);
    ASSERT_EQ(pwrite(fd, "Y", 1, 200), 1);
    ::close(fd);
    close_channel(c);
    std::string want = data;
    want[10] = 'X';
    want[200] = 'Y';
    EXPECT_EQ(read_file("u.dat"), want);
}

// PTR# past the end makes EXT# report the pointer, yet the file stays 3 bytes until a write; the
// gap is then filled with zeros, 3 + 997 + 1 = 1001 bytes.
TEST_F(Channels, PtrBeyondTheEndMovesOnlyThePointer) {
    write_file("p.dat", "abc");
    int c = open(kOpenUp, "p.dat");
    set_ptr(c, 1000);
    EXPECT_EQ(ptr(c), 1000);
    EXPECT_EQ(ext(c), 1000);
    EXPECT_TRUE(eof(c));
    EXPECT_EQ(std::filesystem::file_size("p.dat"), 3u);
    bput(c, 'z');
    close_channel(c);
    std::string got = read_file("p.dat");
    EXPECT_EQ(got, "abc" + std::string(997, '\0') + "z");
}

// A negative pointer raises error 255 rather than being clamped.
TEST_F(Channels, NegativePtrIsRefusedByTheSystem) {
    int c = open(kOpenOut, "n.dat");
    EXPECT_EQ(error_of([&] { set_ptr(c, -1); }), 255);
}

// Eight channels take slots 5 to 12; the ninth raises 192 and leaves the eight open, each then
// holding its own channel number as a byte.
TEST_F(Channels, NinthFileIsTooManyAndLeavesTheEightOpen) {
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(open(kOpenOut, "f" + std::to_string(i)), 5 + i);
    EXPECT_EQ(error_of([&] { open(kOpenOut, "f8"); }), 192);
    for (int c = 5; c <= 12; ++c)
        bput(c, uint8_t(c));
    close_channel(7);
    // Slot 7 held f2, so its byte 7 was written back when it closed; the new input channel reuses
    // the slot.
    EXPECT_EQ(open(kOpenIn, "f0"), 7); // the lowest free slot
    // Channel 0 closes every channel, writing each back; f0 gets byte 5 from its output channel,
    // and f2 keeps the 7 already written.
    close_channel(0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(read_file("f" + std::to_string(i) + ".ZORB"), std::string(1, char(5 + i)));
}

// Three channels driven at random against a model of each file: every BGET#, PTR#, EXT# and EOF#
// agrees with the model, and after CLOSE# 0 every file holds exactly what the model does.
TEST_F(Channels, RandomTrafficMatchesAModelAndReachesTheFiles) {
    // pos is the expected PTR#, and may lie past the end of bytes after a random move; bytes grows
    // only on a write.
    struct Model {
        int channel;
        std::string name, bytes;
        size_t pos = 0;
    };
    std::vector<Model> files;
    write_file("m0.dat", pattern_bytes(700, 3));
    files.push_back({open(kOpenUp, "m0.dat"), "m0.dat", pattern_bytes(700, 3)});
    files.push_back({open(kOpenOut, "m1.dat"), "m1.dat", ""});
    files.push_back({open(kOpenOut, "m2.dat"), "m2.dat", ""});
    // A fixed seed makes every run the same, so a failing step number can be chased.
    std::mt19937 rng(12345);
    for (int step = 0; step < 3000; ++step) {
        Model &m = files[rng() % files.size()];
        int c = m.channel;
        // Runs of 1 to 600 bytes cross the channel's buffer edges within one action.
        int run = 1 + int(rng() % 600);
        switch (rng() % 4) {
        case 0:
            for (int i = 0; i < run; ++i) {
                uint8_t b = uint8_t(rng());
                bput(c, b);
                // A write past the end zero-fills the gap, as the PTR# test shows the file does.
                if (m.pos > m.bytes.size()) m.bytes.resize(m.pos, '\0');
                if (m.pos == m.bytes.size())
                    m.bytes += char(b);
                else
                    m.bytes[m.pos] = char(b);
                ++m.pos;
            }
            ASSERT_EQ(ptr(c), int32_t(m.pos)) << "step " << step;
            break;
        case 1:
            // Reads stop at the model's end, so bget never reads past the end here.
            for (int i = 0; i < run && m.pos < m.bytes.size(); ++i, ++m.pos) {
                ASSERT_EQ(bget(c), uint8_t(m.bytes[m.pos])) << "step " << step;
                ASSERT_EQ(ptr(c), int32_t(m.pos + 1)) << "step " << step; // as scanning programs ask
            }
            break;
        case 2:
            // The new pointer may lie up to 39 bytes past the end: with 700 bytes it is 0 to 739.
            m.pos = rng() % (m.bytes.size() + 40);
            set_ptr(c, int32_t(m.pos));
            break;
        default:
            ASSERT_EQ(ptr(c), int32_t(m.pos)) << "step " << step;
            // EXT# is the larger of the length and the pointer, as in the PTR# test.
            ASSERT_EQ(ext(c), int32_t(std::max(m.bytes.size(), m.pos))) << "step " << step;
            ASSERT_EQ(eof(c), m.pos >= m.bytes.size()) << "step " << step;
        }
    }
    close_channel(0);
    for (const Model &m : files) {
        std::string got = read_file(m.name);
        // A PTR# beyond the end that no write followed does not lengthen the file.
        EXPECT_EQ(got, m.bytes.substr(0, got.size())) << m.name;
        // The length is checked apart from the contents, so a file cut short or grown shows as
        // such.
        EXPECT_EQ(got.size(), m.bytes.size()) << m.name;
    }
}

// option_flags choose the number record's form, five bytes or eight; each number record is
// followed by a one-byte string record, which ends in CR.
TEST_F(Channels, RecordsInBothRealModes) {
    struct Case {
        bool real64;
        NumericValue value;
        std::string bytes;
    } cases[] = {
        {false, {0, 1}, std::string("\x01\x00\x00\x00\x00", 5)},
        {false, {0x80, 0}, std::string("\x00\x00\x00\x00\x80", 5)},                // 1.0
        {false, {0x3FF00000, 0}, std::string("\x00\x00\x00\x00\x80", 5)},          // 1.0 narrowed
        {false, {0x400921FB, 0x54442D18}, std::string("\xA2\xDA\x0F\x49\x81", 5)}, // PI narrowed
        {false, {0xC0240000, 0}, std::string("\x00\x00\x00\xA0\x83", 5)},          // -10 narrowed
        {true, {0, 1}, std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8)},
        {true, {0x3FF00000, 0}, std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8)}, // 1.0
        {true, {0x83, 0x20000000}, std::string("\x00\x00\x00\x20\x83\x00\x00\x00", 8)},
    };
    for (const Case &k : cases) {
        // The mode is set before the channel opens, so each case is written and read back in its
        // own mode.
        sa().option_flags = uint8_t(kOptionDefault | (k.real64 ? kOptionReal64 : 0));
        int c = open(kOpenOut, "r.dat");
        write_number_record(c, k.value);
        write_string_record(c, reinterpret_cast<const uint8_t *>("A"), 1);
        close_channel(c);
        EXPECT_EQ(read_file("r.dat"), k.bytes + "A\r") << k.bytes.size();
        c = open(kOpenIn, "r.dat");
        NumericValue v = read_number_record(c);
        uint8_t s[255];
        uint32_t n = read_string_record(c, s);
        close_channel(c);
        // In the five-byte mode a pair with hi above 255 is narrowed, the cases so marked, and
        // reads back in that form, not as the pair given, so only the string is compared.
        bool narrowed = !k.real64 && k.value.hi > 255;
        if (!narrowed) {
            EXPECT_EQ(v.hi, k.value.hi);
            EXPECT_EQ(v.lo, k.value.lo);
        }
        EXPECT_EQ(std::string(reinterpret_cast<char *>(s), n), "A");
    }
}

// A record longer than 255 gives its first 255 bytes, and the next read starts after the CR, so
// the other 45 x's are skipped.
TEST_F(Channels, StringRecordsLongerThanAStringAndUnterminated) {
    write_file("s.dat", std::string(300, 'x') + "\rnext\rtail");
    int c = open(kOpenIn, "s.dat");
    uint8_t s[255];
    EXPECT_EQ(read_string_record(c, s), 255u);
    EXPECT_EQ(read_string_record(c, s), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(s), 4), "next");
    // The last record has no CR and ends at the end of the file; after it a read gives 0 bytes.
    EXPECT_EQ(read_string_record(c, s), 4u); // ends at the end of the file
    EXPECT_EQ(read_string_record(c, s), 0u);
}

// CR, LF and a zero byte each end a line, so CR LF gives "ab" and then an empty line; a line
// longer than 255 is split, not cut.
TEST_F(Channels, GetLineSplitsAtCrLfAndZero) {
    write_file("g.dat", std::string("ab\r\ncd\0e", 8) + std::string(300, 'y'));
    int c = open(kOpenIn, "g.dat");
    uint8_t s[255];
    auto line = [&] { return std::string(reinterpret_cast<char *>(s), get_line(c, s)); };
    EXPECT_EQ(line(), "ab");
    EXPECT_EQ(line(), "");
    EXPECT_EQ(line(), "cd");
    // "e" and 254 y's fill the 255-byte buffer; the other 46 y's come back as the next line.
    EXPECT_EQ(line(), "e" + std::string(254, 'y'));
    EXPECT_EQ(line(), std::string(300 - 254, 'y')); // a long line goes on, no byte lost
    EXPECT_EQ(line(), "");
    EXPECT_EQ(line(), "");
}

// The flag adds LF, not CR, after the bytes.
TEST_F(Channels, BputStringEndsWithLineFeedUnlessToldNot) {
    int c = open(kOpenOut, "b.dat");
    bput_string(c, reinterpret_cast<const uint8_t *>("AB"), 2, true);
    bput_string(c, reinterpret_cast<const uint8_t *>("AB"), 2, false);
    close_channel(c);
    EXPECT_EQ(read_file("b.dat"), "AB\nAB");
}

// With no dot in the last part of the name .ZORB is added, and dir.x's dot counts for nothing;
// spaces at either end are dropped, and backslashes become slashes.
TEST_F(Channels, NamesGetTheDefaultExtensionAndBackslashes) {
    std::filesystem::create_directory("dir.x");
    struct Case {
        const char *given, *on_disk;
    } cases[] = {
        {"data", "data.ZORB"},
        {"data.", "data"}, // one trailing dot is dropped, as the platform does
        {"sp.txt  ", "sp.txt"},
        {"dir.x\\data", "dir.x/data.ZORB"},
        {"  spaced name", "spaced name.ZORB"},
        {"a|Ab.txt", "a\x01"
                     "b.txt"},
        {"bar||.txt", "bar|.txt"},
        {"hi|!A.txt", "hi\xC3\x81.txt"}, // code page inside, UTF-8 on disk
    };
    for (const Case &k : cases) {
        int c = open(kOpenOut, k.given);
        ASSERT_NE(c, 0) << k.given;
        close_channel(c);
        EXPECT_TRUE(exists(k.on_disk)) << k.given;
    }
    // 251 characters and the five of .ZORB make 256, the length refused just before.
    EXPECT_EQ(error_of([] { open(kOpenOut, std::string(256, 'n')); }), 204);
    EXPECT_EQ(error_of([] { open(kOpenOut, std::string(251, 'n')); }), 204); // no room for .ZORB
}

// HOME points into the test directory so expansion stays inside it; a "~" directory exists for the
// name used when HOME is unset.
TEST_F(Channels, LeadingTildeSlashIsTheHomeDirectory) {
    std::filesystem::create_directories("home/sub");
    std::filesystem::create_directory("~");
    const char *saved = std::getenv("HOME");
    std::string old_home = saved ? saved : "";
    setenv("HOME", (std::filesystem::current_path() / "home").c_str(), 1);
    struct Case {
        const char *given, *on_disk;
    } cases[] = {
        {"~/h.txt", "home/h.txt"},
        {"~\\sub\\data", "home/sub/data.ZORB"},
        {"~/cap.", "home/cap"},
        {"~x.txt", "~x.txt"},   // only "~/" names the home
        {"sub/~/y.txt", "sub/~/y.txt"}, // and only at the start
    };
    // Lets the literal sub/~/y.txt be created, ~ being taken as an ordinary directory name there.
    std::filesystem::create_directories("sub/~");
    for (const Case &k : cases) {
        int c = open(kOpenOut, k.given);
        ASSERT_NE(c, 0) << k.given;
        close_channel(c);
        EXPECT_TRUE(exists(k.on_disk)) << k.given;
    }
    unsetenv("HOME"); // no home: the name is taken as it stands
    int c = open(kOpenOut, "~/plain.txt");
    ASSERT_NE(c, 0);
    close_channel(c);
    EXPECT_TRUE(exists("~/plain.txt"));
    // HOME is put back only when it was set before the test.
    if (saved) setenv("HOME", old_home.c_str(), 1);
}

// Opening for input or update falls back to a case-insensitive match of the name after the
// extension is added, but only when exactly one file matches.
TEST_F(Channels, ReadingFallsBackToAUniqueCaseInsensitiveMatch) {
    std::filesystem::create_directory("sub");
    write_file("sub/Data.zorb", "one");
    int c = open(kOpenIn, "sub\\DATA");
    ASSERT_NE(c, 0);
    EXPECT_EQ(bget(c), 'o');
    close_channel(c);
    c = open(kOpenUp, "sub/data.ZORB");
    ASSERT_NE(c, 0);
    close_channel(c);
    write_file("sub/DATA.ZORB", "two"); // now ambiguous, and an exact name wins
    // sub/data.ZORB now matches two files ignoring case and neither exactly, so the channel is 0;
    // sub/DATA is DATA.ZORB exactly.
    EXPECT_EQ(open(kOpenIn, "sub/data"), 0);
    c = open(kOpenIn, "sub/DATA");
    EXPECT_EQ(bget(c), 't');
}

// Missing files, missing directories and directories give channel 0 instead of an error, for every
// mode; afterwards no slot from 1 to 12 holds a handle.
TEST_F(Channels, RefusalsGiveChannelZero) {
    std::filesystem::create_directory("d.dir");
    const char *names[] = {"missing.txt", "nodir/file.txt", "d.dir", "d.dir/."};
    for (const char *n : names)
        for (int mode : {kOpenIn, kOpenUp})
            EXPECT_EQ(open(mode, n), 0) << n << " mode " << mode;
    EXPECT_EQ(open(kOpenOut, "nodir/file.txt"), 0);
    EXPECT_EQ(open(kOpenOut, "d.dir"), 0);
    // ZORB_COM1 maps the COM1 device name to a path, here one that does not exist.
    setenv("ZORB_COM1", "missing-port", 1);
    EXPECT_EQ(open(kOpenIn, "COM1:9600,n,8,1"), 0);
    unsetenv("ZORB_COM1");
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(channel_handle(c), 0);
}

// The fixture's dialog is Cancel, so a name of only spaces raises 17 instead of opening anything.
TEST_F(Channels, EmptyNameCancelledDialogIsEscape) {
    EXPECT_EQ(error_of([] { open(kOpenIn, "   "); }), 17);
}

// A dialog program on the PATH answers with the chosen path (never taken for a device name).
TEST_F(Channels, EmptyNameOpensWhatTheDialogProgramChose) {
    // The fake zenity prints this name, so it must exist as a file and open as a file even though
    // it starts like a device.
    write_file("COM1:chosen", "picked");
    write_file("zenity", "#!/bin/sh\necho COM1:chosen\n");
    std::filesystem::permissions("zenity", std::filesystem::perms::owner_all);
    std::string saved_path = std::getenv("PATH");
    setenv("PATH", (dir_.string() + ":" + saved_path).c_str(), 1);
    g_file_dialog = FileDialog::Program;
    int c = open(kOpenIn, "");
    // Put back before the assertions, so a failure does not leave later tests asking the program.
    g_file_dialog = FileDialog::Cancel;
    setenv("PATH", saved_path.c_str(), 1);
    ASSERT_NE(c, 0);
    EXPECT_EQ(bget(c), 'p');
}

TEST_F(Channels, InvalidChannels) {
    int c = open(kOpenOut, "x");
    close_channel(c);
    // 0, 13, -1, a huge number and a closed channel all raise 222.
    for (int bad : {0, 13, -1, 1000000, c}) {
        EXPECT_EQ(error_of([&] { bget(bad); }), 222) << bad;
        EXPECT_EQ(error_of([&] { bput(bad, 1); }), 222) << bad;
        EXPECT_EQ(error_of([&] { ptr(bad); }), 222) << bad;
        EXPECT_EQ(error_of([&] { ext(bad); }), 222) << bad;
        EXPECT_EQ(error_of([&] { eof(bad); }), 222) << bad;
        EXPECT_EQ(error_of([&] { set_ptr(bad, 0); }), 222) << bad;
        // Channel 0 is left out because closing 0 closes every channel.
        if (bad != 0) {
            EXPECT_EQ(error_of([&] { close_channel(bad); }), 222) << bad;
        }
    }
    // Channels 1 to 4 are devices, and these calls refuse them with 222 as well.
    for (int device = 1; device <= 4; ++device) {
        EXPECT_EQ(error_of([&] { eof(device); }), 222);
        EXPECT_EQ(error_of([&] { ptr(device); }), 222);
        EXPECT_EQ(error_of([&] { bget(device); }), 222);
        EXPECT_EQ(error_of([&] { close_channel(device); }), 222);
    }
}

TEST_F(Channels, CloseAllSparesSpoolAndExecChannels) {
    int a = open(kOpenOut, "a"), b = open(kOpenOut, "b"), d = open(kOpenOut, "d");
    // Channels named in spool_channel and exec_channel stay open through CLOSE# 0; other channels
    // close.
    sa().spool_channel = uint32_t(b);
    sa().exec_channel = uint32_t(d);
    close_channel(0);
    EXPECT_EQ(channel_handle(a), 0);
    EXPECT_NE(channel_handle(b), 0);
    EXPECT_NE(channel_handle(d), 0);
}

TEST_F(Channels, HfileElementsAreTheHandles) {
    int c = open(kOpenOut, "h");
    struct stat by_table, by_name;
    // Each channel's table entry holds its handle, four bytes at kChannelArea + 5 + 4 * channel;
    // its inode must be the file's.
    ASSERT_EQ(fstat(int(load_u32(host(kChannelArea + 5 + 4 * uint32_t(c)))), &by_table), 0);
    ASSERT_EQ(stat("h.ZORB", &by_name), 0);
    EXPECT_EQ(by_table.st_ino, by_name.st_ino);
}

TEST_F(Channels, WritesToAFullDeviceRaiseDiskFull) {
    // /dev/full opens, but every write to it fails.
    std::filesystem::create_symlink("/dev/full", "full.dev");
    int c = open(kOpenOut, "full.dev");
    ASSERT_NE(c, 0);
    // The byte stays in the channel's buffer, so no error comes until the write-back at close.
    bput(c, 1);
    EXPECT_EQ(error_of([&] { close_channel(c); }), 198);
    // The data is kept, so the channel can be closed again later.
    EXPECT_NE(channel_handle(c), 0); // a failed write-back leaves the channel open
}

// On a full file system the write-back fails with "Disk full"; once space is freed, closing again
// writes every byte.
TEST_F(Channels, DiskFullKeepsTheDataForALaterWriteBack) {
    std::filesystem::create_directory("small");
    // Needs the right to mount, and is skipped without it.
    if (mount("tmpfs", "small", "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount tmpfs";
    // The destructor detaches the tmpfs even when an assertion ends the test early.
    struct Unmount {
        ~Unmount() { umount2("small", MNT_DETACH); }
    } unmount;
    // 4096 bytes are left free, too few for 5000 bytes.
    write_file("small/filler", std::string(16384 - 4096, 'f'));
    int c = open(kOpenOut, "small/data");
    std::string data = pattern_bytes(5000);
    int raised = -1;
    size_t i = 0;
    // Disk full may come from a bput that writes back a full buffer or only at close; i keeps how
    // far the writes got, so the loop after freeing space goes on from there.
    try {
        for (; i < data.size(); ++i)
            bput(c, uint8_t(data[i]));
    } catch (const BasicError &e) {
        raised = e.number;
    }
    if (raised < 0) raised = error_of([&] { close_channel(c); });
    EXPECT_EQ(raised, 198);
    std::filesystem::remove("small/filler");
    for (; i < data.size(); ++i)
        bput(c, uint8_t(data[i]));
    // With space freed this close writes every byte, those kept from the failed write-back
    // included.
    close_channel(c);
    EXPECT_EQ(read_file("small/data.ZORB"), data);
}
