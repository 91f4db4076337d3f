// Star commands: the parser and table, and each command's main path and errors.
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "core/stack.h"
#include "host/keys.h"
#include "services/files/channels_redirect.h"
#include "services/files/files_fixture.h"
#include "services/star/star_commands.h"

using namespace zorb;

// Fixture over the file-test base, with helpers that run a command, return the error it raises,
// and read a file's permission bits.
class Star : public FilesTest {
  protected:
    static void star(const std::string &command) {
        std::string text = command + "\r";
        oscli(reinterpret_cast<const uint8_t *>(text.c_str()));
    }
    // error_of yields the error number the command raised, or 0 when it finished without one; a
    // LOAD case below relies on that 0.
    static int star_error(const std::string &command) {
        return error_of([&] { star(command); });
    }
    std::string cwd() const { return std::filesystem::current_path().string(); }
    // Only the nine permission bits are kept, so the LOCK checks can mask write bits directly.
    static mode_t mode_of(const char *name) {
        struct stat st;
        stat(name, &st);
        return st.st_mode & 0777;
    }
};

TEST_F(Star, CommandWordsAbbreviationsAndExternalCommands) {
    write_file("gone.ZORB", "x");
    write_file("old.ZORB", "x");
    std::filesystem::create_directory("sub");
    // A line starting with "|" after spaces, an empty line and a blank line all produce no output.
    star("  |a comment");
    star("");
    star("   ");
    EXPECT_EQ(out_.text, "");
    // The dot ends an abbreviated command word, and the bare name gone resolves to gone.ZORB.
    star("DE. gone");
    EXPECT_FALSE(exists("gone.ZORB"));
    star("ren old new");
    EXPECT_TRUE(exists("new.ZORB"));
    star("R. new newer");
    EXPECT_TRUE(exists("newer.ZORB"));
    // A word missing from the table is passed to the shell, which runs in the current directory,
    // so all three files appear in dir_.
    star("touch ext1.txt");  // not in the table: run by the shell
    star("*touch ext2.txt"); // "*" and "/" force the shell
    star("/touch ext3.txt");
    // CD is read straight out of "CD..", leaving ".." as its argument.
    star("CD.."); // no delimiter needed after the command word
    EXPECT_EQ(std::filesystem::current_path(), dir_.parent_path());
    // The directory is restored before the existence checks, because the shell created the files
    // under relative names in dir_.
    std::filesystem::current_path(dir_);
    EXPECT_TRUE(exists("ext1.txt") && exists("ext2.txt") && exists("ext3.txt"));
    // Command words match regardless of case.
    star("cHdIr sub");
    EXPECT_EQ(std::filesystem::current_path(), dir_ / "sub");
}

TEST_F(Star, DirListsMatchingEntriesInColumns) {
    for (const char *n : {"b.ZORB", "a.zorb", "c.txt", "d.zorb", "e.zorb"})
        write_file(n, "");
    // A read-only file is listed with a "* " mark in place of two spaces.
    chmod("d.zorb", 0444);
    std::string head = "Directory of " + cwd() + "/";
    // With no pattern, "D." lists *.ZORB, matching the extension regardless of case, in name
    // order, and c.txt is left out. a.zorb, b.ZORB and d.zorb each start 20 columns after the one
    // before.
    star("D.");
    EXPECT_EQ(out_.text, head + "*.ZORB\n" +
                             "  a.zorb              b.ZORB            * d.zorb            "
                             "  e.zorb \n\n");
    out_.text.clear();
    // A lone "." is also a DIR abbreviation, and here an explicit pattern picks c.txt.
    star(". *.txt");
    EXPECT_EQ(out_.text, head + "*.txt\n  c.txt" + std::string(13, ' ') + "\n");
    out_.text.clear();
    // No delimiter is needed after the word: X becomes the pattern X.ZORB. With no match, only the
    // heading and a blank line are written.
    star("dirX");
    EXPECT_EQ(out_.text, head + "X.ZORB\n\n");
}

