// A whole korda46vt configuration written to and read from the simulator over a pseudo-terminal
// at 38400 baud, against the wire time of its bytes; save and load of the document of a
// configuration with every list full; switching round the twelve tabs of its editor window on that
// configuration (tab_switch.hpp).
#include "device_bench.hpp"
#include "helpers.hpp"
#include "model/mimic_geometry.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"

#include <benchmark/benchmark.h>

namespace {

using ::korda46vt::korda46vt;

// Every board fitted, the discrete external module and some channels in use.
korda46vt config()
{
    korda46vt d = k46vt_test::rich_config();
    for (unsigned i = 0; i < 8; ++i) {
        d.outs()[i].set_enabled(true);
        d.exts()[i].set_enabled(true);
    }
    return d;
}

void korda46vt_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(),
                                 [](korda46vt const& a, korda46vt const& b) { return a.outs() == b.outs(); });
}

BENCHMARK(korda46vt_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Every output, command, stage point, trend, group and scheme element in use.
korda46vt full_config()
{
    using namespace ::korda46vt;
    korda46vt d = config();
    for (unsigned i = 0; i < d.outs().size(); ++i) {
        d.outs()[i].set_enabled(true);
        d.outs()[i].set_posit(L"Выход насоса " + std::to_wstring(i));
    }
    for (unsigned i = 0; i < d.cmds().size(); ++i) {
        command& c = d.cmds()[i];
        c.set_enabled(true);
        c.set_pos(L"Команда пуска " + std::to_wstring(i));
        c.set_event_type(cmd_event_type_definition::output);
        c.set_ev_num(i % 64);
    }
    for (unsigned i = 0; i < d.cycle().size(); ++i) {
        stage& s = d.cycle()[i];
        s.set_enabled(true);
        s.resize(stage::MAX_POINTS);
        s.set_point_cnt(stage::MAX_POINTS);
        for (unsigned k = 0; k < stage::MAX_POINTS; ++k)
            s[k] = {event_point_type_definition::time, k + 1, 0, {0, long(k % 60), long(k)}};
    }
    d.trend_group().resize(trend_groups::MAX_GROUPS);
    d.mschs().resize(msch_list::MAX_MSCH_SMALL);
    for (unsigned m = 0; m < msch_list::MAX_MSCH_SMALL; ++m) {
        msch& s = d.mschs()[m];
        s.set_pos(L"Схема " + std::to_wstring(m));
        s.set_back(std::vector<std::uint8_t>(20000, std::uint8_t(m)));
        s.resize(0);
        for (unsigned k = 0; k < msch::MAX_ELEMENTS_SMALL; ++k) {
            msch_element e;
            e.set_type(k % 2 ? msch_element_definition::banner : msch_element_definition::value);
            e.set_left(int(k % 5) * 50);
            e.set_top(int(k / 5) * 40);
            e.bitems()[0].text1 = L"Авария " + std::to_wstring(k);
            s.push_back(e);
        }
        fit_elements(d, s);
    }
    return d;
}

void korda46vt_save(benchmark::State& state)
{
    device_bench::save(state, state.range(0) ? full_config() : config());
}

BENCHMARK(korda46vt_save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void korda46vt_load(benchmark::State& state)
{
    device_bench::load(state, state.range(0) ? full_config() : config());
}

BENCHMARK(korda46vt_load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void korda46vt_tab_switch(benchmark::State& state)
{
    korda46vt dev = full_config();
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), 12);
}

BENCHMARK(korda46vt_tab_switch)->Iterations(1200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
