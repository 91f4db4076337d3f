// Source text to program image: line rules, code page, errors; listing that reads back the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_source.h"
#include "core/tokens.h"

using namespace zorb;

namespace {

using Bytes = std::vector<uint8_t>;

// Tokenizes under the name "prog.bas", the prefix that every message in ReportsFileLineAndMessage
// carries.
Bytes image_of(const std::string &text) { return tokenize_source(text, "prog.bas"); }

// Gives the SourceError's text, or "(no error)" when tokenizing succeeds, so a case that fails to
// throw shows up as a plain message mismatch; other exception types are not caught.
std::string error_of(const std::string &text) {
    try {
        image_of(text);
    } catch (const SourceError &e) {
        return e.what();
    }
    return "(no error)";
}

// Builds one line record as the image stores it: a length byte that counts itself, the two number
// bytes and the CR (body size + 4), then the number low byte first, the body and 13; line(10,
// "\xF1") is 05 0A 00 F1 0D.
Bytes line(uint16_t number, const std::string &body) {
    Bytes b{uint8_t(body.size() + 4), uint8_t(number & 0xFF), uint8_t(number >> 8)};
    b.insert(b.end(), body.begin(), body.end());
    b.push_back(13);
    return b;
}

// Joins the lines and ends the image with 00 FF FF, so program({}) is exactly those three bytes,
// the image of empty source.
Bytes program(std::initializer_list<Bytes> lines) {
    Bytes out;
    for (const Bytes &l : lines)
        out.insert(out.end(), l.begin(), l.end());
    out.insert(out.end(), {0x00, 0xFF, 0xFF});
    return out;
}

// Tokenizes, lists and tokenizes the listing again: the two images must be the same bytes.
void expect_round_trip(const std::string &text) {
    // Only the bytes must match, not the text: a listing may differ from its source, as "P."
    // listed as "PRINT", and still pass.
    Bytes first = image_of(text);
    std::string listing = list_program(first);
    EXPECT_EQ(tokenize_source(listing, "listing"), first) << "source:\n"
                                                          << text << "listing:\n"
                                                          << listing;
}

} // namespace

TEST(ProgramSource, LinesNumbersAndBlanks) {
    Bytes got = image_of("  10\t  PRINT X\r\n\n\tPRINT\n65535 END\n20\nREM  trailing  ");
    Bytes want = program({line(10, "\xF1 X"), line(0, ""), line(0, "\xF1"), line(65535, "\xE0"),
                          line(20, ""), line(0, "\xF4  trailing  ")});
    EXPECT_EQ(got, want);
    EXPECT_EQ(image_of(""), program({}));
    // A leading byte-order mark is dropped before the first line.
    EXPECT_EQ(image_of("\xEF\xBB\xBFX=1\n"), program({line(0, "X=1")}));
}

TEST(ProgramSource, ConvertsToTheWesternCodePage) {
    Bytes got = image_of("PRINT \"caf\xC3\xA9 \xE2\x82\xAC \xC3\xBF \xE2\x80\x9C\"");
    // Each UTF-8 character becomes its single Windows-1252 byte in the image, and the listing
    // turns them back into the same UTF-8 text.
    EXPECT_EQ(got, program({line(0, "\xF1 \"caf\xE9 \x80 \xFF \x93\"")}));
    EXPECT_EQ(list_program(got), "PRINT \"caf\xC3\xA9 \xE2\x82\xAC \xC3\xBF \xE2\x80\x9C\"\n");
}

TEST(ProgramSource, ReportsFileLineAndMessage) {
    struct {
        std::string text, message;
    } cases[] = {
        {"X=1\nREM" + std::string(251, 'x') + "\n", "prog.bas:2: LINE space"},
        {"\n\nGOTO 65536", "prog.bas:3: Number too big"},
        {"PRINT \"\xE2\x86\x92\"", "prog.bas:1: character U+2192 has no code in Windows-1252"},
        {"PRINT \"\xC2\x81\"", "prog.bas:1: character U+0081 has no code in Windows-1252"},
        {"X=1\nPRINT \"\xC3\"", "prog.bas:2: invalid UTF-8"},
        {"PRINT \"\xC0\xAF\"", "prog.bas:1: invalid UTF-8"},
        {"0 PRINT", "prog.bas:1: line number must be 1-65535"},
        {"65536 PRINT", "prog.bas:1: line number must be 1-65535"},
        {"PRINT 1\rPRINT 2", "prog.bas:1: CR inside a line"},
    };
    // Lines are counted from 1, so the REM too long on the second line is reported at 2.
    for (const auto &c : cases)
        EXPECT_EQ(error_of(c.text), c.message) << c.text;
    // REM plus 250 letters is the longest line: its length byte is 255 (1 token + 250 + 4),
    // followed by the 3 end-marker bytes; one more letter gives LINE space.
    EXPECT_EQ(image_of("REM" + std::string(250, 'x')).size(), 255u + 3u);
}

