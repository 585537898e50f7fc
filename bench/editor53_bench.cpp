// Switching between the fourteen tabs of the КОРДА-53.2ЛН editor window on a configuration that
// sets every input kind and the control units (tab_switch.hpp).
#include "brief.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "family53_bindings.hpp"

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53_2ln::profile};

void editor53_tab_switch(benchmark::State& state)
{
    k53_test::korda53_2ln dev = k53_test::rich_config();
    k53_test::add_rich_settings(dev);
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 14);
}
BENCHMARK(editor53_tab_switch)->Iterations(brief::iterations(1400))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
