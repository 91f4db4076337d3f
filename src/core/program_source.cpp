// Source text to program image and back: code page conversion, line numbers, listing.
#include "core/program_source.h"

#include "core/errors.h"
#include "core/tokens.h"

namespace zorb {

namespace {

constexpr uint8_t kCR = 13;

// Unicode for Windows-1252 bytes 0x80-0x9F; 0 where the code page has no character.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// A fault on one source line; tokenize_source adds the file and line.
struct LineFault {
    std::string message;
};

int code_page_byte(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == cp) return 0x80 + i;
    return -1;
}

// Decodes one UTF-8 character at s[i], advancing i; throws on a malformed sequence.
uint32_t next_code_point(std::string_view s, size_t &i) {
    const uint8_t lead = s[i++];
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead > 0xF4 || i + extra > s.size()) throw LineFault{"invalid UTF-8"};
    uint32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const uint8_t b = s[i++];
        if ((b & 0xC0) != 0x80) throw LineFault{"invalid UTF-8"};
        cp = cp << 6 | (b & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        throw LineFault{"invalid UTF-8"};
    return cp;
}

std::string to_code_page(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = next_code_point(utf8, i);
        const int b = code_page_byte(cp);
        if (b < 0) {
            char name[16];
            snprintf(name, sizeof name, "U+%04X", cp);
            throw LineFault{std::string("character ") + name + " has no code in Windows-1252"};
        }
        out += static_cast<char>(b);
    }
    return out;
}

void append_utf8(std::string &out, uint8_t b) {
    const uint32_t cp =
        b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] ? kHighControls[b - 0x80] : b;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Appends one ProgramLine for a source line already in the code page.
void append_line(std::vector<uint8_t> &image, std::string_view text) {
    size_t i = 0;
    while (i < text.size() && is_blank(text[i]))
        ++i;
    uint32_t number = 0;
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if ((number = number * 10 + (text[i] - '0')) > 65535) break;
        if (number < 1 || number > 65535) throw LineFault{"line number must be 1-65535"};
        while (i < text.size() && is_blank(text[i]))
            ++i;
    }
    std::string body(text.substr(i));
    if (body.find('\r') != std::string::npos) throw LineFault{"CR inside a line"};
    body += static_cast<char>(kCR);
    uint8_t out[kMaxTokenizedBody];
    size_t n;
    try {
        n = tokenize(reinterpret_cast<const uint8_t *>(body.data()), out, true, false);
    } catch (const BasicError &e) {
        throw LineFault{e.message};
    }
    image.push_back(static_cast<uint8_t>(n + 4));
    image.push_back(static_cast<uint8_t>(number & 0xFF));
    image.push_back(static_cast<uint8_t>(number >> 8));
    image.insert(image.end(), out, out + n);
    image.push_back(kCR);
}

bool is_token_byte(uint8_t b) {
    return (b >= 0x80 && b != kTokLineNumber) || (b >= 0x01 && b <= 0x0C);
}

// Whether the text written for body[i] could run on from a delimited keyword written before it,
// so that the keyword's delimiting space must be written out.
bool runs_on(std::span<const uint8_t> body, size_t i) {
    if (i >= body.size()) return false;
    const uint8_t b = body[i];
    return b == ' ' || b == '.' || continues_name(b) || is_token_byte(b);
}

// Whether a token's keyword, written where the tokenizer is in state `flags`, reads back as that
// token. It does not straight after a name or a hexadecimal constant that its first letter would
// continue, nor for a statement form away from a statement's start; there the byte itself is
// written, which the tokenizer takes as a token as it stands.
bool keyword_reads_back(uint8_t token, uint8_t flags, bool statement_start) {
    const uint8_t first = static_cast<uint8_t>(detokenize(token)[0]);
    if (flags_before_char(flags, first, false) & (kInIdentifier | kInHex)) return false;
    return statement_start || token < kTokPtrStmt || token > kTokHimemStmt;
}

// The body as code-page text, reading it with the tokenizer's own state so that every byte is
// written as the text that gives it back: tokens as keywords, line numbers as digits, text as is.
std::string list_body(std::span<const uint8_t> body) {
    std::string out;
    uint8_t flags = kStatementStart;
    for (size_t i = 0; i < body.size();) {
        const uint8_t c = body[i];
        const uint8_t flags_before = flags;
        flags = flags_before_char(flags, c, false);
        if (c == ' ' || c == ',') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const bool number_expected = flags & kExpectLineNumber;
        flags &= ~kExpectLineNumber;
        if (c == kTokLineNumber && i + 3 < body.size() && (number_expected || flags == 0)) {
            out += std::to_string(decode_line_number(&body[i + 1]));
            flags |= kExpectLineNumber;
            i += 4;
            continue;
        }
        if (c == '"') flags ^= kInString;
        const bool statement_start = flags == kStatementStart;
        if (statement_start) flags = c == '*' ? kLiteralRest : 0;
        const bool token = flags == 0 && is_token_byte(c);
        flags = flags_after_byte(flags, c, token);
        ++i;
        if (!token || !keyword_reads_back(c, flags_before, statement_start)) {
            out += static_cast<char>(c);
            continue;
        }
        out += detokenize(c);
        if (is_delimited_keyword(c) && runs_on(body, i)) out += ' ';
    }
    return out;
}

} // namespace

std::vector<uint8_t> tokenize_source(std::string_view text, std::string_view file_name) {
    std::vector<uint8_t> image;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // a byte order mark
    for (size_t pos = 0, line_no = 1; pos < text.size(); ++line_no) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (line.ends_with('\r')) line.remove_suffix(1);
        pos = end + 1;
        try {
            append_line(image, to_code_page(line));
        } catch (const LineFault &f) {
            throw SourceError(std::string(file_name) + ":" + std::to_string(line_no) + ": " +
                              f.message);
        }
    }
    image.insert(image.end(), {0x00, 0xFF, 0xFF});
    return image;
}

size_t program_end(std::span<const uint8_t> image) {
    size_t pos = 0;
    while (pos < image.size() && image[pos] != 0) {
        const size_t len = image[pos];
        if (len < 4 || pos + len > image.size() || image[pos + len - 1] != kCR)
            throw SourceError("not a program: bad line at byte " + std::to_string(pos));
        pos += len;
    }
    if (pos >= image.size()) throw SourceError("not a program: no end marker");
    return pos;
}

std::string list_program(std::span<const uint8_t> image) {
    const size_t end = program_end(image);
    std::string out;
    for (size_t pos = 0; pos < end; pos += image[pos]) {
        const unsigned number = image[pos + 1] | image[pos + 2] << 8;
        std::string text = number != 0 ? std::to_string(number) : std::string();
        const std::span<const uint8_t> body = image.subspan(pos + 3, image[pos] - 4);
        if (number != 0 && !body.empty()) text += ' ';
        text += list_body(body);
        for (char c : text)
            append_utf8(out, static_cast<uint8_t>(c));
        out += '\n';
    }
    return out;
}

} // namespace zorb
