// Switching between the eleven tabs of the КОРДА-53.2ТТ editor window on the rich configuration of
// the module's tests (family53_tabs.hpp).
#include "family53_tabs.hpp"
#include "helpers.hpp"

namespace {

void editor53tt_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, k53tt_test::rich_config(::kit::family53::firmware_version::v1_8));
}
BENCHMARK(editor53tt_tab_switch)->Iterations(1100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
