// A whole korda46t configuration written to and read from the simulator over a pseudo-terminal
// at 38400 baud, against the wire time of its bytes; save and load of the document of a
// configuration with every list full.
#include "device_bench.hpp"
#include "helpers.hpp"
#include "korda46t.hpp"
#include "model/mimic_geometry.hpp"
#include "common/s11n/xml.hpp"
#include "sim/server.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

namespace {

using ::korda46t::korda46t;

// Every board fitted and some channels in use, so that every record is moved.
korda46t config()
{
    korda46t d;
    ::korda46t::modif m;
    m.set_int_inps(0, 64);
    m.set_discr_inps(true);
    m.set_ext_inp(42);
    d.set_mod(m);
    for (unsigned i = 0; i < 8; ++i) {
        d.outs()[i].set_enabled(true);
        d.calcs()[i].set_enabled(true);
        d.exts()[i].set_enabled(true);
    }
    return d;
}

void korda46t_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(),
                                 [](korda46t const& a, korda46t const& b) { return a.outs() == b.outs(); });
}

BENCHMARK(korda46t_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The tests' rich configuration with every command, stage, point, trend, group and scheme in use.
korda46t full_config()
{
    using namespace ::korda46t;
    korda46t d = k46_test::rich_config();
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
        c.set_delay(0.5f * float(i % 7));
    }
    for (unsigned i = 0; i < d.cycle().size(); ++i) {
        stage& s = d.cycle()[i];
        s.set_enabled(true);
        s.set_pos(L"Стадия процесса " + std::to_wstring(i));
        s.resize(stage::MAX_POINTS);
        s.set_point_cnt(stage::MAX_POINTS);
        for (unsigned k = 0; k < stage::MAX_POINTS; ++k)
            s[k] = {event_point_type_definition::time, k + 1, 0, {0, long(k % 60), long(k)}};
    }
    for (unsigned i = 0; i < d.trends().size(); ++i) {
        d.trends()[i].set_enabled(true);
        d.trends()[i].set_chan(1);
    }
    d.trend_group().resize(trend_groups::MAX_GROUPS);
    for (unsigned g = 0; g < trend_groups::MAX_GROUPS; ++g)
        for (unsigned k = 0; k < trend_group::MAX_TRENDS; ++k)
            d.trend_group()[g][k] = g * 2 + k % 2 + 1;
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
            e.set_chan(1);
            e.bitems()[0].text1 = L"Авария " + std::to_wstring(k);
            s.push_back(e);
        }
        fit_elements(d, s);
    }
    return d;
}

void korda46t_save(benchmark::State& state)
{
    device_bench::save(state, state.range(0) ? full_config() : config());
}

BENCHMARK(korda46t_save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void korda46t_load(benchmark::State& state)
{
    device_bench::load(state, state.range(0) ? full_config() : config());
}

BENCHMARK(korda46t_load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The parts of a load: a new device, the XML text into a tree, the tree into the device.
void korda46t_load_parts(benchmark::State& state)
{
    s11n::storage root(nullptr, L"ordik");
    full_config().save(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    std::string const text = out.str();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            korda46t d;
            benchmark::DoNotOptimize(d);
        } else if (state.range(0) == 1) {
            s11n::storage doc(nullptr, L"ordik");
            std::istringstream in(text);
            s11n::xml::read(in, doc);
            benchmark::DoNotOptimize(doc);
        } else {
            korda46t d;
            d.load(root);
            benchmark::DoNotOptimize(d);
        }
    }
}

BENCHMARK(korda46t_load_parts)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The parts of a save: the device into a tree, the tree into XML text.
void korda46t_save_parts(benchmark::State& state)
{
    korda46t const d = full_config();
    s11n::storage tree(nullptr, L"ordik");
    d.save(tree);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            s11n::storage root(nullptr, L"ordik");
            d.save(root);
            benchmark::DoNotOptimize(root);
        } else {
            std::ostringstream out;
            s11n::xml::write(out, tree);
            benchmark::DoNotOptimize(out.str());
        }
    }
}

BENCHMARK(korda46t_save_parts)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
