// Switching between the eleven tabs of the КОРДА-53.ТТ editor window on the rich configuration of
// the module's tests at firmware 4.06 (family53_tabs.hpp).
#include "family53_tabs.hpp"
#include "helpers.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

namespace {

// The model's canonical profile, as the module's init binds it, for the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};

void editor53tt2_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, k53tt2_test::rich_config(::kit::family53::firmware_version::v4_6));
}
BENCHMARK(editor53tt2_tab_switch)->Iterations(1100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
