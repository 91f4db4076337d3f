// Numbers to text and back: every shape of the G, E and F layouts in both real modes, the field
// rule, hexadecimal, STR$, the decimal, hexadecimal and binary readers, VAL, and round trips.
#include <gtest/gtest.h>

#include "values/numeric_fixture.h"

#include <cstring>
#include <random>
#include <string>

#include "core/arena.h"
#include "core/errors.h"
#include "values/arith.h"
#include "values/number_format.h"

using namespace zorb;
using zorb::testing::error_of;

namespace {

NumericValue num(const char *text) {
    return parse_decimal(reinterpret_cast<const uint8_t *>(text)).value;
}

std::string formatted(NumericValue v, uint32_t format) {
    char buf[kNumberTextMax];
    return std::string(buf, size_t(format_number(v, format, buf)));
}

std::string field(NumericValue v, uint32_t format) {
    char buf[kNumberFieldMax];
    return std::string(buf, size_t(format_number_field(v, format, int(format & 0xFF), buf)));
}


class NumberText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(arena_reserve(), nullptr);
        saved_ = sa().option_flags;
        saved_at_ = sa().at_percent;
        mode64(false);
    }
    void TearDown() override {
        sa().option_flags = saved_;
        sa().at_percent = saved_at_;
    }
    static void mode64(bool on) {
        sa().option_flags = on ? uint8_t(sa().option_flags | kOptionReal64)
                               : uint8_t(sa().option_flags & ~kOptionReal64);
    }
    uint8_t saved_ = 0;
    int32_t saved_at_ = 0;
};

struct Shape {
    const char *number; // read by parse_decimal, a leading "-" negated
    uint32_t format;
    const char *text;
};

NumericValue signed_num(const char *text) {
    return text[0] == '-' ? negate(num(text + 1)) : num(text);
}

// Each shape under the default format and the variants of G, E and F, in mode 40.
const Shape kShapes40[] = {
    {"1234567890", 0x90A, "1.23456789E9"},
    {"2147483648", 0x90A, "2.14748365E9"},
    {"0.00001", 0x90A, "1E-5"},
    {"0.0001", 0x90A, "0.0001"},
    {"0.000123", 0x90A, "0.000123"},
    {"0.0000123", 0x90A, "1.23E-5"},
    {"1E10", 0x90A, "1E10"},
    {"1E9", 0x90A, "1E9"},
    {"123456789", 0x90A, "123456789"},
    {"999999999.9", 0x90A, "1E9"}, // rounding carries out of the first digit
    {"123456789.4", 0x90A, "123456789"},
    {"2", 0x90A, "2"},
    {"2.5", 0x90A, "2.5"},
    {"0.5", 0x90A, "0.5"},
    {"-0.5", 0x90A, "-0.5"},
    {"0.05", 0x90A, "0.05"},
    {"100", 0x90A, "100"},
    {"0", 0x90A, "0"},
    {"-7", 0x90A, "-7"},
    {"-2147483648", 0x90A, "-2.14748365E9"},
    {"1E38", 0x90A, "1E38"},
    {"1.5E-38", 0x90A, "1.5E-38"},
    {"3.5", 10, "3.5"},        // N = 0 means 9 digits
    {"1234", 0x30A, "1.23E3"}, // G with 3 digits
    {"123", 0x30A, "123"},     //
    {"0.001234", 0x30A, "0.00123"},
    {"12.34", 0x20106, "12.3"}, // F, 1 decimal
    {"0.05", 0x20106, "0.1"},
    {"2", 0x20106, "2.0"},
    {"3.14159", 0x20306, "3.142"},
    {"2", 0x2020A, "2.00"},
    {"0", 0x2020A, "0.00"},
    {"0.001", 0x2020A, "0.00"},   // below a tenth of the last place shown
    {"0.005", 0x2020A, "0.01"},   //
    {"-0.001", 0x2020A, "-0.00"}, // the sign is written before the rounding
    {"2.5", 0x2000A, "3"},        // F with no decimals
    {"0.4", 0x2000A, "0"},
    {"9.996", 0x2020A, "10.00"},
    {"0.00012345", 0x2050A, "0.00012"},
    {"1234567.5", 0x2020A, "1234567.50"},    // M = 9
    {"12345678.5", 0x2030A, "1.23456785E7"}, // M = 11 > 10: the G choice, D kept to N + X
    {"1234", 0x1030A, "1.23E3  "},           // E, exponent padded to three
    {"0.001", 0x1030A, "1.00E-3 "},
    {"0", 0x1030A, "0.00E0  "},
    {"-5", 0x1030A, "-5.00E0  "},
    {"5", 0x1010A, "5E0  "},
    {"1E-20", 0x1030A, "1.00E-20"},
    {"1234", 0x3030A, "1.23E3  "}, // type 3 is E
    {"123456", 0x1000A, "1.23456000E5  "},
};

