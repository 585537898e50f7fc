// The rich configuration of the module's tests at its newest firmware (boards with the analog output
// module, formula and table channels, outputs on a formula and algorithms, external channels, trends
// and groups on outputs and analog outputs, links and schemes of every kind): through the simulator
// over korbus, its document, an imported document of the older КОРДА-53.ЛТ (korda53lt2 only), and
// switching between the ten tabs of its editor window. Built once per module: module_under_test.hpp
// of the module's test folder names the device; the benchmarks take their names from its class.
#include "brief.hpp"
#include "device_bench.hpp"
#include "family53_tabs.hpp"
#include "helpers.hpp"

#include "kit/report_checks.hpp"
#include "sim/device_fakes.hpp"
#include "family53_bindings.hpp"

#include <sstream>
#include <string>

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{lt_test::module_row};

using lt_test::device_t;

// "<module class>_<what>": the class name is plain ASCII.
std::string named(char const* what)
{
    std::string name;
    for (wchar_t const* c = lt_test::module_class; *c != 0; ++c)
        name += static_cast<char>(*c);
    return name + "_" + what;
}

device_t const& config()
{
    static device_t const d = lt_test::rich_config(lt_test::gates.newest);
    return d;
}

void write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](device_t const& a, device_t const& b) {
        return a.outs() == b.outs() && a.calcs() == b.calcs() && a.ifaces() == b.ifaces() && a.mschs() == b.mschs();
    });
}

BENCHMARK(write_and_read)->Name(named("write_and_read"))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void save(benchmark::State& state)
{
    device_bench::save(state, config());
}

BENCHMARK(save)->Name(named("save"))->Unit(benchmark::kMillisecond);

void load(benchmark::State& state)
{
    device_bench::load(state, config());
}

BENCHMARK(load)->Name(named("load"))->Unit(benchmark::kMillisecond);

#ifdef LT_DATA
void import_older(benchmark::State& state)
{
    std::string const text = report_checks::read_file(std::string(LT_DATA) + "/korda53lt_1.00.oxf");
    korda53lt2::korda53lt_importer const importer;
    for (auto _ : state) {
        std::istringstream in(text);
        sim::recording_hook hook;
        benchmark::DoNotOptimize(importer.read_config(in, hook));
    }
}

BENCHMARK(import_older)->Name(named("import"))->Unit(benchmark::kMillisecond);
#endif

void tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, config(), 10);
}

BENCHMARK(tab_switch)->Name(named("tab_switch"))->Iterations(brief::iterations(1000))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
