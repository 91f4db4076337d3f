// The device-control string parser and its termios form, without a port.
#include <gtest/gtest.h>

#include "services/serial/device_string.h"
#include "services/serial/port_settings.h"

using namespace zorb;

namespace {

// An empty optional means the parser leaves that setting unset.
struct Expected {
    const char *text;
    std::optional<uint32_t> baud;
    std::optional<Parity> parity;
    std::optional<uint8_t> data;
    std::optional<StopBits> stop;
    std::optional<bool> xon, octs;
};

// A refused string fails the test without stopping it, and the default-built settings are still
// returned.
DeviceSettings parsed(const char *text) {
    DeviceSettings s;
    EXPECT_TRUE(parse_device_string(text, s)) << text;
    return s;
}

} // namespace

TEST(DeviceString, WellFormedStrings) {
    using P = Parity;
    using S = StopBits;
    const Expected cases[] = {
        {"COM1:9600,n,8,1", 9600, P::None, 8, S::One, false, false},
        {"com2:  19200,E,7,2 ", 19200, P::Even, 7, S::Two, false, false},
        {"COM3:96,o,5,1.5", 9600, P::Odd, 5, S::OneAndHalf, false, false},
        {"COM1:115200,m,6,1,x", 115200, P::Mark, 6, S::One, true, false},
        {"COM1:300, s ,8 ,1 , p", 300, P::Space, 8, S::One, false, true},
        {"COM1:1200", 1200, {}, {}, {}, false, false},
        {"COM1:2400,,7", 2400, {}, 7, {}, false, false},
        {"COM4:baud=9600 parity=N data=8 stop=1", 9600, P::None, 8, S::One, {}, {}},
        {"COM1:BAUD=115200  XON=on\tOCTS=off", 115200, {}, {}, {}, true, false},
        {"COM1:stop=1.5 data=5 to=on dtr=off rts=hs idsr=off odsr=off",
         {},
         {},
         5,
         S::OneAndHalf,
         {},
         {}},
        {"COM1:baud=19 baud=50", 50, {}, {}, {}, {}, {}},
        {"COM1:", {}, {}, {}, {}, {}, {}},
        {"COM1:   ", {}, {}, {}, {}, {}, {}},
        {"9600,n,8,1", 9600, P::None, 8, S::One, false, false},
    };
    for (const Expected &e : cases) {
        SCOPED_TRACE(e.text);
        DeviceSettings s = parsed(e.text);
        EXPECT_EQ(s.baud, e.baud);
        EXPECT_EQ(s.parity, e.parity);
        EXPECT_EQ(s.data, e.data);
        EXPECT_EQ(s.stop, e.stop);
        EXPECT_EQ(s.xon, e.xon);
        EXPECT_EQ(s.octs, e.octs);
    }
    DeviceSettings lines = parsed("COM1:dtr=hs rts=tg");
    EXPECT_EQ(lines.dtr, Line::Handshake);
    EXPECT_EQ(lines.rts, Line::Toggle);
}

TEST(DeviceString, MalformedStringsAreRefused) {
    // Among these, the two forms mixed in one string, a trailing comma, a 1.25 stop, and dtr=tg
    // (though rts=tg is accepted) are each refused.
    for (const char *text : {"COM1:garbage",         "COM1:9600,q,8,1",  "COM1:9600,n,9,1",
                             "COM1:9600,n,4,1",      "COM1:9600,n,8,3",  "COM1:9600,n,8,1,z",
                             "COM1:9600,n,8,1,x,",   "COM1:,n,8,1",      "COM1:96x00",
                             "COM1:9600;n",          "COM1:12345678901", "COM1:baud=",
                             "COM1:baud=fast",       "COM1:speed=9600",  "COM1:baud=9600 9600",
                             "COM1:baud=9600,n,8,1", "COM1:9600 baud=1", "COM1:parity=x",
                             "COM1:data=58",         "COM1:stop=1.25",   "COM1:xon=yes",
                             "COM1:dtr=tg",          "COM1:to=1",        "COM1:=on",
                             "COM1:9600,n,8,1 stop", "COM1:9600 n"}) {
        DeviceSettings s;
        EXPECT_FALSE(parse_device_string(text, s)) << text;
    }
}

// What the line gets: a raw 8-bit line at 9600 baud from a cooked 7-bit one, and the settings that
// termios cannot carry refused.
TEST(DeviceString, TermiosForm) {
    termios t{};
    // Starts from a cooked 7-bit line with parity and two stop bits at 1200 baud, so every check
    // below shows a change made by make_raw or apply_settings.
    t.c_iflag = ICRNL | IXON | ISTRIP;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ECHO | ICANON | ISIG;
    t.c_cflag = CS7 | PARENB | CSTOPB;
    cfsetspeed(&t, B1200);
    make_raw(t);
    ASSERT_TRUE(apply_settings(t, parsed("COM1:9600,n,8,1")));
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
    EXPECT_EQ(cfgetispeed(&t), speed_t(B9600));
    // Only CS8 survives: no parity, one stop bit and no RTS/CTS flow control.
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), tcflag_t(CS8));
    EXPECT_EQ(t.c_iflag & (ICRNL | IXON | IXOFF | ISTRIP), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG), 0u);
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
    EXPECT_EQ(t.c_cc[VMIN], 1);

    ASSERT_TRUE(apply_settings(t, parsed("COM1:baud=4000000 parity=m xon=on octs=on")));
    EXPECT_EQ(cfgetospeed(&t), speed_t(B4000000));
    // Mark parity sets PARENB, PARODD and CMSPAR; space parity sets PARENB and CMSPAR without
    // PARODD.
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), tcflag_t(PARENB | PARODD | CMSPAR));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    ASSERT_TRUE(apply_settings(t, parsed("COM1:parity=s rts=on")));
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), tcflag_t(PARENB | CMSPAR));
    // rts=on turns off the CRTSCTS flow control that octs=on set.
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    // Settings the string leaves out stay.
    ASSERT_TRUE(apply_settings(t, parsed("COM1:")));
    EXPECT_EQ(cfgetospeed(&t), speed_t(B4000000));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));

    for (const char *text :
         {"COM1:9601", "COM1:0", "COM1:9600,n,8,1.5", "COM1:9600,n,5,2", "COM1:stop=1.5",
          "COM1:rts=tg", "COM1:dtr=hs", "COM1:odsr=on", "COM1:idsr=on"}) {
        // Each check works on a copy, so a refused string cannot disturb t for the next one.
        termios u = t;
        // 9601 and 0 are not termios speeds; 1.5 stop bits need 5 data bits and 2 stop bits need
        // more than 5, so stop=1.5 alone fails while t keeps CS8; rts=tg, dtr=hs and both dsr
        // settings cannot be carried at all.
        EXPECT_FALSE(apply_settings(u, parsed(text))) << text;
    }
    termios five = t;
    ASSERT_TRUE(apply_settings(five, parsed("COM1:data=5 stop=1.5")));
    // With 5 data bits, CSTOPB stands for the 1.5 stop bits.
    EXPECT_EQ(five.c_cflag & (CSIZE | CSTOPB), tcflag_t(CS5 | CSTOPB));
}