TEST_F(Star, SwitchesAndSettings) {
    struct Case {
        const char *command;
        uint8_t signal, option, vdu, redirect;
    } cases[] = {
        {"ESC OFF", 0x40, 0x30, 0, 0},   {"esc on", 0, 0x30, 0, 0},
        {"ESC 1", 0x40, 0x30, 0, 0},     {"ESC", 0, 0x30, 0, 0},
        {"LOWERCASE ON", 0, 0x38, 0, 0}, {"LOWERCASE OFF", 0, 0x30, 0, 0},
        {"EGA ON", 0, 0x30, 0x06, 0},    {"EGA OFF", 0, 0x30, 0x04, 0},
        {"NOEGA", 0, 0x30, 0, 0},        {"FLOAT 64", 0, 0x31, 0, 0},
        {"FLOAT 40", 0, 0x30, 0, 0},     {"INPUT 5", 0, 0x30, 0, 0x05},
        {"OUTPUT 22", 0, 0x30, 0, 0x65}, {"OPT 0", 0, 0x30, 0, 0x05},
        {"INPUT 0", 0, 0x30, 0, 0},      {"TV anything at all", 0, 0x30, 0, 0},
    };
    // The cases share one state and run in order, so each row includes what earlier commands left.
    // OPT 0 leaves the 0x05 that INPUT 5 set, and INPUT 0 then clears it. TV with any tail changes
    // none of the four values.
    for (const Case &k : cases) {
        star(k.command);
        EXPECT_EQ(sa().signal_flags, k.signal) << k.command;
        EXPECT_EQ(sa().option_flags, k.option) << k.command;
        EXPECT_EQ(sa().vdu.vdu_flags & 0x06, k.vdu) << k.command;
        EXPECT_EQ(sa().io_redirect, k.redirect) << k.command;
    }
    star("FLOAT 64");
    // A rejected width raises 254, and the 64-bit option is then clear, although FLOAT 64 had set
    // it just before.
    EXPECT_EQ(star_error("FLOAT 50"), 254);
    EXPECT_EQ(sa().option_flags & kOptionReal64, 0);
}

TEST_F(Star, HelpPrintsTheBanner) {
    star("HELP");
    EXPECT_EQ(out_.text, "Zorb BASIC for Windows 2.04a\n");
}

TEST_F(Star, FxEmptiesTheKeyBuffer) {
    struct Case {
        const char *command;
        bool emptied;
    } cases[] = {{"FX 15,1", true}, {"FX 21,0", true}, {"FX 21,1", false}, {"FX 16", false}};
    sa().key_buffer = kKeyBuffer;
    for (const Case &k : cases) {
        // Each case starts from a flushed buffer holding the one key 'k', so emptied tells whether
        // the command discarded it.
        key_buffer_flush();
        ASSERT_TRUE(key_insert('k'));
        star(k.command);
        EXPECT_EQ(key_buffer_empty(), k.emptied) << k.command;
    }
}

