// A whole korda46lt configuration written to and read from the simulator over a pseudo-terminal
// at 38400 baud, against the wire time of its bytes; save and load of the document with every list
// full; switching round the ten tabs of its editor window on that configuration (tab_switch.hpp).
#include "brief.hpp"
#include "device_bench.hpp"
#include "family46_lists.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/module_profile.hpp"
#include "korda46lt/profile.hpp"

#include <benchmark/benchmark.h>

namespace {

// The module's profile, as its init binds it, for the whole run.
kit::module_profile_guard const bound{korda46lt::profile.channels};

using ::korda46lt::korda46lt;

// The rich configuration with every output, scheme, trend group and scheme element in use, and
// the external channels on.
korda46lt full_config()
{
    korda46lt d = k46lt_test::rich_config();
    for (unsigned i = 0; i < d.exts().size(); ++i)
        d.exts()[i].set_enabled(true);
    fill_family46_lists(d);
    return d;
}

void korda46lt_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, full_config(),
                                 [](korda46lt const& a, korda46lt const& b) { return k46lt_test::same_config(a, b); });
}

BENCHMARK(korda46lt_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda46lt_save(benchmark::State& state)
{
    device_bench::save(state, full_config());
}

BENCHMARK(korda46lt_save)->Unit(benchmark::kMillisecond);

void korda46lt_load(benchmark::State& state)
{
    device_bench::load(state, full_config());
}

BENCHMARK(korda46lt_load)->Unit(benchmark::kMillisecond);

void korda46lt_tab_switch(benchmark::State& state)
{
    korda46lt dev = full_config();
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 10);
}

BENCHMARK(korda46lt_tab_switch)->Iterations(brief::iterations(1000))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
