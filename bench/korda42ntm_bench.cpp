// A whole КОРДА-42.НТМ configuration through the simulator over korbus, and its document.
#include "device_bench.hpp"
#include "kit/trends42.hpp"
#include "helpers.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace {

// The model's canonical profile, as the module's init binds it, for the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};

using k42_test::korda42ntm;

void korda42ntm_write_and_read(benchmark::State& state)
{
    // The type of the external output board lives only in the configuration.
    device_bench::write_and_read(state, k42_test::rich_config(), [](korda42ntm const& a, korda42ntm const& b) {
        return a.inps() == b.inps() && a.outs()[0] == b.outs()[0] && a.calcs() == b.calcs() && a.gen() == b.gen()
               && a.regs() == b.regs() && test_doubles::as_held(a.trends(), b.trends()) == b.trends()
               && a.cycle() == b.cycle();
    });
}

BENCHMARK(korda42ntm_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda42ntm_save(benchmark::State& state)
{
    device_bench::save(state, k42_test::rich_config());
}

BENCHMARK(korda42ntm_save)->Unit(benchmark::kMillisecond);

void korda42ntm_load(benchmark::State& state)
{
    device_bench::load(state, k42_test::rich_config());
}

BENCHMARK(korda42ntm_load)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