TEST(ProgramSource, ListingWritesKeywordsNumbersAndNeededSpaces) {
    struct {
        const char *source, *listing;
    } cases[] = {
        {"  10   P.X", "10 PRINTX"},
        {"X=COUNT A", "X=COUNT A"},
        {"X=COUNT+A", "X=COUNT+A"},
        {"END  :X", "END  :X"},
        {"END :PRINT", "END:PRINT"},
        {"IF A THEN 200 ELSE 300", "IF A THEN 200 ELSE 300"},
        {"ON X GOTO 0010,20", "ON X GOTO 10,20"},
        {"X=ERR PRINT", "X=ERR PRINT"},
        {"CLS GOTO 10", "CLS GOTO 10"},
        {"PAGE X", "PAGE X"},
        {"X=PAGE", "X=PAGE"},
        {"X=COUNT .5", "X=COUNT .5"},
        {"REM \xC3\xB4 P.", "REM \xC3\xB4 P."},
        {"*CLS \xC3\xB1", "*CLS \xC3\xB1"},
        {"7", "7"},
    };
    for (const auto &c : cases) {
        // Each case checks the exact listing and then that the listing tokenizes back to the same
        // image; leading zeros of a line number are lost because the number is stored encoded.
        EXPECT_EQ(list_program(image_of(c.source)), std::string(c.listing) + "\n") << c.source;
        expect_round_trip(c.source);
    }
}

TEST(ProgramSource, ListingOfEveryKeywordReadsBack) {
    std::string text;
    for (int b = 1; b < 256; ++b) {
        std::string_view name = detokenize(uint8_t(b));
        if (name.empty()) continue;
        // Each keyword followed by a name; a delimited one needs the space it consumes.
        std::string after = is_delimited_keyword(uint8_t(b)) ? " Y" : "Y";
        // Statement forms (kTokPtrStmt to kTokHimemStmt) appear only at a statement's start, so
        // they stand alone; every other keyword is tried after a name and again after a colon.
        std::string source = b >= kTokPtrStmt && b <= kTokHimemStmt
                                 ? std::string(name) + after
                                 : "X " + std::string(name) + after + ":Z " + std::string(name);
        Bytes img = image_of(source);
        // The search runs past the length and number bytes and stops before the CR and end marker,
        // so the token must be in the line body.
        ASSERT_NE(std::find(img.begin() + 3, img.end() - 4, uint8_t(b)), img.end() - 4) << source;
        text += source + "\n";
    }
    text += "10 REM test: PRINT \"x\" GOTO 10\n"
            "20 DATA 1,PRINT,\"a:b\"\n"
            "   *CLS\n"
            "X=COUNT :PRINT\n"
            "ON ERROR REPEAT UNTIL TRUE\n"
            "ON X GOSUB 10,20,30:RESTORE 0\n"
            "PRINT \"caf\xC3\xA9\";TAB(3);X$,SPC 2\n"
            "Y=&DEF:Z=&10:W=&FF\n"
            "A$=GET$:B=GET:C$=INKEY$(0)\n"
            "DEF FNABS(X)=ABS X:DEF PROCname\n"
            "T$=TIME$:X=TOP:PTR#1=0:TIME=0\n"
            "\n"
            "IF X THEN PRINT ELSE TIME=1\n";
    // All the keyword lines and the mixed lines are round-tripped as one program, a blank line
    // included.
    expect_round_trip(text);
}

TEST(ProgramSource, ListingKeepsBytesThatNoKeywordGivesBack) {
    // A tab after a name, and code-page letters outside strings, are token bytes to the
    // tokenizer; listed as keywords they would join the name, so they are written as they are.
    for (const char *s : {"X\t=1", "A=1\tB=2", "caf\xC3\xA9=1", "X=&9\xC3\x9D", "X=\xC3\x91"})
        expect_round_trip(s);
}

TEST(ProgramSource, RejectsBrokenImages) {
    Bytes good = program({line(10, "\xF1")});
    // The good image is 05 0A 00 F1 0D 00 FF FF; its end marker begins at offset 5.
    EXPECT_EQ(program_end(good), 5u);
    Bytes no_end(good.begin(), good.begin() + 5);
    Bytes short_line = good;
    short_line[0] = 3;
    Bytes no_cr = good;
    no_cr[4] = 'X';
    // Each image lacks something the listing needs: the end marker, a length that covers the
    // number and CR, the CR at the line's end, or any bytes at all.
    for (const Bytes &bad : {no_end, short_line, no_cr, Bytes{}})
        EXPECT_THROW(list_program(bad), SourceError);
}
