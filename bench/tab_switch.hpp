#pragma once
// Switching round the tabs of an editor window, engine side: from the click on a tab header until
// the page left is committed, the page shown refreshed and the changes flushed. Reports the 50th
// and 99th percentiles.

#include "platform/dom/view.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

inline void time_tab_switches(benchmark::State& state, htmlayout::view& view, std::size_t tabs)
{
    const std::vector<htmlayout::element> headers = view.root().find_all(".tabs > .strip > [panel]");
    if (headers.size() != tabs) {
        state.SkipWithError(("the editor shows no " + std::to_string(tabs) + " tabs").c_str());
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
