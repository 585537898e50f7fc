// The rich КОРДА-53.ТТ configuration (boards, outputs on formulas and algorithms, regulators, a
// cyclogram with regulator maps, trends, groups of 8 trends and 4 bars, general settings) through
// the simulator over korbus, and its document.
#include "device_bench.hpp"
#include "helpers.hpp"
#include "family53_bindings.hpp"

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53tt2::profile};

using k53tt2_test::korda53tt2;

korda53tt2 const& config()
{
    static korda53tt2 const d = k53tt2_test::rich_config(::korda53tt2::firmware::v4_06);
    return d;
}

void korda53tt2_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](korda53tt2 const& a, korda53tt2 const& b) {
        return a.outs() == b.outs() && a.cycle() == b.cycle() && a.inps() == b.inps() && a.ifaces() == b.ifaces();
    });
}

BENCHMARK(korda53tt2_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53tt2_save(benchmark::State& state)
{
    device_bench::save(state, config());
}

BENCHMARK(korda53tt2_save)->Unit(benchmark::kMillisecond);

void korda53tt2_load(benchmark::State& state)
{
    device_bench::load(state, config());
}

BENCHMARK(korda53tt2_load)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