TEST_F(Star, KeyStringsArePackedInTheirPage) {
    uint8_t *page = host(kKeyStrings);
    std::memset(page, 0xEE, 256); // an invalid chain: cleared before the first definition
    // Records lie in key order from key 1, each a length byte and then the text. Quotes are
    // dropped and "|M" becomes a carriage return, so the page starts 5,"LIST",CR, then 7,"abc
    // def", then zero lengths.
    star("KEY 1 \"LIST|M\"");
    star("KEY 2 abc def");
    EXPECT_EQ(std::string(reinterpret_cast<char *>(page), 15), std::string("\x05LIST\r\x07"
                                                                           "abc def\0",
                                                                           15));
    // Redefining key 1 as empty shrinks its record to one zero byte, and key 2's record moves down
    // to offset 1.
    star("KEY 1");
    EXPECT_EQ(std::string(reinterpret_cast<char *>(page), 10), std::string("\x00\x07"
                                                                           "abc def\0",
                                                                           10));
    EXPECT_EQ(star_error("KEY 25 x"), 251);
    // An unclosed quote raises 253 yet stores the text. Key 3's record sits at offset 9, after key
    // 1's single byte and key 2's eight.
    EXPECT_EQ(star_error("KEY 3 \"open"), 253);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(page + 9), 5), "\x04open");
    // Longer than the free space: stored cut to it, then "Bad string".
    EXPECT_EQ(star_error("KEY 24 " + std::string(250, 'z')), 253);
    // Keys 1 to 23 take 1 + 8 + 5 + 20 = 34 bytes. So key 24's length byte lands at 34, and 221 of
    // the 250 characters fill the page to its last byte. Walking the 24 lengths must end exactly
    // at 256.
    int used = 0;
    for (int i = 0; i < 24; ++i)
        used += 1 + page[used];
    EXPECT_EQ(used, 256);
    EXPECT_EQ(page[255], 'z');
}

TEST_F(Star, FileAndDirectoryCommands) {
    star("MD made");
    EXPECT_TRUE(std::filesystem::is_directory("made"));
    star("RD made");
    EXPECT_FALSE(exists("made"));
    write_file("a.ZORB", "alpha");
    star("COPY a b");
    EXPECT_EQ(read_file("b.ZORB"), "alpha");
    // The copy must leave no tail of the longer old contents, and a quoted destination name works
    // like a bare one.
    write_file("b.ZORB", "old contents that are longer");
    star("COPY a \"b\"");
    EXPECT_EQ(read_file("b.ZORB"), "alpha");
    star("LOCK a");
    // LOCK clears every write bit; the UNLOCK check below looks only at the owner's.
    EXPECT_EQ(mode_of("a.ZORB") & 0222, 0u);
    star("UNLOCK a");
    EXPECT_NE(mode_of("a.ZORB") & 0200, 0u);
    star("DELETE b");
    EXPECT_FALSE(exists("b.ZORB"));
    out_.text.clear();
    // CD with no argument prints the current directory and a newline.
    star("CD");
    EXPECT_EQ(out_.text, cwd() + "\n");
}

TEST_F(Star, FileCommandErrors) {
    write_file("a.ZORB", "alpha");
    write_file("b.ZORB", "beta");
    std::filesystem::create_directories("full/inner");
    std::filesystem::create_directory("d.dir");
    struct Case {
        const char *command;
        int error;
    } cases[] = {
        {"DELETE missing", 214}, {"DEL nodir/x", 214},    {"ERA full", 214},
        {"ERASE d.dir", 189},    {"RENAME a b", 196},     {"REN missing c", 214},
        {"COPY a", 254},         {"COPY a a", 189},       {"COPY missing c", 214},
        {"LOCK missing", 214},   {"UNLOCK missing", 214}, {"CD missing", 214},
        {"CHDIR a.ZORB", 206},   {"MD full", 196},        {"MKDIR nodir/x", 214},
        {"RD full", 255},        {"RMDIR missing", 214},  {"DELETE \"open", 253},
        {"TYPE missing", 214},   {"EXEC missing", 214},   {"SPOOLON missing", 214},
    };
    // Each command fails on its own. The checks after the loop show that the failed RENAME onto an
    // existing file and the COPY onto itself left both files intact.
    for (const Case &k : cases)
        EXPECT_EQ(star_error(k.command), k.error) << k.command;
    EXPECT_EQ(read_file("a.ZORB"), "alpha");
    EXPECT_EQ(read_file("b.ZORB"), "beta");
    // A 260-character name raises 204, not the 214 of a missing file.
    EXPECT_EQ(star_error("DELETE " + std::string(260, 'n')), 204);
}

TEST_F(Star, TypePrintsTheFile) {
    write_file("t.txt", "one\ntwo");
    // TYPE adds a newline after a last line that has none.
    star("TYPE t.txt");
    EXPECT_EQ(out_.text, "one\ntwo\n");
}

