// The KeywordTable, keyword matching, the tokenizer, detokenizing and line-number encoding.
#include "core/tokens.h"

#include <array>
#include <cstring>

#include "core/errors.h"

namespace zorb {

// Grouped by first letter, A to W: a scan stops at the first entry whose first letter is above
// the source character, and the first entry that matches wins (so P. is PRINT, GET$ comes before
// GET). The five statement forms follow only so that detokenize can name them.
// clang-format off
constexpr uint8_t kKeywordTable[] =
    "\x80" "AND" "\x94" "ABS" "\x95" "ACS" "\x96" "ADVAL" "\x97" "ASC" "\x98" "ASN" "\x99" "ATN"
    "\x9A" "BGET " "\xD5" "BPUT "
    "\xFB" "COLOUR" "\xFB" "COLOR" "\xD6" "CALL" "\xC8" "CASE" "\xD7" "CHAIN" "\xBD" "CHR$"
    "\xD8" "CLEAR " "\xD9" "CLOSE " "\xDA" "CLG " "\xDB" "CLS " "\x9B" "COS" "\x9C" "COUNT "
    "\x01" "CIRCLE"
    "\xDC" "DATA" "\x9D" "DEG" "\xDD" "DEF" "\x81" "DIV" "\xDE" "DIM" "\xDF" "DRAW"
    "\xE1" "ENDPROC " "\xCE" "ENDWHILE " "\xCB" "ENDCASE " "\xCD" "ENDIF " "\xE0" "END "
    "\xE2" "ENVELOPE" "\x8B" "ELSE" "\xA0" "EVAL" "\x9E" "ERL " "\x85" "ERROR" "\xC5" "EOF "
    "\x82" "EOR" "\x9F" "ERR " "\xA1" "EXP" "\xA2" "EXT " "\x02" "ELLIPSE"
    "\xE3" "FOR" "\xA3" "FALSE " "\x03" "FILL" "\xA4" "FN"
    "\xE5" "GOTO" "\xBE" "GET$" "\xA5" "GET" "\xE4" "GOSUB" "\xE6" "GCOL"
    "\x93" "HIMEM "
    "\xE8" "INPUT" "\xE7" "IF" "\xBF" "INKEY$" "\xA6" "INKEY" "\xA8" "INT" "\xA7" "INSTR("
    "\x0C" "INSTALL"
    "\x86" "LINE" "\x92" "LOMEM " "\xEA" "LOCAL" "\xC0" "LEFT$(" "\xA9" "LEN" "\xE9" "LET"
    "\xAB" "LOG" "\xAA" "LN"
    "\xC1" "MID$(" "\xEB" "MODE" "\x83" "MOD" "\xEC" "MOVE" "\x04" "MOUSE"
    "\xED" "NEXT" "\xAC" "NOT"
    "\xEE" "ON" "\x87" "OFF" "\xCA" "OF" "\x05" "ORIGIN" "\x84" "OR" "\x8E" "OPENIN"
    "\xAE" "OPENOUT" "\xAD" "OPENUP" "\xFF" "OSCLI" "\xCC" "OTHERWISE"
    "\xF1" "PRINT" "\x90" "PAGE " "\x8F" "PTR " "\xAF" "PI " "\xF0" "PLOT" "\xB0" "POINT("
    "\xF2" "PROC" "\xB1" "POS "
    "\x06" "QUIT "
    "\xF8" "RETURN " "\xF5" "REPEAT" "\xF6" "REPORT " "\xF3" "READ" "\xF4" "REM" "\xF9" "RUN "
    "\xB2" "RAD" "\xF7" "RESTORE" "\xC2" "RIGHT$(" "\xB3" "RND " "\x07" "RECTANGLE"
    "\x88" "STEP" "\xB4" "SGN" "\xB5" "SIN" "\xB6" "SQR" "\x89" "SPC" "\xC3" "STR$"
    "\xC4" "STRING$(" "\xD4" "SOUND" "\xFA" "STOP " "\xC6" "SUM" "\x08" "SWAP" "\x09" "SYS"
    "\xB7" "TAN" "\x8A" "TAB(" "\x8C" "THEN" "\x91" "TIME " "\x0A" "TINT" "\xB8" "TO"
    "\xFC" "TRACE" "\xB9" "TRUE "
    "\xFD" "UNTIL" "\xBA" "USR"
    "\xEF" "VDU" "\xBB" "VAL" "\xBC" "VPOS "
    "\xC7" "WHILE" "\xC9" "WHEN" "\x0B" "WAIT " "\xFE" "WIDTH"
    "\xD3" "HIMEM" "\xD2" "LOMEM" "\xD0" "PAGE" "\xCF" "PTR" "\xD1" "TIME"
    "\xFF\xFF";
// clang-format on

const size_t kKeywordTableSize = sizeof(kKeywordTable) - 1; // less the string's terminator

namespace {

constexpr uint8_t table_byte(size_t i) { return kKeywordTable[i]; }

// Keyword characters (and the delimiting space) lie in 0x20-0x7F; token bytes never do.
constexpr bool is_keyword_char(uint8_t b) { return b >= 0x20 && b < 0x80; }

constexpr size_t next_entry(size_t i) {
    ++i;
    while (is_keyword_char(table_byte(i)))
        ++i;
    return i;
}

struct Name {
    uint16_t offset;
    uint8_t length;
};

// detokenize's answer for every byte: the first entry with that token.
constexpr std::array<Name, 256> kNames = [] {
    std::array<Name, 256> names{};
    for (size_t i = 0; table_byte(i + 1) != 0xFF; i = next_entry(i)) {
        Name &n = names[table_byte(i)];
        if (n.length != 0) continue;
        size_t end = i + 1;
        while (is_keyword_char(table_byte(end)) && table_byte(end) != ' ')
            ++end;
        n = {static_cast<uint16_t>(i + 1), static_cast<uint8_t>(end - i - 1)};
    }
    return names;
}();

// Where a scan for a first character may begin: every entry before it has a lower first letter,
// so for that character it could neither match nor stop the scan.
constexpr std::array<uint16_t, 128> kScanStart = [] {
    std::array<uint16_t, 128> start{};
    for (size_t c = 0; c < 128; ++c) {
        size_t i = 0;
        while (table_byte(i + 1) < c)
            i = next_entry(i);
        start[c] = static_cast<uint16_t>(i);
    }
    return start;
}();

bool is_letter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= '_' && c <= 'z'); }

bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

// Matches the entry at table offset `e` (its first character already matched with case mask m).
const uint8_t *match_entry(size_t e, const uint8_t *p, uint8_t m) {
    const uint8_t *s = p + 1;
    for (size_t t = e + 2;; ++t, ++s) {
        uint8_t k = table_byte(t);
        if (!is_keyword_char(k)) return s;
        if (*s == '.') return s + 1;
        if (*s == k || (*s & m) == k) continue;
        if (k == ' ' && !continues_name(*s)) return s;
        return nullptr;
    }
}

} // namespace

KeywordMatch match_keyword(const uint8_t *p, bool lowercase) {
    const uint8_t c = p[0];
    const uint8_t folded = lowercase && c >= 'a' && c <= 'z' ? c & 0xDF : c;
    for (size_t e = kScanStart[folded & 0x7F];; e = next_entry(e)) {
        const uint8_t k = table_byte(e + 1);
        bool first_matches = c == k;
        if (!first_matches && c < k) return {0, p};
        if (!first_matches) first_matches = lowercase && (c & 0xDF) == k;
        if (!first_matches) continue;
        if (const uint8_t *next = match_entry(e, p, static_cast<uint8_t>(~(c ^ k))))
            return {table_byte(e), next};
    }
}

uint8_t flags_before_char(uint8_t flags, uint8_t c, bool lowercase) {
    if (!continues_name(c)) flags &= ~(kInIdentifier | kInHex);
    if (c >= 0x67 || c == '@' || c == '_' || c == '`' || (c >= 'G' && c <= 'Z') ||
        (!lowercase && c >= 'a' && c <= 'f'))
        flags &= ~kInHex;
    return flags;
}

uint8_t flags_after_byte(uint8_t flags, uint8_t b, bool is_token) {
    if (is_token) {
        switch (b) {
        case kTokRem:
        case kTokData: flags |= kLiteralRest; break;
        case kTokFn:
        case kTokProc: flags |= kInIdentifier; break;
        case kTokGoto:
        case kTokGosub:
        case kTokRestore:
        case kTokTrace: flags |= kExpectLineNumber; break;
        case kTokThen:
        case kTokElse: flags |= kExpectLineNumber | kStatementStart; break;
        case kTokRepeat:
        case kTokError: flags |= kStatementStart; break;
        default: break;
        }
        return flags;
    }
    if (is_letter(b)) flags |= kInIdentifier;
    if (b == '&') flags |= kInHex;
    if (b == ':') flags |= kStatementStart;
    return flags;
}

