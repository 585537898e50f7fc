// A whole korda_mt_lt configuration written to and read from the simulator over a pseudo-terminal
// at 38400 baud, against the wire time of its bytes; save and load of the document with every list
// full; switching round the ten tabs of its editor window on that configuration (tab_switch.hpp).
#include "brief.hpp"
#include "device_bench.hpp"
#include "family46_lists.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/module_profile.hpp"
#include "korda_mt_lt/profile.hpp"

#include <benchmark/benchmark.h>

namespace {

// The module's profile, as its init binds it, for the whole run.
kit::module_profile_guard const bound{korda_mt_lt::profile.channels};

using ::korda_mt_lt::korda_mt_lt;

// The rich configuration with every output, scheme, trend group and scheme element in use, and
// the external channels on.
korda_mt_lt full_config()
{
    korda_mt_lt d = kmtlt_test::rich_config();
    for (unsigned i = 0; i < d.exts().size(); ++i)
        d.exts()[i].set_enabled(true);
    fill_family46_lists(d);
    return d;
}

void korda_mt_lt_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(
        state, full_config(), [](korda_mt_lt const& a, korda_mt_lt const& b) { return kmtlt_test::same_config(a, b); });
}

BENCHMARK(korda_mt_lt_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda_mt_lt_save(benchmark::State& state)
{
    device_bench::save(state, full_config());
}

BENCHMARK(korda_mt_lt_save)->Unit(benchmark::kMillisecond);

void korda_mt_lt_load(benchmark::State& state)
{
    device_bench::load(state, full_config());
}

BENCHMARK(korda_mt_lt_load)->Unit(benchmark::kMillisecond);

void korda_mt_lt_tab_switch(benchmark::State& state)
{
    korda_mt_lt dev = full_config();
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 10);
}

BENCHMARK(korda_mt_lt_tab_switch)->Iterations(brief::iterations(1000))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
