// Whole КОРДА-42.ВТМ and КОРДА-42.ВТ configurations through the simulator over korbus, their
// documents, and the switching round the nine tabs of their editor window (tab_switch.hpp). The
// КОРДА-42.ВТ is the fuller of the two in a panel: two external input modules and an output module.
#include "brief.hpp"
#include "device_bench.hpp"
#include "kit/trends42.hpp"
#include "platform/win/window.hpp"
#include "rich_config.hpp"
#include "tab_switch.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace {

// The model's canonical profile, as the module's init binds it, for the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};

using k42vt_test::korda42vt;
using k42vt_test::korda42vtm;
using kit::family42::mount_definition;

template <class Device>
bool same(Device const& a, Device const& b)
{
    return a.mod() == b.mod() && a.gen() == b.gen() && a.inps() == b.inps() && a.outs() == b.outs()
           && a.calcs() == b.calcs() && a.timers() == b.timers()
           && test_doubles::as_held(a.trends(), b.trends()) == b.trends() && a.cycle() == b.cycle()
           && a.ifaces() == b.ifaces();
}

template <class Device>
Device fullest()
{
    return k42vt_test::rich_config<Device>(mount_definition::board);
}

template <class Device>
void write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, fullest<Device>(), same<Device>);
}

BENCHMARK(write_and_read<korda42vtm>)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(write_and_read<korda42vt>)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

template <class Device>
void save(benchmark::State& state)
{
    device_bench::save(state, fullest<Device>());
}

BENCHMARK(save<korda42vtm>)->Unit(benchmark::kMillisecond);
BENCHMARK(save<korda42vt>)->Unit(benchmark::kMillisecond);

template <class Device>
void load(benchmark::State& state)
{
    device_bench::load(state, fullest<Device>());
}

BENCHMARK(load<korda42vtm>)->Unit(benchmark::kMillisecond);
BENCHMARK(load<korda42vt>)->Unit(benchmark::kMillisecond);

template <class Device>
void tab_switch(benchmark::State& state)
{
    Device dev = fullest<Device>();
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 9);
}

BENCHMARK(tab_switch<korda42vtm>)->Iterations(brief::iterations(900))->Unit(benchmark::kMillisecond);
BENCHMARK(tab_switch<korda42vt>)->Iterations(brief::iterations(900))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
