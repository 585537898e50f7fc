// Start-up of the program: every module of the build folder loaded and registered, the start
// document's edition decided and the main window's resources read, then the teardown.
#include "app/application.hpp"
#include "app/editions.hpp"
#include "app/ui_resources.hpp"

#include "device.hpp"

#include <benchmark/benchmark.h>

static void startup(benchmark::State& state)
{
    for (auto _ : state) {
        application app{std::filesystem::path(ORDIK_BIN_DIR)};
        benchmark::DoNotOptimize(edition_start_variant());
        benchmark::DoNotOptimize(load_menu(128));
        benchmark::DoNotOptimize(load_accelerators(128));
        benchmark::DoNotOptimize(load_toolbar(128));
        state.counters["modules"] = static_cast<double>(device::factory::modules().size());
    }
}
BENCHMARK(startup)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