const Shape kShapes64[] = {
    {"0.1", 0x90A, "0.1"},
    {"3.141592653589793", 0x110A, "3.141592653589793"},
    {"3.141592653589793", 0x0A, "3.14159265"},
    {"1E308", 0x90A, "1E308"},
    {"1E308", 0x100A, "1E308"},
    {"2.2250738585072014E-308", 0x110A, "2.225073858507201E-308"},
    {"123456789012", 0x2020A, "123456789012.00"},         // M = 14: fixed in mode 64
    {"12345678901234.5", 0x2030A, "1.23456789012345E13"}, // M = 17 > 16: G
    {"1E100", 0x1030A, "1.00E100"},
    {"1E-100", 0x1030A, "1.00E-100"},
    {"9007199254740993", 0x110A, "9007199254740992"},
    {"0.3", 0x1100A, "3.000000000000000E-1 "},
};

} // namespace

TEST_F(NumberText, ShapesInMode40) {
    for (const Shape &s : kShapes40) {
        NumericValue v = signed_num(s.number);
        EXPECT_EQ(formatted(v, s.format), s.text) << s.number << " under " << std::hex << s.format;
    }
}

TEST_F(NumberText, ShapesInMode64) {
    mode64(true);
    for (const Shape &s : kShapes64) {
        NumericValue v = signed_num(s.number);
        EXPECT_EQ(formatted(v, s.format), s.text) << s.number << " under " << std::hex << s.format;
    }
}

TEST_F(NumberText, IntegersTakeTheModesRealForm) {
    // 2147483647 has 10 digits: as a Real40 it is rounded to 9 for G, as a Real64 it is exact.
    EXPECT_EQ(formatted(make_int(INT32_MAX), 0x100A), "2147483647");
    EXPECT_EQ(formatted(make_int(INT32_MAX), 0x90A), "2.14748365E9");
    mode64(true);
    EXPECT_EQ(formatted(make_int(INT32_MAX), 0x2050A), "2147483647.00000");
}

TEST_F(NumberText, FieldWidthRightJustifies) {
    EXPECT_EQ(field(make_int(1), 0x90A), "         1");
    EXPECT_EQ(field(num("12.34"), 0x20106), "  12.3");
    EXPECT_EQ(field(num("0.05"), 0x20106), "   0.1");
    EXPECT_EQ(field(num("1234567890"), 0x90A), "1.23456789E9"); // longer than the field
    EXPECT_EQ(field(make_int(5), 0x900), "5");
}

TEST_F(NumberText, LongestTextsFitTheBuffer) {
    mode64(true);
    EXPECT_EQ(formatted(num("1E-300"), 0x1FF0A).size(), 1 + 1 + 254 + 5u);       // E, 255 digits
    EXPECT_EQ(formatted(negate(num("1.5E-250")), 0x2FF0A).size(), 1 + 2 + 255u); // F, 255 places
    EXPECT_EQ(formatted(num("1E254"), 0xFF0A).size(), 255u);                     // G, fixed
    for (uint32_t f : {0x1FF0Au, 0x2FF0Au, 0xFF0Au})
        EXPECT_LE(formatted(negate(num("1.2345678901234567E-299")), f).size(),
                  size_t(kNumberTextMax));
}

