// A whole ЗВМ-12/24 configuration through the simulator over korbus, its fullest document and a
// round of the tabs of its editor window (tab_switch.hpp).
#include "brief.hpp"
#include "device_bench.hpp"
#include "zvm/zvm_pages.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace zvm_test {
namespace {

// The model's canonical profile, as the module's init binds it, for the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};

// The rich master on 24 lamps and 24 inputs with all 128 external channels in use.
zvm2 fullest()
{
    zvm2 d = rich_config(net_mode_definition::master, modif_of(1, 2));
    d.net_inps().resize(net_inputs::MAX_INPUTS);
    for (unsigned i = 0; i < d.net_inps().size(); ++i) {
        d.net_inps()[i].set_enabled(true);
        d.net_inps()[i].set_dsc(i % 2);
        d.net_inps()[i].set_devnum(1 + i % 31);
        d.net_inps()[i].set_devpos(1 + i);
    }
    return d;
}

bool same_in_controller(zvm2 const& a, zvm2 const& b)
{
    if (a.raw_mod() != b.raw_mod() || !(a.gen() == b.gen()) || a.inps().size() != b.inps().size()
        || a.net_inps().size() != b.net_inps().size())
        return false;
    for (unsigned i = 0; i < a.inps().size(); ++i)
        if (!(a.inps()[i] == b.inps()[i]))
            return false;
    for (unsigned i = 0; i < a.net_inps().size(); ++i)
        if (!(a.net_inps()[i] == b.net_inps()[i]))
            return false;
    return true;
}

void zvm_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, fullest(), same_in_controller);
}

BENCHMARK(zvm_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void zvm_save(benchmark::State& state)
{
    device_bench::save(state, fullest());
}

BENCHMARK(zvm_save)->Unit(benchmark::kMillisecond);

void zvm_load(benchmark::State& state)
{
    device_bench::load(state, fullest());
}

BENCHMARK(zvm_load)->Unit(benchmark::kMillisecond);

// The disabled network tab is clicked too: the round costs what a user's clicks would.
void zvm_tab_switch(benchmark::State& state)
{
    zvm2 d = fullest();
    auto ed = d.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), zvm::zvm_tabs.size());
}

BENCHMARK(zvm_tab_switch)->Iterations(brief::iterations(500))->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zvm_test

BENCHMARK_MAIN();
