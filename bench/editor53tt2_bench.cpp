// Switching between the eleven tabs of the КОРДА-53.ТТ editor window on the rich configuration of
// the module's tests at firmware 4.06 (family53_tabs.hpp).
#include "brief.hpp"
#include "family53_tabs.hpp"
#include "helpers.hpp"
#include "family53_bindings.hpp"

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53tt2::profile};

void editor53tt2_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, k53tt2_test::rich_config(::korda53tt2::firmware::v4_06));
}
BENCHMARK(editor53tt2_tab_switch)->Iterations(brief::iterations(1100))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
