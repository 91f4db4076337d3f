// Raw mode and the device-control string's settings in termios.
#include "services/serial/port_settings.h"

#include <sys/ioctl.h>

namespace zorb {

namespace {

// Every rate termios offers (B0 would hang the line up, so it is not one).
constexpr struct {
    uint32_t rate;
    speed_t speed;
} kRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

// Only an exact match in the table counts, so 14400 fails. The input and output speeds are both
// set to the same value.
bool set_rate(termios &t, uint32_t rate) {
    for (const auto &r : kRates)
        if (r.rate == rate) return cfsetispeed(&t, r.speed) == 0 && cfsetospeed(&t, r.speed) == 0;
    return false;
}

// Indexed by the Parity enum's order: None, Odd, Even, Mark, Space. The old parity bits are
// cleared first, so a change from mark to even leaves no CMSPAR behind.
void set_parity(termios &t, Parity p) {
    static constexpr tcflag_t kBits[] = {0, PARENB | PARODD, PARENB, PARENB | CMSPAR | PARODD,
                                         PARENB | CMSPAR};
    t.c_cflag = (t.c_cflag & ~(PARENB | PARODD | CMSPAR)) | kBits[int(p)];
}

// A UART sends 1.5 stop bits for the two-stop setting when a character has 5 data bits.
bool set_stop(termios &t, StopBits stop) {
    // The check reads the data size already in `t`, so the data bits must be applied before the
    // stop bits.
    bool five = (t.c_cflag & CSIZE) == CS5;
    if (stop == StopBits::OneAndHalf ? !five : stop == StopBits::Two && five) return false;
    if (stop == StopBits::One)
        t.c_cflag &= ~CSTOPB;
    else
        t.c_cflag |= CSTOPB;
    return true;
}

void set_flag(tcflag_t &flags, tcflag_t bits, bool on) {
    if (on)
        flags |= bits;
    else
        flags &= ~bits;
}

// The bits that make up the line settings, which the driver may refuse silently.
constexpr tcflag_t kLineBits = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;

// Compares only the speeds, kLineBits and XON/XOFF; other flags are not compared.
bool same_line(const termios &want, const termios &got) {
    return cfgetispeed(&want) == cfgetispeed(&got) && cfgetospeed(&want) == cfgetospeed(&got) &&
           (want.c_cflag & kLineBits) == (got.c_cflag & kLineBits) &&
           (want.c_iflag & (IXON | IXOFF)) == (got.c_iflag & (IXON | IXOFF));
}

// An unnamed line and hs are left alone, because hs is carried by CRTSCTS. On raises the line and
// off drops it.
bool set_modem_line(int fd, int bit, const std::optional<Line> &line) {
    if (!line || *line == Line::Handshake) return true;
    return ioctl(fd, *line == Line::On ? TIOCMBIS : TIOCMBIC, &bit) == 0;
}

} // namespace

void make_raw(termios &t) {
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IXANY);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag |= CREAD | CLOCAL;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
}

bool apply_settings(termios &t, const DeviceSettings &s) {
    if (s.baud && !set_rate(t, *s.baud)) return false;
    if (s.parity) set_parity(t, *s.parity);
    // This comes before set_stop, whose 1.5- and 2-stop rules depend on the data size.
    if (s.data) {
        static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
        t.c_cflag = (t.c_cflag & ~CSIZE) | kSizes[*s.data - 5];
    }
    if (s.stop && !set_stop(t, *s.stop)) return false;
    if (s.xon) set_flag(t.c_iflag, IXON | IXOFF, *s.xon);
    // CRTSCTS changes only when octs or rts is named. For example, rts=off alone turns the
    // hardware handshake off.
    if (s.octs || s.rts) {
        bool hardware = s.octs.value_or(false) || s.rts == Line::Handshake;
        set_flag(t.c_cflag, CRTSCTS, hardware);
    }
    // Linux has no DSR handshake, no DSR-gated input and no RTS toggling.
    return s.rts != Line::Toggle && s.dtr != Line::Handshake && !s.odsr.value_or(false) &&
           !s.idsr.value_or(false);
}

bool configure_port(int fd, const char *name) {
    DeviceSettings s;
    termios t;
    // The string is parsed before the port is read, so a malformed name never reaches tcsetattr.
    if (!parse_device_string(name, s) || tcgetattr(fd, &t) != 0) return false;
    make_raw(t);
    // When apply_settings refuses a setting, tcsetattr is not called and the port is left as it
    // was.
    if (!apply_settings(t, s) || tcsetattr(fd, TCSANOW, &t) != 0) return false;
    termios got;
    // tcsetattr can report success when only some changes were made, so the line is read back and
    // compared.
    if (tcgetattr(fd, &got) != 0 || !same_line(t, got)) return false;
    // The modem lines are set only after the line settings have been confirmed.
    return set_modem_line(fd, TIOCM_DTR, s.dtr) && set_modem_line(fd, TIOCM_RTS, s.rts);
}

} // namespace zorb
