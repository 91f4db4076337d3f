// Device-control strings of every shape into the parser. A string that parses is written back in
// the keyword form, which must parse to the same settings, and its termios form is built.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/serial/device_string.h"
#include "services/serial/port_settings.h"

using namespace zorb;

namespace {

std::string keyword_form(const DeviceSettings &s) {
    static const char *const kParity[] = {"n", "o", "e", "m", "s"};
    static const char *const kStop[] = {"1", "1.5", "2"};
    static const char *const kLine[] = {"off", "on", "hs", "tg"};
    std::string out = "COM1:";
    auto onoff = [&](const char *key, const std::optional<bool> &v) {
        if (v) out += std::string(" ") + key + (*v ? "=on" : "=off");
    };
    if (s.baud) out += " baud=" + std::to_string(*s.baud);
    if (s.parity) out += std::string(" parity=") + kParity[int(*s.parity)];
    if (s.data) out += " data=" + std::to_string(*s.data);
    if (s.stop) out += std::string(" stop=") + kStop[int(*s.stop)];
    onoff("xon", s.xon);
    onoff("octs", s.octs);
    onoff("odsr", s.odsr);
    onoff("idsr", s.idsr);
    if (s.dtr) out += std::string(" dtr=") + kLine[int(*s.dtr)];
    if (s.rts) out += std::string(" rts=") + kLine[int(*s.rts)];
    return out;
}

bool same(const DeviceSettings &a, const DeviceSettings &b) {
    return a.baud == b.baud && a.parity == b.parity && a.data == b.data && a.stop == b.stop &&
           a.xon == b.xon && a.octs == b.octs && a.odsr == b.odsr && a.idsr == b.idsr &&
           a.dtr == b.dtr && a.rts == b.rts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    text = text.c_str(); // the name is zero-terminated on its way here
    DeviceSettings s;
    if (!parse_device_string(text.c_str(), s)) return 0;
    if (s.data && (*s.data < 5 || *s.data > 8)) std::abort();
    // Rates come out expanded, so a written-back rate reads as itself.
    DeviceSettings again;
    std::string written = keyword_form(s);
    if (!parse_device_string(written.c_str(), again) || !same(s, again)) std::abort();
    termios t{};
    make_raw(t);
    apply_settings(t, s);
    return 0;
}
