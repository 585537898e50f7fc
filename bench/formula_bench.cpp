// The formula languages: judging a calculated-channel formula, reading algorithm and formula texts.
#include "korda46t/profile.hpp"
#include <benchmark/benchmark.h>

#include "model/calc_formula.hpp"
#include "model/out_algo.hpp"
#include "model/out_formula.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

using namespace kit;

namespace {

// The model's canonical profile, as a module without its own binds it, for the whole run.
module_profile_guard const bound{canonical_channels};

} // namespace

static void calc_formula_status_full(benchmark::State& state)
{
    // Sixteen nine-digit numbers joined by fifteen pluses, 159 characters in all.
    std::wstring text;
    for (int i = 0; i < 16; ++i)
        text += (i ? L"+" : L"") + std::wstring(L"123456789");
    // Built outside the loop, so only the status call and its two fresh output variables are
    // timed.
    const calc_formula f(text);
    for (auto _ : state) {
        unsigned memory = 0;
        std::wstring message;
        benchmark::DoNotOptimize(f.status(::korda46t::v1_5, memory, message));
    }
}
BENCHMARK(calc_formula_status_full);

static void parse_out_algo_40_blocks(benchmark::State& state)
{
    // Forty numbered blocks, the same count as is passed to the parser; the first reads "Алг
    // 1(Вход I1 [LL HH] или не Выход W1 ); ".
    std::wstring text;
    for (int k = 1; k <= 40; ++k)
        text += L"Алг " + std::to_wstring(k) + L"(Вход I1 [LL HH] или не Выход W" + std::to_wstring(k) + L" ); ";
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_out_algo(text, 40));
}
BENCHMARK(parse_out_algo_40_blocks);

static void parse_out_formula_64_outputs(benchmark::State& state)
{
    std::wstring text = L"(";
    // The separator goes before every term but the first, giving "(не Выход W1 или не Выход W2"
    // and so on up to W64 and the closing bracket.
    for (int k = 1; k <= 64; ++k)
        text += (k > 1 ? L" или " : L"") + std::wstring(L"не Выход W") + std::to_wstring(k);
    text += L")";
    // The text is complete by now, so the loop measures parsing alone.
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_out_formula(text, 1));
}
BENCHMARK(parse_out_formula_64_outputs);

BENCHMARK_MAIN();
