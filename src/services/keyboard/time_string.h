// TIME$: the local date and time as 24 characters, and the assignment that sets the clock TIME$
// reads. The runtime keeps its own offset from the system's wall clock: a program sets the time it
// sees, never the machine's.
#pragma once
#include <cstdint>

namespace zorb {

// A local date and time as the clock's fields: the month 1-12, the day of the week 0 (Sunday) to
// 6. Sixteen bits each, as the assignment stores them.
struct LocalTime {
    uint16_t year, month, day_of_week, day, hour, minute, second, millisecond;
};

inline constexpr int kTimeStringLength = 24;

// "Sun.07 Dec 2003,14:05:09".
void format_time_string(const LocalTime &t, char out[kTimeStringLength]);
// The assignment's fields, read from `text` into `t`: a time hh:mm:ss (the minutes kept only when
// seconds follow, the seconds only when the text ends there), a date dd Mon yyyy, or both.
void parse_time_assignment(const uint8_t *text, uint32_t len, LocalTime &t);
// A day, month, year and time of day that a clock can be set to.
bool valid_local_time(const LocalTime &t);

// The runtime's clock.
LocalTime local_time_now();
// Sets it; a time that is not valid leaves it as it was.
void set_local_time(const LocalTime &t);
// TIME$ = text: the clock's current time with the text's fields, set when valid.
void assign_time_string(const uint8_t *text, uint32_t len);

} // namespace zorb
