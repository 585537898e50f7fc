// A whole КОРДА-77 configuration through the simulator over korbus, and its document.
#include "device_bench.hpp"
#include "helpers.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace {

// The model's canonical profile, as the module's init binds it, for the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};

using k77_test::korda77;

void korda77_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, k77_test::rich_config(), [](korda77 const& a, korda77 const& b) {
        return a.mod() == b.mod() && a.gen() == b.gen() && a.inps() == b.inps() && a.outs() == b.outs()
               && a.timers() == b.timers();
    });
}

BENCHMARK(korda77_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda77_save(benchmark::State& state)
{
    device_bench::save(state, k77_test::rich_config());
}

BENCHMARK(korda77_save)->Unit(benchmark::kMillisecond);

void korda77_load(benchmark::State& state)
{
    device_bench::load(state, k77_test::rich_config());
}

BENCHMARK(korda77_load)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