namespace {

// Encodes the line number at `p` (after GOTO and its kind) into `out`; returns the first character
// after its digits, or nullptr when no digit is there. A written 0 is encoded like any other
// number, so that it keeps its place and the numbers after it in a list are still encoded.
const uint8_t *read_line_number(const uint8_t *p, uint8_t *out) {
    uint32_t n = 0;
    const uint8_t *s = p;
    for (; is_digit(*s); ++s) {
        n = n * 10 + (*s - '0');
        if (n > 0xFFFF) raise_error(kErrNumberTooBig);
    }
    if (s == p) return nullptr;
    out[0] = kTokLineNumber;
    encode_line_number(static_cast<uint16_t>(n), out + 1);
    return s;
}

struct Written {
    uint8_t byte;
    bool is_token;
    const uint8_t *next; // the first source character not consumed
};

Written keyword_or_char(const uint8_t *p, bool lowercase) {
    if (*p >= 0x80) return {*p, true, p + 1}; // already a token
    const KeywordMatch m = match_keyword(p, lowercase);
    if (m.token != 0) return {m.token, true, m.next};
    return {*p, false, p + 1};
}

// What is written for the character at `p`. Inside names, hexadecimal constants, strings and
// literal text it is copied; at a statement's start PTR, PAGE, TIME, LOMEM and HIMEM take their
// statement forms, and a star makes the rest of the line a command's text.
Written next_written(const uint8_t *p, uint8_t &flags, bool lowercase) {
    if (flags == kStatementStart) {
        flags = *p == '*' ? kLiteralRest : 0;
        if (*p == '*') return {*p, false, p + 1};
        Written w = keyword_or_char(p, lowercase);
        if (w.byte >= kTokPtrFn && w.byte <= kTokHimemFn) w.byte += kStatementFormOffset;
        return w;
    }
    if (flags != 0) return {*p, false, p + 1};
    return keyword_or_char(p, lowercase);
}

} // namespace

size_t tokenize(const uint8_t *src, uint8_t *out, bool statement, bool lowercase) {
    // A line number grows from its digits to four bytes, so working in place could overtake the
    // source; the line is built here and copied out at the end.
    uint8_t line[kMaxTokenizedBody + 4];
    size_t n = 0;
    uint8_t flags = statement ? kStatementStart : 0;
    for (const uint8_t *p = src;;) {
        if (n >= kMaxTokenizedBody) raise_error_with_message(kErrNoRoom, "LINE space");
        const uint8_t c = *p;
        if (c == '\r') break;
        flags = flags_before_char(flags, c, lowercase);
        if (c == ' ' || c == ',') {
            line[n++] = c;
            ++p;
            continue;
        }
        if (flags & kExpectLineNumber) {
            flags &= ~kExpectLineNumber;
            if (const uint8_t *after = read_line_number(p, line + n)) {
                n += 4;
                p = after;
                flags |= kExpectLineNumber;
                continue;
            }
        }
        if (c == '"') flags ^= kInString;
        const Written w = next_written(p, flags, lowercase);
        flags = flags_after_byte(flags, w.byte, w.is_token);
        line[n++] = w.byte;
        p = w.next;
    }
    std::memmove(out, line, n);
    return n;
}

std::string_view detokenize(uint8_t token) {
    const Name n = kNames[token];
    return {reinterpret_cast<const char *>(kKeywordTable) + n.offset, n.length};
}

bool is_delimited_keyword(uint8_t token) {
    // A statement form is matched through its function form's entry, so it is delimited alike.
    if (token >= kTokPtrStmt && token <= kTokHimemStmt) token -= kStatementFormOffset;
    const Name n = kNames[token];
    return n.length != 0 && kKeywordTable[n.offset + n.length] == ' ';
}

void encode_line_number(uint16_t n, uint8_t *out) {
    const uint8_t lo = n & 0xFF, hi = n >> 8;
    out[0] = (((lo & 0xC0) >> 2) | ((hi & 0xC0) >> 4)) ^ 0x54;
    out[1] = (lo & 0x3F) | 0x40;
    out[2] = (hi & 0x3F) | 0x40;
}

uint16_t decode_line_number(const uint8_t *in) {
    const uint8_t lo = ((in[0] << 2) & 0xC0) ^ in[1];
    const uint8_t hi = ((in[0] << 4) & 0xC0) ^ in[2];
    return static_cast<uint16_t>(lo | hi << 8);
}

} // namespace zorb
