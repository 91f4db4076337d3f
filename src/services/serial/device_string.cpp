// Parsing the device-control string: the short form and the keyword form.
#include "services/serial/device_string.h"

#include <cstring>

namespace zorb {

namespace {

// ASCII only: any byte outside A-Z is returned unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
bool is_space(char c) { return c == ' ' || c == '\t'; }

// The text of one field or value: [p, end).
struct Word {
    // Points into the device string and is not NUL-terminated.
    const char *p, *end;
    // Matches ignoring the case of the word, against `w`, which must be lowercase: "Baud" matches
    // "baud".
    bool is(const char *w) const {
        size_t n = std::strlen(w);
        if (size_t(end - p) != n) return false;
        for (size_t i = 0; i < n; ++i)
            if (lower(p[i]) != w[i]) return false;
        return true;
    }
    bool empty() const { return p == end; }
};

// Two-digit abbreviations of the common rates, as the command line accepts them.
constexpr struct {
    uint32_t written, rate;
} kBaudAbbreviations[] = {{11, 110},  {15, 150},  {30, 300},  {60, 600},  {12, 1200},
                          {24, 2400}, {48, 4800}, {96, 9600}, {19, 19200}};

// The nine-digit limit keeps `n` within 32 bits, since 999999999 is below 2^32. After the table,
// "96" becomes 9600 and "19" becomes 19200; any other number is kept as written, such as "14400",
// and is left for the port to accept or refuse.
bool parse_baud(Word w, DeviceSettings &out) {
    if (w.empty() || w.end - w.p > 9) return false;
    uint32_t n = 0;
    for (const char *q = w.p; q < w.end; ++q) {
        if (*q < '0' || *q > '9') return false;
        n = n * 10 + uint32_t(*q - '0');
    }
    for (const auto &a : kBaudAbbreviations)
        if (n == a.written) n = a.rate;
    out.baud = n;
    return true;
}

// One letter in either case, so "N" and "n" both give Parity::None.
bool parse_parity(Word w, DeviceSettings &out) {
    static constexpr struct {
        const char *name;
        Parity parity;
    } kParities[] = {{"n", Parity::None},
                     {"o", Parity::Odd},
                     {"e", Parity::Even},
                     {"m", Parity::Mark},
                     {"s", Parity::Space}};
    for (const auto &p : kParities)
        if (w.is(p.name)) {
            out.parity = p.parity;
            return true;
        }
    return false;
}

// Exactly one digit from 5 to 8, stored as a number rather than a character.
bool parse_data(Word w, DeviceSettings &out) {
    if (w.end - w.p != 1 || *w.p < '5' || *w.p > '8') return false;
    out.data = uint8_t(*w.p - '0');
    return true;
}

bool parse_stop(Word w, DeviceSettings &out) {
    if (w.is("1"))
        out.stop = StopBits::One;
    else if (w.is("1.5"))
        out.stop = StopBits::OneAndHalf;
    else if (w.is("2"))
        out.stop = StopBits::Two;
    else
        return false;
    return true;
}

bool parse_switch(Word w, std::optional<bool> &out) {
    if (w.is("on"))
        out = true;
    else if (w.is("off"))
        out = false;
    else
        return false;
    return true;
}

// dtr= and rts=: off, on, hs, and (rts only) tg.
bool parse_line(Word w, std::optional<Line> &out, bool toggle) {
    if (w.is("off"))
        out = Line::Off;
    else if (w.is("on"))
        out = Line::On;
    else if (w.is("hs"))
        out = Line::Handshake;
    else if (toggle && w.is("tg"))
        out = Line::Toggle;
    else
        return false;
    return true;
}

// to= must still be on or off, but its value is discarded.
bool parse_keyword(Word key, Word value, DeviceSettings &out) {
    if (key.is("baud")) return parse_baud(value, out);
    if (key.is("parity")) return parse_parity(value, out);
    if (key.is("data")) return parse_data(value, out);
    if (key.is("stop")) return parse_stop(value, out);
    if (key.is("xon")) return parse_switch(value, out.xon);
    if (key.is("octs")) return parse_switch(value, out.octs);
    if (key.is("odsr")) return parse_switch(value, out.odsr);
    if (key.is("idsr")) return parse_switch(value, out.idsr);
    if (key.is("dtr")) return parse_line(value, out.dtr, false);
    if (key.is("rts")) return parse_line(value, out.rts, true);
    std::optional<bool> ignored;
    if (key.is("to")) return parse_switch(value, ignored);
    return false;
}

// 'key=value key=value ...', separated by spaces.
bool parse_keywords(const char *p, DeviceSettings &out) {
    // A value runs to the next space, so a comma stays inside it. For example, "baud=9600,n" fails
    // because parse_baud sees "9600,n".
    for (;;) {
        while (is_space(*p))
            ++p;
        if (*p == 0) return true;
        Word key{p, p};
        while (*key.end && *key.end != '=' && !is_space(*key.end))
            ++key.end;
        // A key with no '=' fails, so "baud 9600" is rejected.
        if (*key.end != '=') return false;
        Word value{key.end + 1, key.end + 1};
        while (*value.end && !is_space(*value.end))
            ++value.end;
        if (!parse_keyword(key, value, out)) return false;
        p = value.end;
    }
}

// 'baud[,parity[,data[,stop[,x|p]]]]'; spaces around a field are allowed, an empty field (after
// the baud rate) leaves its setting alone.
bool parse_short(const char *p, DeviceSettings &out) {
    using FieldParser = bool (*)(Word, DeviceSettings &);
    // Indexed by field number 0-3; field 4, the handshake, is handled separately.
    static constexpr FieldParser kFields[] = {parse_baud, parse_parity, parse_data, parse_stop};
    // The short form always sets the handshake: an omitted fifth field means none, unlike the
    // other fields, which stay unset.
    out.xon = false;
    out.octs = false;
    for (int field = 0;; ++field) {
        while (is_space(*p))
            ++p;
        Word w{p, p};
        while (*w.end && *w.end != ',')
            ++w.end;
        // `next` keeps the position of the comma or the NUL, while `w` loses its trailing spaces.
        const char *next = w.end;
        while (w.end > w.p && is_space(w.end[-1]))
            --w.end;
        if (field == 4) {
            if (w.is("x"))
                out.xon = true;
            else if (w.is("p")) {
                out.octs = true;
                out.rts = Line::Handshake;
            } else if (!w.empty())
                return false;
        } else if (!(field > 0 && w.empty()) && !kFields[field](w, out)) {
            return false;
        }
        if (*next == 0) return true;
        // A comma after the fifth field makes the string malformed.
        if (field == 4) return false;
        p = next + 1;
    }
}

} // namespace

// Only "com" and the ':' in fifth place are checked before the five characters are skipped. An
// empty or all-space remainder succeeds with nothing set.
bool parse_device_string(const char *s, DeviceSettings &out) {
    out = DeviceSettings{};
    if (std::strlen(s) >= 5 && lower(s[0]) == 'c' && lower(s[1]) == 'o' && lower(s[2]) == 'm' &&
        s[4] == ':')
        s += 5;
    const char *p = s;
    while (is_space(*p))
        ++p;
    if (*p == 0) return true;
    // The first word, up to a space or comma, decides the form: "baud=9600" contains '=' and is
    // parsed as keywords, while "9600,n" is parsed as the short form.
    bool keywords = false;
    for (const char *q = p; *q && !is_space(*q) && *q != ','; ++q)
        keywords |= *q == '=';
    return keywords ? parse_keywords(p, out) : parse_short(p, out);
}

} // namespace zorb
