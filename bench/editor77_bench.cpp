// Switching between the five tabs of the КОРДА-77 editor window on a wide-case configuration that
// sets inputs on every board, outputs and timers (tab_switch.hpp).
#include "brief.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace {

// The model's canonical profile, as the module's init binds it, for the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};

void editor77_tab_switch(benchmark::State& state)
{
    k77_test::korda77 dev = k77_test::rich_config();
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 5);
}
BENCHMARK(editor77_tab_switch)->Iterations(brief::iterations(500))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
