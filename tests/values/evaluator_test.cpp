// The evaluator, assignment and variables against a fresh interpreter state: values and errors of
// tokenized expressions, the heap records assignments leave, and damaged state read back safely.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/arena.h"
#include "core/executor.h"
#include "core/interpreter.h"
#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/eval.h"
#include "values/system_variables.h"
#include "values/variables.h"

using namespace zorb;

namespace {

class Evaluator : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(arena_reserve(), nullptr);
        build_system_variables();
        init_interpreter_state();
        uint8_t *page = host(kInitialPage);
        page[0] = 0;
        ASSERT_TRUE(check_program());
        reset_stack();
    }

    // Tokenizes `text` (expression or statement form) into a scratch line below the stack.
    const uint8_t *place(const std::string &text, bool statement) {
        uint8_t *line = host(g_sp - 1024);
        std::memcpy(line, text.data(), text.size());
        line[text.size()] = 13;
        size_t n = tokenize(line, line, statement, false);
        line[n] = 13;
        forget_lookups(); // new text where earlier text was looked up
        return line;
    }
    Value eval(const std::string &text) {
        g_p = place(text, false);
        return evaluate();
    }
    void run(const std::string &statement) {
        g_p = place(statement, true);
        for (;;) {
            skip_spaces();
            if (*g_p == 13) return;
            Flow f = g_statement_table[*g_p++]();
            if (f == Flow::NextLine) return;
        }
    }
    int error_of(const std::string &text, bool statement = false) {
        try {
            if (statement) run(text);
            else eval(text);
        } catch (const BasicError &e) {
            return e.number;
        }
        return -1;
    }
    int32_t integer(const std::string &text) {
        Value v = eval(text);
        EXPECT_FALSE(v.is_string) << text;
        EXPECT_EQ(v.num().hi, 0u) << text << " is not an integer";
        return int32_t(v.num().lo);
    }
    std::string string_of(const std::string &text) {
        Value v = eval(text);
        EXPECT_TRUE(v.is_string) << text;
        return std::string(reinterpret_cast<const char *>(host(v.str().addr)), v.str().len);
    }
};

TEST_F(Evaluator, OperatorsPrioritiesAndForms) {
    struct Case {
        const char *text;
        int32_t value;
    } cases[] = {
        {"2^3^2", 64},      {"-2^2", 4},         {"7 DIV -2", -3},    {"-7 MOD 2", -1},
        {"1 << 33", 2},     {"-8 >> 1", -4},     {"-8 >>> 28", 15},   {"3 => 2", -1},
        {"2 =< 3", -1},     {"1 >< 1", 0},       {"1+2*3", 7},        {"(1+2)*3", 9},
        {"NOT 0", -1},      {"NOT A% = 0", 0},   {"6 DIV 3", 2},      {"&FF", 255},
        {"%101", 5},        {"&FFFFFFFF", -1},   {"1 OR 2 AND 3", 3}, {"5 EOR 1", 4},
        {"\"ABC\" < \"ABD\"", -1}, {"\"AB\" < \"ABC\"", -1}, {"\"B\" > \"AB\"", -1},
        {"\"b\" = \"b\"", -1},     {"EVAL(\"2*3\")", 6},      {"EVAL(\"1+2 X\")", 3},
        {"LEN(\"abc\"+\"de\")", 5}, {"ASC(\"\")", -1},        {"INSTR(\"HELLO\",\"L\",4)", 4},
    };
    for (const Case &c : cases) EXPECT_EQ(integer(c.text), c.value) << c.text;
}

// One comparison or shift per operand of AND, OR and EOR: a second one ends the expression,
// as does an operator a string cannot take.
TEST_F(Evaluator, WhereAnExpressionEnds) {
    struct Case {
        const char *text;
        int32_t value;
        const char *rest;
    } cases[] = {
        {"1 < 2 < 3", -1, "< 3"},        {"0 AND 1 < 2 < 3", 0, "< 3"}, {"1 < 2 AND 3 = 3", -1, ""},
        {"2 + 1 = 3 OR 1 = 2", -1, ""}, {"1 << 2 << 1", 4, "<< 1"},    {"1 - 2 - 3 * 2 ^ 2", -13, ""},
        {"3 = 3 EOR 2 > 1 = 0", 0, "= 0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(integer(c.text), c.value) << c.text;
        const uint8_t *cr = g_p;
        while (*cr != 13) ++cr;
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(g_p), size_t(cr - g_p)), c.rest) << c.text;
    }
    EXPECT_EQ(string_of("\"A\" + \"B\" * 2"), "AB");
    EXPECT_EQ(*g_p, '*');
}

