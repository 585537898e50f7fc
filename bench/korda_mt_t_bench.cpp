// A whole КОРДА-МТ.Т configuration written to and read from the simulator over a pseudo-terminal
// at 38400 baud, against the wire time of its bytes; save and load of the document of a
// configuration with every list full; switching round the thirteen tabs of its editor window on
// that configuration (tab_switch.hpp).
#include "brief.hpp"
#include "device_bench.hpp"
#include "family46_lists.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/module_profile.hpp"
#include "korda_mt_t/profile.hpp"

#include <benchmark/benchmark.h>

namespace {

// The module's profile, as its init binds it, for the whole run.
kit::module_profile_guard const bound{korda_mt_t::profile.channels};

using ::korda_mt_t::korda_mt_t;

// The rich configuration with outputs and external channels in use.
korda_mt_t config()
{
    korda_mt_t d = kmtt_test::rich_config();
    for (unsigned i = 0; i < 8; ++i) {
        d.outs()[i].set_enabled(true);
        d.exts()[i].set_enabled(true);
    }
    return d;
}

void korda_mt_t_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](korda_mt_t const& a, korda_mt_t const& b) {
        return a.outs() == b.outs() && a.regs() == b.regs() && a.inps() == b.inps();
    });
}

BENCHMARK(korda_mt_t_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

korda_mt_t full_config()
{
    korda_mt_t d = config();
    fill_family46_lists(d);
    return d;
}

void korda_mt_t_save(benchmark::State& state)
{
    device_bench::save(state, state.range(0) ? full_config() : config());
}

BENCHMARK(korda_mt_t_save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void korda_mt_t_load(benchmark::State& state)
{
    device_bench::load(state, state.range(0) ? full_config() : config());
}

BENCHMARK(korda_mt_t_load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void korda_mt_t_tab_switch(benchmark::State& state)
{
    korda_mt_t dev = full_config();
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 13);
}

BENCHMARK(korda_mt_t_tab_switch)->Iterations(brief::iterations(1300))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
