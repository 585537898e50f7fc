// The rich korda53_2tt configuration (boards, outputs on formulas and algorithms, regulators, a
// cyclogram with regulator maps, trends, groups and general settings) through the simulator over
// korbus, and its document.
#include "device_bench.hpp"
#include "helpers.hpp"
#include "family53_bindings.hpp"

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53_2tt::profile};

using k53tt_test::korda53_2tt;

korda53_2tt const& config()
{
    static korda53_2tt const d = k53tt_test::rich_config(::korda53_2tt::firmware::v2_08);
    return d;
}

void korda53_2tt_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](korda53_2tt const& a, korda53_2tt const& b) {
        return a.outs() == b.outs() && a.cycle() == b.cycle() && a.inps() == b.inps();
    });
}

BENCHMARK(korda53_2tt_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53_2tt_save(benchmark::State& state)
{
    device_bench::save(state, config());
}

BENCHMARK(korda53_2tt_save)->Unit(benchmark::kMillisecond);

void korda53_2tt_load(benchmark::State& state)
{
    device_bench::load(state, config());
}

BENCHMARK(korda53_2tt_load)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
