// Page engine: loading a page of 5,000 elements, selector queries and attribute changes.
#include "platform/dom/view.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace htmlayout;

namespace {

// 5,000 elements: 1,000 rows of a table, each a row and four cells.
std::string big_page()
{
    std::string html =
        "<html><head><style>.input-real { -minvalue: 0; behavior: edit; } tr:current { color: red; }"
        "td[arg] { -format: \"fdigits:1\"; }</style></head><body><table><tbody>";
    for (int i = 0; i < 1000; ++i) {
        std::string n = std::to_string(i);
        html += "<tr value='" + n + "'><th>" + n + "</th><td .input-real arg='" + n + "'/><td lims='" + n
                + "'>x</td><td><input type=checkbox name=c" + n + "></td></tr>";
    }
    return html + "</tbody></table></body></html>";
}

void load_page(benchmark::State& state)
{
    std::string html = big_page();
    // The page text is built once before the loop, but the view is made anew in each iteration, so
    // its construction and destruction are timed along with the load.
    for (auto _ : state) {
        view v;
        benchmark::DoNotOptimize(v.load_html(html));
    }
}
BENCHMARK(load_page)->Unit(benchmark::kMillisecond);

void selector_queries(benchmark::State& state)
{
    view v;
    v.load_html(big_page());
    element root = v.root();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // 7 and 1000 share no factor, so 1,000 steps visit every row once in scattered order:
            // 0, 7, 14, up to 994 at i = 142, then 1 at i = 143. Each selector therefore has a
            // matching cell, and building its string is part of the measured time.
            std::string sel = "td[arg='" + std::to_string((i * 7) % 1000) + "']";
            benchmark::DoNotOptimize(root.find_first(sel));
        }
    }
    // Counts queries, not passes of the outer loop, so the reported rate is queries per second.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(selector_queries)->Unit(benchmark::kMillisecond);

void attribute_changes(benchmark::State& state)
{
    view v;
    v.load_html(big_page());
    auto cells = v.root().find_all("td[lims]");
    // Each pass writes every one of the 1,000 cells ten times, cell 0 taking 0, 1000, up to 9000.
    // After the first round, which repeats the values the page was loaded with, each write stores
    // a value different from the one before.
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            cells[i % cells.size()].set_attribute("lims", std::to_wstring(i));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(attribute_changes)->Unit(benchmark::kMillisecond);

// Attribute changes that each restyle and read a custom property back, as pages do.
void attribute_changes_with_restyle(benchmark::State& state)
{
    view v;
    v.load_html(big_page());
    // These cells match the td[arg] rule of the page's stylesheet, which is where the -format read
    // below comes from.
    auto cells = v.root().find_all("td[arg]");
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            element& c = cells[i % cells.size()];
            c.set_attribute("invalid", i % 2 ? L"true" : nullptr);
            benchmark::DoNotOptimize(c.get_style_attribute("-format"));
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(attribute_changes_with_restyle)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
