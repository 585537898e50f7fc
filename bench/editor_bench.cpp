// Switching between the thirteen tabs of the КОРДА-46.Т editor window on a configuration with
// every list full (tab_switch.hpp).
#include "brief.hpp"
#include "helpers.hpp"
#include "korda46t.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/module_profile.hpp"
#include "korda46t/profile.hpp"

namespace {

// The module's profile, as its init binds it, for the whole run.
kit::module_profile_guard const bound{korda46t::profile.channels};

using ::korda46t::korda46t;

void editor_tab_switch(benchmark::State& state)
{
    korda46t dev = k46_test::rich_config();
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 13);
}
BENCHMARK(editor_tab_switch)->Iterations(brief::iterations(1300))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
