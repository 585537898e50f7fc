// A whole КОРДА-77.НФ configuration through the simulator over korbus, its fullest document and a
// round of the tabs of its editor window (tab_switch.hpp).
#include "brief.hpp"
#include "device_bench.hpp"
#include "korda77nf/nf_pages.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace nf_test {
namespace {

// The model's canonical profile, as the module's init binds it, for the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};

// The rich configuration on three boards: 36 inputs, every output in use.
korda77nf fullest()
{
    korda77nf d = rich_config(modif_of(version::v1_9, 2, 1, true));
    for (unsigned i = 0; i < d.outs().size(); ++i)
        d.outs()[i].set_enabled(true);
    return d;
}

bool same_in_controller(korda77nf const& a, korda77nf const& b)
{
    if (a.raw_mod() != b.raw_mod() || !(a.gen() == b.gen()) || a.inps().size() != b.inps().size())
        return false;
    for (unsigned i = 0; i < a.inps().size(); ++i)
        if (!(a.inps()[i] == b.inps()[i]))
            return false;
    for (unsigned i = 0; i < a.outs().size(); ++i)
        if (!(a.outs()[i] == b.outs()[i]))
            return false;
    return true;
}

void korda77nf_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, fullest(), same_in_controller);
}

BENCHMARK(korda77nf_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda77nf_save(benchmark::State& state)
{
    device_bench::save(state, fullest());
}

BENCHMARK(korda77nf_save)->Unit(benchmark::kMillisecond);

void korda77nf_load(benchmark::State& state)
{
    device_bench::load(state, fullest());
}

BENCHMARK(korda77nf_load)->Unit(benchmark::kMillisecond);

void korda77nf_tab_switch(benchmark::State& state)
{
    korda77nf d = fullest();
    auto ed = d.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), ::korda77nf::nf_tabs.size());
}

BENCHMARK(korda77nf_tab_switch)->Iterations(brief::iterations(500))->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nf_test

BENCHMARK_MAIN();
