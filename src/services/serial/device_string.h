// The device-control string of a serial port, as the system's command line writes it: the short
// form '9600,n,8,1[,x|p]' or the keyword form 'baud=9600 parity=N data=8 stop=1 xon=on ...',
// either after an optional "COMn:" prefix. Parsing only says what the string asks for; settings
// it does not name stay as the port has them.
#pragma once
#include <cstdint>
#include <optional>

namespace zorb {

enum class Parity : uint8_t { None, Odd, Even, Mark, Space };
enum class StopBits : uint8_t { One, OneAndHalf, Two };
// dtr= takes off, on and hs; rts= also tg.
enum class Line : uint8_t { Off, On, Handshake, Toggle };

struct DeviceSettings {
    std::optional<uint32_t> baud; // bits per second, the two-digit abbreviations expanded
    std::optional<Parity> parity;
    std::optional<uint8_t> data; // 5-8
    std::optional<StopBits> stop;
    std::optional<bool> xon;  // software flow control both ways
    std::optional<bool> octs; // output waits for CTS
    std::optional<bool> odsr; // output waits for DSR
    std::optional<bool> idsr; // input only while DSR is up
    std::optional<Line> dtr;
    std::optional<Line> rts;
    // to= (the infinite time-out switch) is accepted and has no effect: time-outs are not changed.
};

// Parses `s`; false when it is not a well-formed device-control string (an unknown keyword or
// value, a stray character, a field out of range). The short form also sets the handshake: none,
// 'x' for XON/XOFF, 'p' for hardware. Whether the port can carry the settings is for the port.
bool parse_device_string(const char *s, DeviceSettings &out);

} // namespace zorb
