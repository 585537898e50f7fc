// Switching between the eleven tabs of the КОРДА-53.ТТ editor window on the rich configuration of
// the module's tests at firmware 4.06 (family53_tabs.hpp).
#include "family53_tabs.hpp"
#include "helpers.hpp"

namespace {

void editor53tt2_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, k53tt2_test::rich_config(::kit::family53::firmware_version::v4_6));
}
BENCHMARK(editor53tt2_tab_switch)->Iterations(1100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
