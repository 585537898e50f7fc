// The rich КОРДА-53.ТТ 1.00 configuration (boards with the "1а" and "9б" places, outputs on formulas
// and algorithms, a cascade, a cyclogram with regulator maps, trends, groups, the own port) through
// the simulator over korbus, its document, and switching between the nine tabs of its window.
#include "device_bench.hpp"
#include "family53_tabs.hpp"
#include "helpers.hpp"

namespace {

using k53tt_test::korda53tt;

korda53tt const& config()
{
    static korda53tt const d = k53tt_test::rich_config();
    return d;
}

void korda53tt_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](korda53tt const& a, korda53tt const& b) {
        return a.outs() == b.outs() && a.cycle() == b.cycle() && a.inps() == b.inps() && a.ifaces() == b.ifaces();
    });
}

BENCHMARK(korda53tt_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53tt_save(benchmark::State& state)
{
    device_bench::save(state, config());
}

BENCHMARK(korda53tt_save)->Unit(benchmark::kMillisecond);

void korda53tt_load(benchmark::State& state)
{
    device_bench::load(state, config());
}

BENCHMARK(korda53tt_load)->Unit(benchmark::kMillisecond);

void korda53tt_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, config(), 9);
}

BENCHMARK(korda53tt_tab_switch)->Iterations(900)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