TEST_F(NumberText, HexAndStr) {
    char buf[kNumberTextMax];
    EXPECT_EQ(std::string(buf, format_hex(make_int(255), buf)), "FF");
    EXPECT_EQ(std::string(buf, format_hex(make_int(-1), buf)), "FFFFFFFF");
    EXPECT_EQ(std::string(buf, format_hex(make_int(0), buf)), "0");
    EXPECT_EQ(std::string(buf, format_hex(num("4096.9"), buf)), "1000");
    EXPECT_EQ(error_of([&] { format_hex(num("3E9"), buf); }), 20);

    sa().at_percent = 0x20306; // byte 3 clear: STR$ ignores @%
    EXPECT_EQ(std::string(buf, str_number(div(make_int(1), make_int(3)), buf)), "0.333333333");
    EXPECT_EQ(std::string(buf, str_number(num("3.14159"), buf)), "3.14159");
    sa().at_percent = 0x1020106;
    EXPECT_EQ(std::string(buf, str_number(make_int(2), buf)), "2.0"); // no field width
}

TEST_F(NumberText, ParseDecimal) {
    struct Case {
        const char *text;
        NumericValue want;
        int consumed;
    } cases[] = {
        {"1.", make_int(1), 2},
        {"1E0", make_int(1), 3},
        {"1.0", {0x80, 0}, 3},
        {"1E2", {0x86, 0x48000000}, 3},
        {"1E+2", {0x86, 0x48000000}, 4},
        {"1e2", make_int(1), 1}, // "e" only under the lowercase option
        {"1E", make_int(1), 2},
        {"2147483647", make_int(INT32_MAX), 10},
        {"2147483648", {0x9F, 0}, 10},
        {".5", {0x7F, 0}, 2},
        {"0.5x", {0x7F, 0}, 3},
        {"10", make_int(10), 2},
        {"000", make_int(0), 3},
        {"0.000", make_int(0), 5},
        {"0E99", make_int(0), 4},
        {"1E-50", make_int(0), 5}, // underflow
        {"10.0E-1", {0x80, 0}, 7},
        {"12E-1", {0x80, 0x1999999A}, 5},
        {"4294967296", {0xA0, 0}, 10},
    };
    for (const Case &c : cases) {
        auto *p = reinterpret_cast<const uint8_t *>(c.text);
        ParsedNumber got = parse_decimal(p);
        EXPECT_EQ(got.value, c.want)
            << c.text << " gave " << std::hex << got.value.hi << ":" << got.value.lo;
        EXPECT_EQ(got.end - p, c.consumed) << c.text;
    }
    // Digits that would reach bit 63 are dropped and only counted.
    EXPECT_EQ(formatted(num("12345678901234567890123"), 0x90A), "1.23456789E22");
    EXPECT_EQ(formatted(num("1.00000000000000000000000001"), 0x90A), "1");
    EXPECT_EQ(error_of([] { num("1E39"); }), 20);
    EXPECT_EQ(num("1E4000000000"), kZero);       // the exponent wraps to -294967296
    EXPECT_EQ(num("1E4294967296"), make_int(1)); // ... and this one to 0
    sa().option_flags |= kOptionLowercase;
    EXPECT_EQ(num("1e2"), (NumericValue{0x86, 0x48000000}));
}

TEST_F(NumberText, ParseDecimalInMode64) {
    mode64(true);
    EXPECT_EQ(num("0.1"), make_real64(0.1));
    EXPECT_EQ(num("1E308"), make_real64(1e308));
    EXPECT_EQ(num("2.2250738585072014E-308"), make_real64(2.2250738585072014e-308));
    EXPECT_EQ(num("123456789012345678901234567890"), make_real64(1.2345678901234568e29));
    EXPECT_EQ(num("1E-400"), make_int(0));
    EXPECT_EQ(num("1E-600"), make_int(0));
    EXPECT_EQ(num("7"), make_int(7));
    EXPECT_EQ(error_of([] { num("1E309"); }), 20);
    EXPECT_EQ(error_of([] { num("1E600"); }), 20);
}

