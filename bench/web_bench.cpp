// The program's side of the browser link: a key in an engine-owned field and a batch of
// 1,000 changes, from the page's message to the JSON that goes back. The browser's side of the
// round trip is measured by web_roundtrip.mjs.

#include "platform/dom/view.hpp"
#include "platform/web/engine_window.hpp"

#include <benchmark/benchmark.h>
#include <boost/asio/io_context.hpp>

#include <string>

namespace hl = htmlayout;
namespace web = platform::web;

namespace {

std::string page(int cells)
{
    std::string h =
        R"(<html><head><style>#digits { -filter: 0~9; }</style></head><body><input id="digits"><div id="cells">)";
    for (int i = 0; i < cells; ++i)
        h += "<span>0</span>";
    return h + "</div></body></html>";
}

struct setup {
    boost::asio::io_context io;
    web::client_link link{io};
    hl::view view;
    std::unique_ptr<web::engine_window> window;

    explicit setup(int cells)
    {
        view.load_html(page(cells));
        web::window_desc d;
        d.id = 1;
        window = std::make_unique<web::engine_window>(link, view, d);
    }
};

void key_in_engine_field(benchmark::State& state)
{
    setup s(10);
    auto field = s.view.root().find_first("#digits");
    web::input_event e;
    e.kind = web::input_kind::key;
    e.window = 1;
    e.node = field.node_id();
    int i = 0;
    for (auto _ : state) {
        bool erase = ++i % 2 == 0;
        e.key = erase ? "Backspace" : "5";
        e.key_code = erase ? 8 : 53;
        e.text = erase ? "5" : "";
        e.selection_start = e.selection_end = erase ? 1 : 0;
        s.window->input(e);
        s.link.flush();
    }
}
BENCHMARK(key_in_engine_field);

void batch_of_1000_changes(benchmark::State& state)
{
    setup s(1000);
    auto cells = s.view.root().find_all("#cells > span");
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i].set_text(std::to_wstring(round * 10000 + static_cast<int>(i)));
        s.view.pump();
        s.link.flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(cells.size()));
}
BENCHMARK(batch_of_1000_changes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
