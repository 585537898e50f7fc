// The rich КОРДА-53.2Л configuration of the module's tests at firmware 2.07 (boards with the analog
// output module, timed and formula calculated channels, outputs on formulas and algorithms, external
// channels, timers, a cyclogram, groups, links and schemes of every kind): through the simulator
// over korbus, its document, and switching between the thirteen tabs of its editor window.
#include "device_bench.hpp"
#include "family53_tabs.hpp"
#include "helpers.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace {

// The model's canonical profile, as the module's init binds it, for the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};

using k53l_test::korda53_2l;

korda53_2l const& config()
{
    static korda53_2l const d = k53l_test::rich_config(kit::family53::firmware_version::v2_7);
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

BENCHMARK(korda53_2l_tab_switch)->Iterations(1300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
