// The КОРДА-53.2ТТ editor window on the rich configuration of the module's tests with every
// interface-group kind full and every calculated channel and output in use: switching between its
// eleven tabs (tab_switch.hpp), and, with the window open, the document saved and loaded and the
// configuration written to and read from the simulator over korbus (device_bench.hpp).
#include "device_bench.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"

namespace {

using k53tt_test::korda53_2tt;

korda53_2tt full_config()
{
    korda53_2tt dev = k53tt_test::rich_config(::kit::family53::firmware_version::v1_8);
    dev.ifaces().trend_screens.resize(16);
    dev.ifaces().bar_screens.resize(16);
    dev.ifaces().analog_screens.resize(8);
    for (unsigned i = 0; i < dev.calcs().size(); ++i)
        dev.calcs()[i].set_enabled(true);
    for (unsigned m = 0; m < dev.outs().size(); ++m)
        for (unsigned i = 0; i < dev.outs()[m].size(); ++i)
            dev.outs()[m][i].set_enabled(true);
    return dev;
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
    korda53_2tt dev = full_config();
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 11);
}
BENCHMARK(editor53tt_tab_switch)->Iterations(1100)->Unit(benchmark::kMillisecond);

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
