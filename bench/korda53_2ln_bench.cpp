// The whole korda53_2ln configuration, every unit set (inputs, outputs, calculated and external
// channels, regulators, timers, trends, network, cyclogram, interface groups, schemes with every
// element kind and a background), through the simulator over korbus, and its document.
#include "device_bench.hpp"
#include "report_helpers.hpp"
#include "family53_bindings.hpp"

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53_2ln::profile};

using k53_test::korda53_2ln;

void korda53_2ln_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, k53_test::whole_config(), [](korda53_2ln const& a, korda53_2ln const& b) {
        return k53_test::differing_units(a, b).empty();
    });
}

BENCHMARK(korda53_2ln_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53_2ln_save(benchmark::State& state)
{
    device_bench::save(state, k53_test::whole_config());
}

BENCHMARK(korda53_2ln_save)->Unit(benchmark::kMillisecond);

void korda53_2ln_load(benchmark::State& state)
{
    device_bench::load(state, k53_test::whole_config());
}

BENCHMARK(korda53_2ln_load)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