TEST_F(Evaluator, RealsAppearOnlyWhereIntegersCannotHoldTheResult) {
    Value big = eval("2147483647 + 1");
    EXPECT_NE(big.num().hi, 0u);
    Value third = eval("6 / 3");
    EXPECT_EQ(third.num().hi, 0x81u); // the Real40 2.0: 1 x 2^1
    EXPECT_EQ(third.num().lo, 0u);
    EXPECT_EQ(eval("0.5 - 0.5").num().hi, 0u); // zero is always the integer 0
}

TEST_F(Evaluator, StringsAndLiterals) {
    EXPECT_EQ(string_of("\"say \"\"hi\"\"\""), "say \"hi\"");
    EXPECT_EQ(string_of("LEFT$(\"ABCDE\",2)+MID$(\"ABCDE\",2,3)+RIGHT$(\"ABCDE\",2)"), "ABBCDDE");
    EXPECT_EQ(string_of("STRING$(3,\"AB\")"), "ABABAB");
    EXPECT_EQ(string_of("EVAL(\"\"\"X\"\"\")"), "X");
    EXPECT_EQ(string_of("CHR$ 321"), "A");
}

TEST_F(Evaluator, ErrorsOfMalformedExpressions) {
    struct Case {
        const char *text;
        int error;
    } cases[] = {
        {"1 == 1", kErrSyntax},        {"\"A\" + 1", kErrTypeMismatch}, {"(1", kErrMissingClose},
        {"&", kErrBadHex},             {"\"abc", kErrMissingQuote},     {"nosuch", kErrNoSuchVariable},
        {"1/0", kErrDivisionByZero},   {"SIN", kErrSyntax},             {"\"a\" << 1", kErrSyntax},
        {"STRING$(128,\"AB\")", kErrStringTooLong}, {"LEFT$(\"a\" 1)", kErrMissingComma},
        {"2147483648 DIV 1", kErrNumberTooBig},
    };
    for (const Case &c : cases) EXPECT_EQ(error_of(c.text), c.error) << c.text;
}

TEST_F(Evaluator, AssignmentForms) {
    run("A=1:A+=A*2");
    EXPECT_EQ(to_integer(eval("A").num()), 3);
    run("B%=7:B%DIV=2:B%MOD=2");
    EXPECT_EQ(integer("B%"), 1);
    run("S$=\"ab\":S$+=\"cd\"");
    EXPECT_EQ(string_of("S$"), "abcd");
    EXPECT_EQ(error_of("S$-=\"x\"", true), kErrMistake);
    EXPECT_EQ(error_of("X", true), kErrMistake);
    EXPECT_EQ(error_of("@new%=1", true), kErrMistake);
    run("A%=&1234");
    EXPECT_EQ(integer("?4"), 0x34); // A% is the word at 4
    EXPECT_EQ(error_of("?&FFFF=1", true), kErrAddressOutOfRange);
    // Static integer targets take their own path: the same results as any integer variable.
    run("C%=-2.7:c%=-2.7:C%*=3:c%*=3");
    EXPECT_EQ(integer("C%"), integer("c%"));
    run("DIM Q% 8:R%=Q%:Q%?1=7:Q%!4=-1");
    EXPECT_EQ(integer("Q%-R%"), 0);
    EXPECT_EQ(integer("?(Q%+1)"), 7);
    EXPECT_EQ(integer("Q%!4"), -1);
    EXPECT_EQ(error_of("E%=1E10", true), kErrNumberTooBig);
    EXPECT_EQ(error_of("E%=\"x\"", true), kErrTypeMismatch);
    EXPECT_EQ(error_of("E% 1", true), kErrMistake);
}

