// A whole korda46vt configuration written to and read from the simulator over a pseudo-terminal
// at 38400 baud, against the wire time of its bytes; save and load of the document of a
// configuration with every list full; switching round the twelve tabs of its editor window on that
// configuration (tab_switch.hpp).
#include "brief.hpp"
#include "device_bench.hpp"
#include "family46_lists.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/module_profile.hpp"
#include "korda46vt/profile.hpp"

#include <benchmark/benchmark.h>

namespace {

// The module's profile, as its init binds it, for the whole run.
kit::module_profile_guard const bound{korda46vt::profile.channels};

using ::korda46vt::korda46vt;

// Every board fitted, the discrete external module and some channels in use.
korda46vt config()
{
    korda46vt d = k46vt_test::rich_config();
    for (unsigned i = 0; i < 8; ++i) {
        d.outs()[i].set_enabled(true);
        d.exts()[i].set_enabled(true);
    }
    return d;
}

void korda46vt_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(),
                                 [](korda46vt const& a, korda46vt const& b) { return a.outs() == b.outs(); });
}

BENCHMARK(korda46vt_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Every output, command, stage point, trend, group and scheme element in use.
korda46vt full_config()
{
    korda46vt d = config();
    fill_family46_lists(d);
    return d;
}

void korda46vt_save(benchmark::State& state)
{
    device_bench::save(state, state.range(0) ? full_config() : config());
}

BENCHMARK(korda46vt_save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void korda46vt_load(benchmark::State& state)
{
    device_bench::load(state, state.range(0) ? full_config() : config());
}

BENCHMARK(korda46vt_load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void korda46vt_tab_switch(benchmark::State& state)
{
    korda46vt dev = full_config();
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 12);
}

BENCHMARK(korda46vt_tab_switch)->Iterations(brief::iterations(1200))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
