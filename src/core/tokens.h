// Token bytes, the KeywordTable, and the tokenizer that turns text into token form and back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorb {

enum Token : uint8_t {
    kTokCircle = 0x01,
    kTokEllipse = 0x02,
    kTokFill = 0x03,
    kTokMouse = 0x04,
    kTokOrigin = 0x05,
    kTokQuit = 0x06,
    kTokRectangle = 0x07,
    kTokSwap = 0x08,
    kTokSys = 0x09,
    kTokTint = 0x0A,
    kTokWait = 0x0B,
    kTokInstall = 0x0C,

    kTokAnd = 0x80,
    kTokDiv = 0x81,
    kTokEor = 0x82,
    kTokMod = 0x83,
    kTokOr = 0x84,
    kTokError = 0x85,
    kTokLine = 0x86,
    kTokOff = 0x87,
    kTokStep = 0x88,
    kTokSpc = 0x89,
    kTokTab = 0x8A, // TAB(
    kTokElse = 0x8B,
    kTokThen = 0x8C,
    kTokLineNumber = 0x8D, // three encoded bytes follow
    kTokOpenin = 0x8E,
    kTokPtrFn = 0x8F,

    kTokPageFn = 0x90,
    kTokTimeFn = 0x91,
    kTokLomemFn = 0x92,
    kTokHimemFn = 0x93,
    kTokAbs = 0x94,
    kTokAcs = 0x95,
    kTokAdval = 0x96,
    kTokAsc = 0x97,
    kTokAsn = 0x98,
    kTokAtn = 0x99,
    kTokBget = 0x9A,
    kTokCos = 0x9B,
    kTokCount = 0x9C,
    kTokDeg = 0x9D,
    kTokErl = 0x9E,
    kTokErr = 0x9F,

    kTokEval = 0xA0,
    kTokExp = 0xA1,
    kTokExt = 0xA2,
    kTokFalse = 0xA3,
    kTokFn = 0xA4,
    kTokGet = 0xA5,
    kTokInkey = 0xA6,
    kTokInstr = 0xA7, // INSTR(
    kTokInt = 0xA8,
    kTokLen = 0xA9,
    kTokLn = 0xAA,
    kTokLog = 0xAB,
    kTokNot = 0xAC,
    kTokOpenup = 0xAD,
    kTokOpenout = 0xAE,
    kTokPi = 0xAF,

    kTokPoint = 0xB0, // POINT(
    kTokPos = 0xB1,
    kTokRad = 0xB2,
    kTokRnd = 0xB3,
    kTokSgn = 0xB4,
    kTokSin = 0xB5,
    kTokSqr = 0xB6,
    kTokTan = 0xB7,
    kTokTo = 0xB8,
    kTokTrue = 0xB9,
    kTokUsr = 0xBA,
    kTokVal = 0xBB,
    kTokVpos = 0xBC,
    kTokChrS = 0xBD,
    kTokGetS = 0xBE,
    kTokInkeyS = 0xBF,

    kTokLeftS = 0xC0,   // LEFT$(
    kTokMidS = 0xC1,    // MID$(
    kTokRightS = 0xC2,  // RIGHT$(
    kTokStrS = 0xC3,    // STR$
    kTokStringS = 0xC4, // STRING$(
    kTokEof = 0xC5,
    kTokSum = 0xC6,
    kTokWhile = 0xC7,
    kTokCase = 0xC8,
    kTokWhen = 0xC9,
    kTokOf = 0xCA,
    kTokEndcase = 0xCB,
    kTokOtherwise = 0xCC,
    kTokEndif = 0xCD,
    kTokEndwhile = 0xCE,
    kTokPtrStmt = 0xCF,

    kTokPageStmt = 0xD0,
    kTokTimeStmt = 0xD1,
    kTokLomemStmt = 0xD2,
    kTokHimemStmt = 0xD3,
    kTokSound = 0xD4,
    kTokBput = 0xD5,
    kTokCall = 0xD6,
    kTokChain = 0xD7,
    kTokClear = 0xD8,
    kTokClose = 0xD9,
    kTokClg = 0xDA,
    kTokCls = 0xDB,
    kTokData = 0xDC,
    kTokDef = 0xDD,
    kTokDim = 0xDE,
    kTokDraw = 0xDF,