TEST_F(Star, ExecFeedsKeysUntilItsEnd) {
    write_file("keys.ZORB", "ab");
    write_file("other.ZORB", "zz");
    star("EXEC keys");
    // A nonzero exec channel shows the file was opened.
    int c = int(sa().exec_channel);
    ASSERT_NE(c, 0);
    star("EXEC other"); // ignored while one is active
    EXPECT_EQ(int(sa().exec_channel), c);
    // One key comes per call. Reading the last byte closes the channel at once, before any further
    // call, and after that no redirection is reported.
    EXPECT_EQ(redirected_input_key(), 'a');
    EXPECT_EQ(redirected_input_key(), 'b');
    EXPECT_EQ(sa().exec_channel, 0u);
    EXPECT_EQ(channel_handle(c), 0);
    EXPECT_EQ(redirected_input_key(), kNotRedirected);
}

TEST_F(Star, InputAndOutputChannels) {
    write_file("in.dat", "xy");
    int in = open(kOpenIn, "in.dat");
    int out = open(kOpenOut, "out.dat");
    star("INPUT " + std::to_string(in));
    star("OUTPUT " + std::to_string(out));
    // The polled read and the redirected read take successive bytes from the same input channel.
    EXPECT_EQ(polled_input_key(), 'x');
    EXPECT_EQ(redirected_input_key(), 'y');
    // redirect_output is true while an output channel is set and false after OUTPUT 0, so only "Q"
    // reaches out.dat.
    EXPECT_TRUE(redirect_output('Q'));
    star("OUTPUT 0");
    EXPECT_FALSE(redirect_output('R'));
    star("INPUT 0");
    EXPECT_EQ(polled_input_key(), kNotRedirected);
    close_channel(out);
    EXPECT_EQ(read_file("out.dat"), "Q");
    write_file("empty.dat", "");
    star("INPUT " + std::to_string(open(kOpenIn, "empty.dat")));
    // At end of file the poll returns kNoRedirectedKey, distinct from the kNotRedirected given
    // when no input channel is set.
    EXPECT_EQ(polled_input_key(), kNoRedirectedKey);
}

TEST_F(Star, SpoolCapturesOutputAndSurvivesCloseAll) {
    star("SP. log");
    int c = int(sa().spool_channel);
    ASSERT_NE(c, 0);
    for (char b : std::string("hello"))
        spool_output(uint8_t(b));
    // close_channel(0) leaves the spool channel open; only SPOOL with no name then closes it.
    close_channel(0);
    EXPECT_NE(channel_handle(c), 0);
    star("SPOOL");
    EXPECT_EQ(sa().spool_channel, 0u);
    EXPECT_EQ(channel_handle(c), 0);
    // SPOOLON appends to the existing log. SPOOL with a new name ends that spool before creating
    // new.ZORB, so the whole text is in log.ZORB.
    star("SPOOLON log");
    for (char b : std::string(" again"))
        spool_output(uint8_t(b));
    star("SPOOL new");
    EXPECT_EQ(read_file("log.ZORB"), "hello again");
    EXPECT_TRUE(exists("new.ZORB"));
}

