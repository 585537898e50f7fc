// The rich КОРДА-53.Л configuration of the module's tests at firmware 4.03 (boards with the analog
// output module, timed and formula calculated channels, outputs on formulas and algorithms, external
// channels, timers, a cyclogram, groups, links and schemes of every kind): through the simulator
// over korbus, its document, an imported older document, and switching between the thirteen tabs of
// its editor window.
#include "brief.hpp"
#include "device_bench.hpp"
#include "family53_tabs.hpp"
#include "helpers.hpp"

#include "kit/report_checks.hpp"
#include "sim/device_fakes.hpp"
#include "family53_bindings.hpp"

#include <sstream>

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53l2::profile};

using k53l2_test::korda53l2;

korda53l2 const& config()
{
    static korda53l2 const d = k53l2_test::rich_config({4, 0x44});
    return d;
}

void korda53l2_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](korda53l2 const& a, korda53l2 const& b) {
        return a.outs() == b.outs() && a.cycle() == b.cycle() && a.calcs() == b.calcs() && a.mschs() == b.mschs();
    });
}

BENCHMARK(korda53l2_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53l2_save(benchmark::State& state)
{
    device_bench::save(state, config());
}

BENCHMARK(korda53l2_save)->Unit(benchmark::kMillisecond);

void korda53l2_load(benchmark::State& state)
{
    device_bench::load(state, config());
}

BENCHMARK(korda53l2_load)->Unit(benchmark::kMillisecond);

void korda53l2_import(benchmark::State& state)
{
    std::string const text = report_checks::read_file(std::string(K53L2_DATA) + "/korda53l_1.05.oxf");
    k53l2_test::korda53l_importer const importer;
    for (auto _ : state) {
        std::istringstream in(text);
        sim::recording_hook hook;
        benchmark::DoNotOptimize(importer.read_config(in, hook));
    }
}

BENCHMARK(korda53l2_import)->Unit(benchmark::kMillisecond);

void korda53l2_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, config(), 13);
}

BENCHMARK(korda53l2_tab_switch)->Iterations(brief::iterations(1300))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