    kTokEnd = 0xE0,
    kTokEndproc = 0xE1,
    kTokEnvelope = 0xE2,
    kTokFor = 0xE3,
    kTokGosub = 0xE4,
    kTokGoto = 0xE5,
    kTokGcol = 0xE6,
    kTokIf = 0xE7,
    kTokInput = 0xE8,
    kTokLet = 0xE9,
    kTokLocal = 0xEA,
    kTokMode = 0xEB,
    kTokMove = 0xEC,
    kTokNext = 0xED,
    kTokOn = 0xEE,
    kTokVdu = 0xEF,

    kTokPlot = 0xF0,
    kTokPrint = 0xF1,
    kTokProc = 0xF2,
    kTokRead = 0xF3,
    kTokRem = 0xF4,
    kTokRepeat = 0xF5,
    kTokReport = 0xF6,
    kTokRestore = 0xF7,
    kTokReturn = 0xF8,
    kTokRun = 0xF9,
    kTokStop = 0xFA,
    kTokColour = 0xFB,
    kTokTrace = 0xFC,
    kTokUntil = 0xFD,
    kTokWidth = 0xFE,
    kTokOscli = 0xFF,
};

// Statement forms of PTR, PAGE, TIME, LOMEM and HIMEM lie this far above their function forms.
inline constexpr uint8_t kStatementFormOffset = kTokPtrStmt - kTokPtrFn;

// The KeywordTable: each entry is its token byte followed by the keyword's characters; a trailing
// space marks a delimited keyword. The bytes 0xFF 0xFF end it.
extern const uint8_t kKeywordTable[];
extern const size_t kKeywordTableSize;

// A character that can continue a name: digit, "@", A-Z, a-z, "_" or the grave accent.
inline bool continues_name(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z') || (c >= '_' && c <= 'z');
}
// A character that can start a name: a name character other than a digit.
inline bool starts_name(uint8_t c) { return c >= '@' && continues_name(c); }

struct KeywordMatch {
    uint8_t token;       // 0 when no keyword matches
    const uint8_t *next; // the first source character not consumed
};

// The first KeywordTable entry that the text at `p` spells out (possibly abbreviated with ".").
KeywordMatch match_keyword(const uint8_t *p, bool lowercase);

// The tokenizer's state while it reads a line; listing follows the same state to read it back.
enum TokenizeFlag : uint8_t {
    kStatementStart = 0x01,
    kExpectLineNumber = 0x02,
    kInIdentifier = 0x04,
    kInHex = 0x08,
    kLiteralRest = 0x10,
    kInString = 0x20,
};

// The flag changes that a character makes before it is written: the end of a name or of a
// hexadecimal constant.
uint8_t flags_before_char(uint8_t flags, uint8_t c, bool lowercase);
// The flags set by the byte written; `is_token` tells a keyword token from copied text.
uint8_t flags_after_byte(uint8_t flags, uint8_t b, bool is_token);

// The most body bytes a tokenized line may hold; reaching this is "LINE space".
inline constexpr size_t kMaxTokenizedBody = 252;

// Tokenizes the CR-terminated text at `src` into `out` (at least 252 bytes; it may be `src`
// itself) and returns the number of bytes written, CR not included. `statement` starts in the
// statement state (a whole line), otherwise in the expression state.
size_t tokenize(const uint8_t *src, uint8_t *out, bool statement, bool lowercase);

// The keyword text of a token byte, without a delimiting space; empty for a byte that is no token.
std::string_view detokenize(uint8_t token);
// Whether the token's keyword is delimited (needs a character after it that cannot continue a
// name).
bool is_delimited_keyword(uint8_t token);

// A line number 0-65535 as the three bytes that follow kTokLineNumber, and back.
void encode_line_number(uint16_t n, uint8_t *out);
uint16_t decode_line_number(const uint8_t *in);

} // namespace zorb
