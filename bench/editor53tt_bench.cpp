// The КОРДА-53.2ТТ editor window on the rich configuration of the module's tests with every
// interface-group kind full and every calculated channel and output in use: switching between its
// eleven tabs (family53_tabs.hpp), and, with the window open, the document saved and loaded and the
// configuration written to and read from the simulator over korbus (device_bench.hpp).
#include "brief.hpp"
#include "device_bench.hpp"
#include "family53_tabs.hpp"
#include "helpers.hpp"
#include "family53_bindings.hpp"

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53_2tt::profile};

using k53tt_test::korda53_2tt;

korda53_2tt full_config()
{
    return fill_compact53(k53tt_test::rich_config(::korda53_2tt::firmware::v1_08));
}

// The configuration after its editor window has shown every tab once.
struct open_document {
    korda53_2tt dev = full_config();
    std::unique_ptr<editor> ed = dev.make_editor(nullptr);

    open_document()
    {
        htmlayout::view& view = *static_cast<platform::win::window*>(ed->hwnd())->document();
        for (const htmlayout::element& header : view.root().find_all(".tabs > .strip > [panel]"))
            view.click(header);
    }
};

void editor53tt_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, k53tt_test::rich_config(::korda53_2tt::firmware::v1_08));
}
BENCHMARK(editor53tt_tab_switch)->Iterations(brief::iterations(1100))->Unit(benchmark::kMillisecond);

void editor53tt_save(benchmark::State& state)
{
    const open_document doc;
    device_bench::save(state, doc.dev);
}
BENCHMARK(editor53tt_save)->Unit(benchmark::kMillisecond);

void editor53tt_load(benchmark::State& state)
{
    const open_document doc;
    device_bench::load(state, doc.dev);
}
BENCHMARK(editor53tt_load)->Unit(benchmark::kMillisecond);

void editor53tt_write_and_read(benchmark::State& state)
{
    const open_document doc;
    device_bench::write_and_read(state, doc.dev, [](korda53_2tt const& a, korda53_2tt const& b) {
        return a.outs() == b.outs() && a.cycle() == b.cycle() && a.inps() == b.inps() && a.calcs() == b.calcs();
    });
}
BENCHMARK(editor53tt_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
