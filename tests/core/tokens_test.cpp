// The tokenizer: keyword matching, both starting states, the lowercase option, line numbers,
// limits.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "core/tokens.h"

using namespace zorb;

namespace {

// Copies the text and a CR into buf and tokenizes into buf + 256, so sources must stay under 256
// bytes to keep clear of the output; the returned count leaves out the CR.
std::string tok(const std::string &text, bool statement = true, bool lowercase = false) {
    uint8_t buf[512];
    std::string src = text + "\r";
    std::copy(src.begin(), src.end(), buf);
    size_t n = tokenize(buf, buf + 256, statement, lowercase);
    return std::string(reinterpret_cast<char *>(buf + 256), n);
}

// The form tokenize writes after GOTO and similar: 0x8D and three encoded bytes, e.g. 8D 54 4A 40
// for 10.
std::string line_number(uint16_t n) {
    uint8_t b[3];
    encode_line_number(n, b);
    return std::string("\x8D") + char(b[0]) + char(b[1]) + char(b[2]);
}

// Gives the BasicError number, or -1 when there is none; -1 is needed because LINE space raises
// error 0.
int error_of(const std::string &text, bool statement = true) {
    try {
        tok(text, statement);
    } catch (const BasicError &e) {
        return e.number;
    }
    return -1;
}

// Writes each byte as two hex digits and a space, so that a failure shows byte by byte ("\xF1 "
// gives "F1 20 ").
std::string hex(const std::string &s) {
    std::string out;
    char b[4];
    for (unsigned char c : s)
        snprintf(b, sizeof b, "%02X ", c), out += b;
    return out;
}

struct Case {
    const char *source;
    bool statement;
    bool lowercase;
    std::string expected;
};

} // namespace

TEST(Tokenize, EdgeCases) {
    // At a statement's start PAGE, PTR and TIME take statement forms (D0, CF, D1) and elsewhere
    // expression forms (90, 8F, 91); after THEN or REPEAT a new statement starts. Undelimited
    // keywords such as TO and ABS match inside longer names, while delimited ones such as COUNT
    // and PI need a non-letter after them. After '&' the hex digits are never read as keywords.
    const Case cases[] = {
        {"PRINT PAGE", true, false, "\xF1 \x90"},
        {"PAGE=&2000", true, false, "\xD0=&2000"},
        {"PTR#1=0", true, false, "\xCF#1=0"},
        {"T$=TIME$", true, false, "T$=\x91$"},
        {"X=TOP", true, false, "X=\xB8P"},
        {"END :PRINT", true, false, "\xE0:\xF1"},
        {"END:PRINT", true, false, "\xE0:\xF1"},
        {"LET X=1", true, false, "\xE9 X=1"},
        {"IF A THEN 200 ELSE 300", true, false,
         "\xE7 A \x8C " + line_number(200) + " \x8B " + line_number(300)},
        {"RESTORE +1", true, false, "\xF7 +1"},
        {"REM PRINT GOTO 10", true, false, "\xF4 PRINT GOTO 10"},
        {"DATA 1,PRINT,2", true, false, "\xDC 1,PRINT,2"},
        {"*CLS", true, false, "*CLS"},
        {"X=PI:Y=PIE", true, false, "X=\xAF:Y=PIE"},
        {"print page", true, true, "\xF1 \x90"},
        {"x=timer%", false, true, "x=\xD1r%"},
        // The expression state never produces statement forms.
        {"PAGE", false, false, "\x90"},
        {"PTR#1", false, false, "\x8F#1"},
        {"TIME=0", true, false, "\xD1=0"},
        {"IF A THEN PAGE=0", true, false, "\xE7 A \x8C \xD0=0"},
        {"REPEAT TIME=0", true, false, "\xF5 \xD1=0"},
        {"X=1:*CLS", true, false, "X=1:*CLS"},
        {"PRINT *CLS", true, false, "\xF1 *\xDB"},
        // Abbreviations stand for the first entry with those letters.
        {"P.X", true, false, "\xF1X"},
        {"E.", true, false, "\xE1"},
        {"END.", true, false, "\xE1"},
        {"CL.", true, false, "\xD8"},
        {"I.A", true, false,
         "\xE8"
         "A"},
        // Undelimited keywords match before letters, delimited ones do not.
        {"X=ABSOLUTE", true, false, "X=\x94OLUTE"},
        {"X=COUNTER", true, false, "X=COUNTER"},
        {"X=COUNT", true, false, "X=\x9C"},
        {"X=COUNT +1", true, false, "X=\x9C+1"},
        {"A$=GET$+INKEY$(0)", true, false, "A$=\xBE+\xBF(0)"},
        {"X=GET", true, false, "X=\xA5"},
        {"PROCDRAW(1)", true, false,
         "\xF2"
         "DRAW(1)"},
        {"X=FNABS", true, false,
         "X=\xA4"
         "ABS"},
        {"X=&DEF", true, false, "X=&DEF"},
        {"X=&FFPRINT", true, false, "X=&FFPRINT"},
        {"X=&10PRINT", true, false, "X=&10\xF1"},
        {"PRINT \"PRINT\";NAME", true, false, "\xF1 \"PRINT\";NAME"},
        {"PRINT A$;LEFT$(B$,2)", true, false,
         "\xF1 A$;\xC0"
         "B$,2)"},
        {"CIRCLE 1,2,3:INSTALL", true, false, "\x01 1,2,3:\x0C"},
        {"COLOR 1:COLOUR 2", true, false, "\xFB 1:\xFB 2"},
        // Capital first letter with lower-case rest is never a keyword; the rest may be any case.
        {"Print", true, true, "Print"},
        {"pRINT", true, true, "\xF1"},
        {"print", true, false, "print"},
        {"x=&9def", true, true, "x=&9def"},
        {"X=&9DEF", true, false, "X=&9DEF"},
        // Every number of a list is encoded; 0 is encoded too, so the list goes on after it.
        {"ON X GOTO 10,20,30", true, false,
         "\xEE X \xE5 " + line_number(10) + "," + line_number(20) + "," + line_number(30)},
        {"ON X GOSUB 10,0,30", true, false,
         "\xEE X \xE4 " + line_number(10) + "," + line_number(0) + "," + line_number(30)},
        {"GOTO 65535", true, false, "\xE5 " + line_number(65535)},
        {"TRACE 00100", true, false, "\xFC " + line_number(100)},
        {"GOTO X", true, false, "\xE5 X"},
        // Text inside a string is never taken for a token, even bytes that equal one.
        {"PRINT \"\xF4\":PRINT", true, false, "\xF1 \"\xF4\":\xF1"},
        {"PRINT \"\xE5"
         "1\"",
         true, false,
         "\xF1 \"\xE5"
         "1\""},
        // Bytes already tokens pass through; at a statement's start they take the statement form.
        {"\xF1 \x90", true, false, "\xF1 \x90"},
        {"\x90=0", true, false, "\xD0=0"},
    };
    for (const Case &c : cases) {
        // Compares hex strings so a mismatch prints both byte sequences, with the state and
        // lowercase flags beside the source.
        EXPECT_EQ(hex(tok(c.source, c.statement, c.lowercase)), hex(c.expected))
            << c.source << (c.statement ? " (statement)" : " (expression)")
            << (c.lowercase ? " lowercase" : "");
    }
}

