// Expression evaluation and variable lookup against a running interpreter state.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench_program.h"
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

void run(const char *statement) {
    g_p = place(statement, true, g_sp - 2048);
    while (*g_p != 13) {
        skip_spaces();
        if (g_statement_table[*g_p++]() == Flow::NextLine) break;
    }
}

void evaluate_text(benchmark::State &state, const char *setup, const char *expression) {
    fresh_state();
    run(setup);
    const uint8_t *text = place(expression, false, g_sp - 1024);
    for (auto _ : state) {
        g_p = text;
        benchmark::DoNotOptimize(evaluate());
    }
}

void BM_IntegerExpression(benchmark::State &state) {
    evaluate_text(state, "A%=3:B%=4:C%=5", "A%*B%+C%-(A% DIV 2)");
}
void BM_RealExpression(benchmark::State &state) {
    evaluate_text(state, "x=1.5:y=2.25", "x*y+x/y-1");
}
void BM_StringExpression(benchmark::State &state) {
    evaluate_text(state, "a$=\"hello\"", "LEFT$(a$,3)+MID$(a$,2)");
}
void BM_ArrayElement(benchmark::State &state) {
    evaluate_text(state, "DIM a%(100):I%=50:a%(50)=7", "a%(I%)+a%(I%+1)");
}
// A name found after `state.range(0)` other records of its chain.
void BM_VariableLookup(benchmark::State &state) {
    fresh_state();
    for (int i = 0; i < state.range(0); ++i) {
        char assignment[32];
        std::snprintf(assignment, sizeof assignment, "v%d=1", i);
        run(assignment);
    }
    run("vlast=2");
    const uint8_t *text = place("vlast", false, g_sp - 1024);
    for (auto _ : state) benchmark::DoNotOptimize(find_variable(text));
}

// USR of a routine of ten instructions (nine ADD EAX,EBX and RET) that is not rewritten between
// calls. The first call also starts the machine-code engine: it is timed on its own, first.
constexpr const char *kTenInstructions =
    "DIM c% 20:!c%=&D801D801:c%!4=&D801D801:c%!8=&D801D801:c%!12=&D801D801:c%!16=&C3D801:Z%=c%";
void BM_UsrFirstCall(benchmark::State &state) { evaluate_text(state, kTenInstructions, "USR(Z%)"); }
void BM_UsrTenInstructions(benchmark::State &state) { evaluate_text(state, kTenInstructions, "USR(Z%)"); }

BENCHMARK(BM_UsrFirstCall)->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UsrTenInstructions)->Iterations(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntegerExpression);
BENCHMARK(BM_RealExpression);
BENCHMARK(BM_StringExpression);
BENCHMARK(BM_ArrayElement);
BENCHMARK(BM_VariableLookup)->Arg(0)->Arg(10)->Arg(100);

} // namespace