TEST_F(NumberText, HexBinaryAndVal) {
    auto hex = [](const char *t) { return parse_hex(reinterpret_cast<const uint8_t *>(t)).value; };
    auto bin = [](const char *t) {
        return parse_binary(reinterpret_cast<const uint8_t *>(t)).value;
    };
    auto val = [](const char *t) {
        return val_number(reinterpret_cast<const uint8_t *>(t), std::strlen(t));
    };
    EXPECT_EQ(hex("FFFFFFFF"), make_int(-1));
    EXPECT_EQ(hex("1FFFFFFFF"), make_int(-1)); // high digits pushed out
    EXPECT_EQ(hex("7fG"), make_int(7));        // lower case only under the option
    EXPECT_EQ(bin("101"), make_int(5));
    EXPECT_EQ(bin("1012"), make_int(5));
    EXPECT_EQ(error_of([&] { hex("G"); }), 28);
    EXPECT_EQ(error_of([&] { bin("2"); }), 28);
    sa().option_flags |= kOptionLowercase;
    EXPECT_EQ(hex("7f"), make_int(127));

    EXPECT_EQ(val("  -12.5E1xyz"), (NumericValue{0x86, 0xFA000000})); // the real -125
    EXPECT_EQ(val("abc"), make_int(0));
    EXPECT_EQ(val("&10"), make_int(0));
    EXPECT_EQ(val("+7"), make_int(7));
    EXPECT_EQ(val("-"), make_int(0));
    EXPECT_EQ(val("-2147483648"), (NumericValue{0x9F, 0x80000000u})); // the real -2^31
    EXPECT_EQ(val(" 42 "), make_int(42));
}

// STR$ of VAL of STR$ x is STR$ x. In mode 40 that holds where the powers of ten involved are
// exact (10^0 to 10^13); beyond, the Real40 scalings on the way in and out add up to a few units
// in the last bit and may move the ninth digit, which the sweep counts and prints.
TEST_F(NumberText, StrValRoundTrips) {
    char buf[kNumberTextMax];
    std::mt19937_64 rng(5);
    auto trip = [&](NumericValue x) {
        std::string first(buf, size_t(str_number(x, buf)));
        NumericValue back = val_number(reinterpret_cast<uint8_t *>(buf), first.size());
        std::string second(buf, size_t(str_number(back, buf)));
        if (first == second) return true;
        std::printf("  %s came back as %s\n", first.c_str(), second.c_str());
        return false;
    };
    for (bool wide : {false, true}) {
        mode64(wide);
        int unstable = 0, unstable_far = 0;
        for (int i = 0; i < 20000; ++i) {
            int32_t n = int32_t(rng() % 1999999999) - 999999999; // integers of up to 9 digits
            int len = str_number(make_int(n), buf);
            ASSERT_EQ(val_number(reinterpret_cast<uint8_t *>(buf), size_t(len)), make_int(n));
            if (wide) {
                unstable +=
                    !trip(make_real64(std::ldexp(double(rng() >> 11), int(rng() % 2000) - 1050)));
            } else {
                unstable +=
                    !trip(NumericValue{uint32_t(115 + rng() % 43), uint32_t(rng())}); // 1e-4 .. 1e9
                unstable_far += !trip(NumericValue{uint32_t(1 + rng() % 255), uint32_t(rng())});
            }
        }
        std::printf(
            "STR$/VAL round trips in mode %d: %d unstable near 1, %d over the whole range\n",
            wide ? 64 : 40, unstable, unstable_far);
        EXPECT_EQ(unstable, 0);
    }
}