TEST(Tokenize, TokenizesInPlaceWhenLineNumbersGrow) {
    // Each ",N" of two characters becomes five bytes: in place the output overtakes the source.
    uint8_t buf[256] = "G.1,2,3,4\r";
    // Source and output share the buffer: the 10 source bytes become 20 (1 for "G.", 4 for "1", 5
    // for each ",N"), so the writes pass bytes not yet read, and the test checks that this leaves
    // the result intact.
    size_t n = tokenize(buf, buf, false, false);
    std::string expected = "\xE5" + line_number(1) + "," + line_number(2) + "," + line_number(3) +
                           "," + line_number(4);
    EXPECT_EQ(hex(std::string(reinterpret_cast<char *>(buf), n)), hex(expected));
}

TEST(Tokenize, NumberTooBigAfterLineNumberKeywords) {
    for (const char *s : {"GOTO 65536", "GOSUB 99999", "RESTORE 70000", "TRACE 65536",
                          "IF A THEN 65536", "IF A THEN 1 ELSE 100000", "ON X GOTO 1,65536"})
        EXPECT_EQ(error_of(s), kErrNumberTooBig) << s;
    // Past a keyword that takes a line number, anything above 65535 raises kErrNumberTooBig; here
    // the same value stays text and raises nothing.
    EXPECT_EQ(error_of("X=65536"), -1); // an ordinary number is only text
}

TEST(Tokenize, LineSpaceAtTwoHundredFiftyTwoBytes) {
    // REM plus 250 letters gives 251 output bytes, the most allowed; 251 letters make 252 and
    // raise error 0 with the message LINE space.
    EXPECT_EQ(tok("REM" + std::string(250, 'x')).size(), 251u);
    try {
        tok("REM" + std::string(251, 'x'));
        ADD_FAILURE() << "no error";
    } catch (const BasicError &e) {
        EXPECT_EQ(e.number, 0);
        EXPECT_STREQ(e.message, "LINE space");
    }
    // A line number written at 248 bytes takes the line to 252.
    EXPECT_EQ(tok(std::string(245, ':') + "GOTO 1").size(), 251u);
    EXPECT_EQ(error_of(std::string(246, ':') + "GOTO 1"), 0);
    // The limit is on the output: keywords count as their single byte.
    std::string long_source;
    for (int i = 0; i < 60; ++i)
        long_source += "PRINT:";
    // 360 source characters give 120 output bytes: each PRINT is one byte and each colon another.
    EXPECT_EQ(tok(long_source).size(), 120u);
}

