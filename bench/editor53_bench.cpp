// Switching between the fourteen tabs of the КОРДА-53.2ЛН editor window on a configuration that
// sets every input kind and the control units (tab_switch.hpp).
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace {

// The model's canonical profile, as the module's init binds it, for the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};

void editor53_tab_switch(benchmark::State& state)
{
    k53_test::korda53_2ln dev = k53_test::rich_config();
    k53_test::add_rich_settings(dev);
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 14);
}
BENCHMARK(editor53_tab_switch)->Iterations(1400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
