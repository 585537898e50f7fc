// A whole КОРДА-42.Т configuration through the simulator over korbus, its document, and the
// switching round the seven tabs of its editor window (tab_switch.hpp).
#include "brief.hpp"
#include "device_bench.hpp"
#include "kit/trends42.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace {

// The model's canonical profile, as the module's init binds it, for the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};

using k42t_test::korda42t;

void korda42t_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, k42t_test::rich_config(2), [](korda42t const& a, korda42t const& b) {
        return a.mod() == b.mod() && a.inps() == b.inps() && a.outs()[0] == b.outs()[0] && a.calcs() == b.calcs()
               && a.gen() == b.gen() && a.regs() == b.regs()
               && test_doubles::as_held(a.trends(), b.trends()) == b.trends();
    });
}

BENCHMARK(korda42t_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda42t_save(benchmark::State& state)
{
    device_bench::save(state, k42t_test::rich_config(2));
}

BENCHMARK(korda42t_save)->Unit(benchmark::kMillisecond);

void korda42t_load(benchmark::State& state)
{
    device_bench::load(state, k42t_test::rich_config(2));
}

BENCHMARK(korda42t_load)->Unit(benchmark::kMillisecond);

void korda42t_tab_switch(benchmark::State& state)
{
    korda42t dev = k42t_test::rich_config(2);
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 7);
}

BENCHMARK(korda42t_tab_switch)->Iterations(brief::iterations(700))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