TEST_F(Star, SaveAndLoadMemory) {
    uint32_t from = kMemoryBlockStart + 0x20000, to = kMemoryBlockStart + 0x30000;
    for (uint32_t i = 0; i < 300; ++i)
        host(from)[i] = uint8_t(i * 3);
    char command[80];
    // The length after "+" is hex: 0x12C is 300 bytes. In the next form the end address is
    // exclusive, so from + 10 saves 10 bytes.
    std::snprintf(command, sizeof command, "SAVE mem %X +12C", from);
    star(command);
    EXPECT_EQ(std::filesystem::file_size("mem.ZORB"), 300u);
    std::snprintf(command, sizeof command, "SAVE part %x %x", from, from + 10);
    star(command);
    EXPECT_EQ(std::filesystem::file_size("part.ZORB"), 10u);
    std::snprintf(command, sizeof command, "LOAD mem %X", to);
    star(command);
    EXPECT_EQ(std::memcmp(host(from), host(to), 300), 0);
    std::memset(host(to), 0, 300);
    // "+64" limits the load to 0x64 = 100 bytes, so byte 100 stays zero.
    std::snprintf(command, sizeof command, "LOAD mem %X +64", to); // cut at the limit
    star(command);
    EXPECT_EQ(std::memcmp(host(from), host(to), 100), 0);
    EXPECT_EQ(host(to)[100], 0);
    // Without an end the limit is 1024 bytes below the interpreter stack pointer.
    std::memset(host(to), 0, 300);
    // The limit becomes g_sp - 1024 = to + 50, so 50 bytes are loaded.
    g_sp = to + 1024 + 50;
    std::snprintf(command, sizeof command, "LOAD mem %X", to);
    star(command);
    EXPECT_EQ(std::memcmp(host(from), host(to), 50), 0);
    EXPECT_EQ(host(to)[50], 0);
    // A start above that limit loads nothing and raises no error.
    std::snprintf(command, sizeof command, "LOAD mem %X", to + 51);
    EXPECT_EQ(star_error(command), 0);

    // The malformed tails raise 254, and the two starts 0x8000 and 0x20000 raise 8.
    struct Case {
        uint32_t start;
        const char *tail;
        int error;
    } cases[] = {
        {from, "", 254},          {from, " 100", 254},  {0x8000, " +10", 8},
        {from, " +10 junk", 254}, {0x20000, " +10", 8},
    };
    for (const Case &k : cases) {
        std::snprintf(command, sizeof command, "SAVE bad %X%s", k.start, k.tail);
        EXPECT_EQ(star_error(command), k.error) << command;
    }
    std::snprintf(command, sizeof command, "LOAD missing %X", to);
    EXPECT_EQ(star_error(command), 214);
}

TEST_F(Star, RunWaitsUnlessTheLineEndsWithSemicolon) {
    // Without a trailing semicolon, RUN waits for the shell, so waited exists as soon as star
    // returns.
    star("RUN sleep 0.2; touch waited");
    EXPECT_TRUE(exists("waited"));
    std::filesystem::current_path("/"); // the command outlives this test's directory
    auto t0 = std::chrono::steady_clock::now();
    // A semicolon followed only by spaces still counts as the line's end, so RUN returns without
    // waiting the ten seconds.
    star("RUN sleep 10 ;  "); // far longer than any scheduling delay on a loaded machine
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
}

TEST_F(Star, EscapeEndsTheWaitForACommand) {
    std::thread presser([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The escape signal is raised from another thread while RUN is waiting.
        set_signal(kSignalEscape);
    });
    auto t0 = std::chrono::steady_clock::now();
    int error = star_error("RUN sleep 30");
    presser.join();
    // The wait ends with error 17, long before sleep 30 would finish, and the escape signal is
    // clear again by then.
    EXPECT_EQ(error, 17);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(15));
    EXPECT_FALSE(signal_set(kSignalEscape));
}

TEST_F(Star, MediaCommandArguments) {
    struct Case {
        const char *command;
        int error;
    } cases[] = {
        {"PRINTERFONT", 246},    {"PRINTERFONT ,12", 246}, {"FONT \"Courier New", 253},
        {"PRINTER \"open", 253}, {"DISPLAY missing", 214}, {"DISPLAY .", 189},
        {"MDISPLAY 100 0,0", 8}, {"PLAY tune", 214},
    };
    // An unclosed quote gives 253 as it does for KEY, a missing file 214, and the directory "."
    // 189.
    for (const Case &k : cases)
        EXPECT_EQ(star_error(k.command), k.error) << k.command;
}
