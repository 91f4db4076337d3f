// TIME$ and TIME$=: formatting, the assignment's parser, and the runtime's wall clock (the system's
// plus an offset in milliseconds).
#include "services/keyboard/time_string.h"

#include <atomic>
#include <cstring>
#include <ctime>

namespace zorb {

namespace {

// Months are entries 0-11, days of the week Sunday to Saturday entries 12-18.
constexpr char kNames[] = "JanFebMarAprMayJunJulAugSepOctNovDecSunMonTueWedThuFriSat";
// The count is twelve months plus seven days of the week.
constexpr int kNameCount = 19;

// The offset is added to the system's real-time clock on every read. Relaxed atomic loads and
// stores let threads share it without a lock; it orders nothing else.
std::atomic<int64_t> g_offset_ms{0};

// Only the last two decimal digits are written, so callers split a year into its hundreds and its
// remainder.
void two_digits(char *out, unsigned v) {
    out[0] = char('0' + v / 10 % 10);
    out[1] = char('0' + v % 10);
}

// The text being parsed; its end reads as 13, the terminator a string assigned from memory has.
struct Cursor {
    const uint8_t *p, *end;
    uint8_t peek() const { return p < end ? *p : 13; }
    bool at_end() const { return peek() == 13; }
    void skip_spaces() {
        while (peek() == ' ')
            ++p;
    }
    static bool digit(uint8_t c) { return c >= '0' && c <= '9'; }
    // Spaces, the digits, spaces; the clock's fields are 16 bits wide.
    uint16_t number() {
        skip_spaces();
        uint32_t v = 0;
        for (; digit(peek()); ++p)
            v = v * 10 + uint32_t(*p - '0');
        skip_spaces();
        // The 32-bit total is cut to 16 bits, so "70000" becomes 4464.
        return uint16_t(v);
    }
    // The next three characters against the names: the first in upper case, the others in lower
    // case. The entry's index, or -1.
    int name() const {
        uint8_t c[3];
        for (int i = 0; i < 3; ++i)
            c[i] = p + i < end ? p[i] : 13;
        auto upper = [](uint8_t x) { return x >= 'a' && x <= 'z' ? uint8_t(x - 32) : x; };
        auto lower = [](uint8_t x) { return x >= 'A' && x <= 'Z' ? uint8_t(x + 32) : x; };
        for (int k = 0; k < kNameCount; ++k) {
            const char *n = kNames + 3 * k;
            // The match ignores case: "mAR" gives entry 2.
            if (upper(c[0]) == n[0] && lower(c[1]) == n[1] && lower(c[2]) == n[2]) return k;
        }
        return -1;
    }
};

int64_t wall_clock_ms() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
    static constexpr uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `m` must be 1-12; `valid_local_time` checks the month before calling this.
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

} // namespace

void format_time_string(const LocalTime &t, char out[kTimeStringLength]) {
    // The fields are laid out as "Ddd.DD Mmm YYYY,HH:MM:SS". Weekday 0 is Sunday, entry 12, and
    // `(month + 11) % 12` maps months 1-12 to entries 0-11.
    std::memcpy(out, kNames + 3 * (12 + t.day_of_week % 7), 3);
    out[3] = '.';
    two_digits(out + 4, t.day);
    out[6] = ' ';
    std::memcpy(out + 7, kNames + 3 * ((t.month + 11) % 12), 3);
    out[10] = ' ';
    two_digits(out + 11, t.year / 100);
    two_digits(out + 13, t.year % 100);
    out[15] = ',';
    two_digits(out + 16, t.hour);
    out[18] = ':';
    two_digits(out + 19, t.minute);
    out[21] = ':';
    two_digits(out + 22, t.second);
}

void parse_time_assignment(const uint8_t *text, uint32_t len, LocalTime &t) {
    Cursor c{text, text + len};
    for (;;) {
        // Non-digits are skipped, which also passes over a day name.
        while (!c.at_end() && !Cursor::digit(c.peek()))
            ++c.p;
        if (c.at_end()) return;
        uint16_t n = c.number();
        // A number followed by ":" is the time. The hour is set at once, the minute only when a
        // second ":" follows it, and the second only when the text ends after it. So "10:30"
        // changes only the hour, while "10:30:15" sets all three and zeroes the millisecond.
        if (c.peek() == ':') {
            ++c.p;
            t.hour = n;
            uint16_t minute = c.number();
            if (c.peek() != ':') return;
            ++c.p;
            t.minute = minute;
            uint16_t second = c.number();
            if (!c.at_end()) return;
            t.second = second;
            t.millisecond = 0;
            return;
        }
        // Any other number is the day, and it is kept even when no month name follows. After a
        // month name and a year, the loop goes on to look for a time.
        t.day = n;
        int k = c.name();
        if (k < 0) return;
        c.p += 3;
        t.month = uint16_t(k + 1);
        t.year = c.number();
    }
}

bool valid_local_time(const LocalTime &t) {
    // A parse can leave any field out of range, so every field is checked here.
    if (t.year < 1601 || t.year > 30827 || t.month < 1 || t.month > 12) return false;
    if (t.day < 1 || t.day > days_in_month(t.year, t.month)) return false;
    return t.hour < 24 && t.minute < 60 && t.second < 60 && t.millisecond < 1000;
}

LocalTime local_time_now() {
    int64_t ms = wall_clock_ms() + g_offset_ms.load(std::memory_order_relaxed);
    // Division rounds down for times before the epoch: ms = -1 gives secs = -1 and a millisecond
    // of 999.
    int64_t secs = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    time_t when = time_t(secs);
    std::tm tm{};
    localtime_r(&when, &tm);
    return LocalTime{uint16_t(tm.tm_year + 1900), uint16_t(tm.tm_mon + 1),   uint16_t(tm.tm_wday),
                     uint16_t(tm.tm_mday),        uint16_t(tm.tm_hour),      uint16_t(tm.tm_min),
                     uint16_t(tm.tm_sec),         uint16_t(ms - secs * 1000)};
}

void set_local_time(const LocalTime &t) {
    // A time that fails the check leaves the clock as it was.
    if (!valid_local_time(t)) return;
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // -1 lets `mktime` decide whether daylight saving applies.
    tm.tm_isdst = -1;
    time_t when = mktime(&tm);
    int64_t target = int64_t(when) * 1000 + t.millisecond;
    // Later reads add this offset to the system clock, so the runtime's clock runs on from the
    // time that was set.
    g_offset_ms.store(target - wall_clock_ms(), std::memory_order_relaxed);
}

void assign_time_string(const uint8_t *text, uint32_t len) {
    // Fields the text does not give keep their current values.
    LocalTime t = local_time_now();
    parse_time_assignment(text, len, t);
    set_local_time(t);
}

} // namespace zorb