// The records on the heap are what programs reading memory by indirection rely on.
TEST_F(Evaluator, HeapRecordsAreLaidOutAsLinksNamesAndSlots) {
    uint32_t start = sa().heap_top;
    run("ab%=5:ac$=\"hi\":ad=1");
    const uint8_t *h = host(start);
    std::vector<uint8_t> want = {
        0, 0, 0, 0, 'b', '%', 0, 5, 0, 0, 0,                 // ab%: link patched below, slot 5
        0, 0, 0, 0, 'c', '$', 0, 0, 0, 0, 0, 2, 9,           // ac$: descriptor, length 2, cap 9
        'h', 'i', 0, 0, 0, 0, 0, 0, 0,                       // the string block (capacity 9)
        0, 0, 0, 0, 'd', 0, 0, 0, 0, 0, 0,                   // ad: integer 1 in the 5-byte slot
    };
    uint32_t rec_ab = start, rec_ac = start + 11, block = start + 24, rec_ad = start + 33;
    std::memcpy(&want[0], &rec_ac, 4);
    std::memcpy(&want[11], &rec_ad, 4);
    std::memcpy(&want[18], &block, 4);
    want[39] = 1;
    ASSERT_EQ(sa().heap_top, start + uint32_t(want.size()));
    EXPECT_EQ(std::vector<uint8_t>(h, h + want.size()), want);
    EXPECT_EQ(sa().variable_chains['a' - 'a' + 28], rec_ab);
}

TEST_F(Evaluator, StringCapacityGrowsInPlaceOnlyAtTheHeapTop) {
    run("a$=\"1234567890\"");
    const uint8_t *d = host(find_variable(place("a$", false)).ref.addr);
    EXPECT_EQ(d[5], 17);
    uint32_t first = load_u32(d);
    run("a$=\"12345678901234567\"");
    EXPECT_EQ(load_u32(d), first); // reused
    run("b%=1:a$=\"123456789012345678\"");
    EXPECT_NE(load_u32(d), first); // not last on the heap: a new block of 25
    EXPECT_EQ(d[5], 25);
}

TEST_F(Evaluator, ArraysDimAndWholeArrayForms) {
    run("DIM A(2,3):A(1,2)=5");
    EXPECT_EQ(integer("DIM(A())"), 2);
    EXPECT_EQ(integer("DIM(A(),2)"), 3);
    EXPECT_EQ(to_integer(eval("A(1,2)").num()), 5);
    EXPECT_EQ(error_of("A(3,0)"), kErrBadSubscript);
    EXPECT_EQ(error_of("A(-1,0)"), kErrBadSubscript);
    EXPECT_EQ(error_of("DIM(A(),3)"), kErrBadSubscript);
    run("DIM C%(4):C%()=7:C%()=1,2");
    EXPECT_EQ(integer("SUM(C%())"), 1 + 2 + 7 * 3);
    // A static integer variable alone as the subscript, in range and out of it either way.
    run("I%=1:J%=5:K%=-1");
    EXPECT_EQ(integer("C%(I%)"), 2);
    EXPECT_EQ(error_of("C%(J%)"), kErrBadSubscript);
    EXPECT_EQ(error_of("C%(K%)"), kErrBadSubscript);
    EXPECT_EQ(error_of("C%(I%"), kErrMissingClose);
    EXPECT_EQ(error_of("DIM H%(100000000)", true), kErrDimSpace);
    EXPECT_EQ(error_of("DIM Q(-1)", true), kErrBadDim);
    run("DIM B% 9");
    EXPECT_GE(uint32_t(integer("B%")), 65536u);
}

TEST_F(Evaluator, DamagedStateGivesErrorsNotCrashes) {
    run("ab=1");
    // A chain link pointing outside the arena.
    sa().variable_chains['a' - 'a' + 28] = 0xFFFFFFF0u;
    EXPECT_EQ(error_of("ab"), kErrAddressOutOfRange);
    // A string descriptor pointing nowhere.
    run("bb$=\"x\"");
    uint32_t slot = find_variable(place("bb$", false)).ref.addr;
    store_u32(host(slot), 0x7FFFFFF0u);
    EXPECT_EQ(error_of("bb$"), kErrAddressOutOfRange);
    // No room left between the heap and the stack.
    sa().heap_top = g_sp - 1000;
    EXPECT_EQ(error_of("1+(2*(3))"), kErrNoRoom);
}

} // namespace
