// Switching between the eleven tabs of the КОРДА-53.ТТ editor window on the rich configuration of
// the module's tests at firmware 4.06, with every interface-group kind and every calculated channel
// and output in use (tab_switch.hpp).
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"

namespace {

void editor53tt2_tab_switch(benchmark::State& state)
{
    k53tt2_test::korda53tt2 dev = k53tt2_test::rich_config(::kit::family53::firmware_version::v4_6);
    dev.ifaces().trend_screens.resize(16);
    dev.ifaces().bar_screens.resize(16);
    dev.ifaces().analog_screens.resize(8);
    for (unsigned i = 0; i < dev.calcs().size(); ++i)
        dev.calcs()[i].set_enabled(true);
    for (unsigned m = 0; m < dev.outs().size(); ++m)
        for (unsigned i = 0; i < dev.outs()[m].size(); ++i)
            dev.outs()[m][i].set_enabled(true);
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 11);
}
BENCHMARK(editor53tt2_tab_switch)->Iterations(1100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
