// The rich КОРДА-53.ЛТ configuration of the module's tests at firmware 4.04 (boards with the analog
// output module, formula and table channels, outputs on a formula and algorithms, external channels,
// trends and groups on outputs and analog outputs, links and schemes of every kind): through the
// simulator over korbus, its document, an imported document of the older КОРДА-53.ЛТ, and switching
// between the ten tabs of its editor window.
#include "device_bench.hpp"
#include "family53_tabs.hpp"
#include "helpers.hpp"

#include "kit/report_checks.hpp"
#include "sim/device_fakes.hpp"

#include <sstream>

namespace {

using lt_test::device_t;

device_t const& config()
{
    static device_t const d = lt_test::rich_config(lt_test::gates.newest);
    return d;
}

void korda53lt2_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](device_t const& a, device_t const& b) {
        return a.outs() == b.outs() && a.calcs() == b.calcs() && a.ifaces() == b.ifaces() && a.mschs() == b.mschs();
    });
}

BENCHMARK(korda53lt2_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53lt2_save(benchmark::State& state)
{
    device_bench::save(state, config());
}

BENCHMARK(korda53lt2_save)->Unit(benchmark::kMillisecond);

void korda53lt2_load(benchmark::State& state)
{
    device_bench::load(state, config());
}

BENCHMARK(korda53lt2_load)->Unit(benchmark::kMillisecond);

void korda53lt2_import(benchmark::State& state)
{
    std::string const text = report_checks::read_file(std::string(LT_DATA) + "/korda53lt_1.00.oxf");
    korda53lt2::korda53lt_importer const importer;
    for (auto _ : state) {
        std::istringstream in(text);
        sim::recording_hook hook;
        benchmark::DoNotOptimize(importer.read_config(in, hook));
    }
}

BENCHMARK(korda53lt2_import)->Unit(benchmark::kMillisecond);

void korda53lt2_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, config(), 10);
}

BENCHMARK(korda53lt2_tab_switch)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
