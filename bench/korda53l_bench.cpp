// The fullest КОРДА-53.Л configuration: the hand-made ".k53" file of the module's tests imported,
// with every display-group kind, calculated channel and output in use; through the simulator over
// korbus, its document, and switching between the eleven tabs of its editor window.
#include "brief.hpp"
#include "device_bench.hpp"
#include "family53_tabs.hpp"

#include "korda53l.hpp"
#include "sim/device_fakes.hpp"
#include "family53_bindings.hpp"

#include <fstream>
#include <sstream>

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53l::profile};

using ::korda53l::korda53l;

korda53l fullest()
{
    std::ifstream file(std::string(ORDIK_TEST_DATA) + "/rich.k53", std::ios::binary);
    sim::recording_hook hook;
    auto const imported = korda53l().imp()->read_config(file, hook);
    korda53l d = fill_compact53(dynamic_cast<korda53l const&>(*imported));
    d.ifaces().value_screens.resize(8);
    return d;
}

korda53l const& config()
{
    static korda53l const d = fullest();
    return d;
}

void korda53l_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](korda53l const& a, korda53l const& b) {
        return a.gen() == b.gen() && a.exts() == b.exts() && a.timers() == b.timers() && a.ifaces() == b.ifaces();
    });
}

BENCHMARK(korda53l_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53l_save(benchmark::State& state)
{
    device_bench::save(state, config());
}

BENCHMARK(korda53l_save)->Unit(benchmark::kMillisecond);

void korda53l_load(benchmark::State& state)
{
    device_bench::load(state, config());
}

BENCHMARK(korda53l_load)->Unit(benchmark::kMillisecond);

void korda53l_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, config());
}

BENCHMARK(korda53l_tab_switch)->Iterations(brief::iterations(1100))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