TEST(MatchKeyword, ReportsWhatItConsumed) {
    struct M {
        const char *text;
        bool lowercase;
        uint8_t token;
        size_t consumed;
    } cases[] = {
        {"PRINT\r", false, kTokPrint, 5},
        {"END \r", false, kTokEnd, 4},
        {"END:\r", false, kTokEnd, 3},
        {"P.\r", false, kTokPrint, 2},
        {"ENDX\r", false, 0, 0},
        {"TIMER\r", false, 0, 0},
        {"timer\r", true, kTokTimeStmt, 4},
        {"@%\r", false, 0, 0},
        {"Xyz\r", true, 0, 0},
        {"[\r", true, 0, 0},
        {"TOP\r", false, kTokTo, 2},
    };
    for (const M &m : cases) {
        const uint8_t *p = reinterpret_cast<const uint8_t *>(m.text);
        // The match gives a token and a pointer past what it consumed; no match is token 0 with
        // nothing consumed.
        KeywordMatch r = match_keyword(p, m.lowercase);
        EXPECT_EQ(r.token, m.token) << m.text;
        EXPECT_EQ(size_t(r.next - p), m.consumed) << m.text;
    }
}

TEST(KeywordTable, EntriesAreGroupedSoThatScansCanStop) {
    int entries = 0, delimited = 0;
    uint8_t last_first = 0;
    // Each entry is a token byte followed by name bytes from 0x20 to 0x7F, and the table ends with
    // FF FF; the next entry starts at the first byte outside that range.
    for (size_t i = 0; !(kKeywordTable[i] == 0xFF && kKeywordTable[i + 1] == 0xFF);) {
        ++entries;
        uint8_t first = kKeywordTable[i + 1];
        // Only the first 135 entries must be in ascending order of first letter; the last 5 are
        // not checked.
        if (entries <= 135) {
            EXPECT_GE(first, last_first) << "entry " << entries;
            last_first = first;
        }
        size_t j = i + 1;
        while (kKeywordTable[j] >= 0x20 && kKeywordTable[j] < 0x80)
            ++j;
        // A delimited keyword is stored with a trailing space, the space it consumes in "END "
        // above.
        if (kKeywordTable[j - 1] == ' ') ++delimited;
        i = j;
    }
    EXPECT_EQ(entries, 140);
    EXPECT_EQ(delimited, 33);
    EXPECT_EQ(kKeywordTable[kKeywordTableSize - 1], 0xFF);
    EXPECT_EQ(kKeywordTable[kKeywordTableSize - 2], 0xFF);
}

TEST(Detokenize, NamesEveryTokenByTheFirstEntry) {
    for (int b = 0; b < 256; ++b) {
        // Every byte from 0x80 up has a name, except 0x8D, the line-number marker, and so do 0x01
        // to 0x0C; other bytes have none.
        bool token = (b >= 0x80 && b != kTokLineNumber) || (b >= 0x01 && b <= 0x0C);
        std::string_view name = detokenize(uint8_t(b));
        EXPECT_EQ(!name.empty(), token) << b;
        if (!token) continue;
        // The name read back as a keyword (in the right state) is the same token.
        std::string text(name);
        // Statement forms read back only in statement state, as a lone PAGE in expression state
        // gives 0x90.
        bool statement = b >= kTokPtrStmt && b <= kTokHimemStmt;
        std::string back = tok(text, statement);
        EXPECT_EQ(hex(back), hex(std::string(1, char(b)))) << name;
    }
    // Tokens with two spellings are named by the first entry, COLOUR rather than COLOR, and a name
    // may include its bracket, as TAB(.
    EXPECT_EQ(detokenize(kTokColour), "COLOUR");
    EXPECT_EQ(detokenize(kTokEnd), "END");
    EXPECT_EQ(detokenize(kTokTab), "TAB(");
    EXPECT_EQ(detokenize(kTokInkeyS), "INKEY$");
    EXPECT_EQ(detokenize(kTokHimemStmt), "HIMEM");
}

TEST(LineNumbers, EveryNumberSurvivesAndStaysInSafeBytes) {
    // All 65536 numbers encode to three bytes from 0x40 to 0x7F and decode back unchanged.
    for (uint32_t n = 0; n <= 65535; ++n) {
        uint8_t b[3];
        encode_line_number(uint16_t(n), b);
        for (uint8_t x : b)
            ASSERT_TRUE(x >= 0x40 && x <= 0x7F) << n;
        ASSERT_EQ(decode_line_number(b), n);
    }
    EXPECT_EQ(hex(line_number(10)), "8D 54 4A 40 ");
    EXPECT_EQ(hex(line_number(100)), "8D 44 64 40 ");
}
