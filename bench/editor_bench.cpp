// Switching between the thirteen tabs of the КОРДА-46.Т editor window on a configuration with
// every list full, engine side: from the click on a tab header until the page left is committed,
// the page shown refreshed and the changes flushed. Reports the 50th and 99th percentiles.
#include "helpers.hpp"
#include "korda46t.hpp"
#include "platform/win/window.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using ::korda46t::korda46t;

void editor_tab_switch(benchmark::State& state)
{
    korda46t dev = k46_test::rich_config();
    auto ed = dev.make_editor(nullptr);
    htmlayout::view& view = *static_cast<platform::win::window*>(ed->hwnd())->document();
    const std::vector<htmlayout::element> headers = view.root().find_all(".tabs > .strip > [panel]");
    if (headers.size() != 13) {
        state.SkipWithError("the editor shows no thirteen tabs");
        return;
    }
    std::vector<double> times;
    std::size_t next = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        view.click(headers[next]);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        next = (next + 1) % headers.size();
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[std::min(times.size() - 1, std::size_t(q * double(times.size())))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
}
BENCHMARK(editor_tab_switch)->Iterations(1300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
