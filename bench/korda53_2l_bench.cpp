// The rich КОРДА-53.2Л configuration of the module's tests at firmware 2.07 (boards with the analog
// output module, timed and formula calculated channels, outputs on formulas and algorithms, external
// channels, timers, a cyclogram, groups, links and schemes of every kind): through the simulator
// over korbus, its document, and switching between the thirteen tabs of its editor window.
#include "brief.hpp"
#include "device_bench.hpp"
#include "family53_tabs.hpp"
#include "helpers.hpp"
#include "family53_bindings.hpp"

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53_2l::profile};

using k53l_test::korda53_2l;

korda53_2l const& config()
{
    static korda53_2l const d = k53l_test::rich_config(::korda53_2l::firmware::v2_07);
    return d;
}

void korda53_2l_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](korda53_2l const& a, korda53_2l const& b) {
        return a.outs() == b.outs() && a.cycle() == b.cycle() && a.calcs() == b.calcs() && a.mschs() == b.mschs();
    });
}

BENCHMARK(korda53_2l_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53_2l_save(benchmark::State& state)
{
    device_bench::save(state, config());
}

BENCHMARK(korda53_2l_save)->Unit(benchmark::kMillisecond);

void korda53_2l_load(benchmark::State& state)
{
    device_bench::load(state, config());
}

BENCHMARK(korda53_2l_load)->Unit(benchmark::kMillisecond);

void korda53_2l_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, config(), 13);
}

BENCHMARK(korda53_2l_tab_switch)->Iterations(brief::iterations(1300))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
