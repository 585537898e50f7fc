// The fullest КОРДА-53.ЛТ 1.00 configuration (the rich one of the tests with every input, calculated
// channel, output, external channel, trend and display group in use) through the simulator over
// korbus, its document, and switching between the eight tabs of its window.
#include "brief.hpp"
#include "device_bench.hpp"
#include "family53_tabs.hpp"
#include "helpers.hpp"
#include "family53_bindings.hpp"

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53lt::profile};

using k53lt_test::korda53lt;

using namespace ::kit::family53;

korda53lt fullest()
{
    korda53lt d = fill_compact53(k53lt_test::rich_config());
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i) {
            d.inps()[m][i].set_enabled(true);
            // Numbers run on across the modules in steps of 16, from zero: input 2 of module 1
            // becomes ВХ18. They stay distinct while a module has at most 16 inputs.
            d.inps()[m][i].set_posit(L"ВХ" + std::to_wstring(m * 16 + i));
        }
    for (unsigned i = 0; i < d.calcs().size(); ++i) {
        d.calcs()[i].set_enabled(true);
        d.calcs()[i].set_formula(calc_formula(L"max(i2.3;p1)+b2*1,5"));
    }
    // Copied by value before the loop, which may also overwrite output 0 of module 0, the source
    // of this formula.
    out_formula const on = d.outs()[0][0].fml(0);
    for (unsigned m = 0; m < d.outs().size(); ++m)
        for (unsigned i = 0; i < d.outs()[m].size(); ++i) {
            output& o = d.outs()[m][i];
            o.set_enabled(true);
            // Five numbers go to a module, so output 3 of module 2 becomes ВЫХ13. An output with
            // an algorithm in slot 0 keeps it, so the formulas do not wipe out the algorithms.
            o.set_posit(L"ВЫХ" + std::to_wstring(m * 5 + i));
            if (!o.is_algo(0))
                o.set_fml(on, 0);
        }
    for (unsigned i = 0; i < d.exts().size(); ++i) {
        // Device numbers cycle through 1 to 7 while positions keep growing, so no pair repeats:
        // channel 7 is back on device 1, but at position 7.
        d.exts()[i].set_devnum(1 + i % 7);
        d.exts()[i].set_devpos(i);
    }
    // Set ahead of the loop, which takes its bound from size().
    d.trends().set_count(trend_count_definition::c72);
    for (unsigned i = 0; i < d.trends().size(); ++i) {
        d.trends()[i].set_enabled(true);
        // Wraps after 24 channels, 116 to 139: trends 0, 24 and 48 share channel 116.
        d.trends()[i].set_chan(116 + i % 24);
    }
    // Trend numbers start at 1 and wrap after 72: screen 1 holds 9 to 16, and screen 8 ends on 72.
    for (unsigned g = 0; g < d.ifaces().trend_screens.size(); ++g)
        for (unsigned k = 0; k < 8; ++k)
            d.ifaces().trend_screens[g][k] = 1 + (g * 8 + k) % 72;
    for (unsigned g = 0; g < d.ifaces().bar_screens.size(); ++g)
        for (unsigned k = 0; k < 16; ++k)
            d.ifaces().bar_screens[g][k] = 117 + k;
    for (unsigned g = 0; g < d.ifaces().analog_screens.size(); ++g)
        for (unsigned k = 0; k < 24; ++k)
            d.ifaces().analog_screens[g][k] = 141 + k;
    return d;
}

korda53lt const& config()
{
    // Built on the first call, made from a running benchmark when the profiles are already bound,
    // then shared by the later ones.
    static korda53lt const d = fullest();
    return d;
}

void korda53lt_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](korda53lt const& a, korda53lt const& b) {
        // The chain stops at the first unit that differs; a difference in a unit not named here
        // goes unnoticed.
        return a.outs() == b.outs() && a.inps() == b.inps() && a.ifaces() == b.ifaces() && a.calcs() == b.calcs()
               && a.exts() == b.exts() && [&] {
                      // Trend labels are compared as the controller holds them.
                      for (unsigned i = 0; i < b.trends().size(); ++i)
                          if (!(a.trends()[i].held() == b.trends()[i].held()))
                              return false;
                      return a.trends().size() == b.trends().size();
                  }();
    });
}

BENCHMARK(korda53lt_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53lt_save(benchmark::State& state)
{
    device_bench::save(state, config());
}

BENCHMARK(korda53lt_save)->Unit(benchmark::kMillisecond);

void korda53lt_load(benchmark::State& state)
{
    device_bench::load(state, config());
}

BENCHMARK(korda53lt_load)->Unit(benchmark::kMillisecond);

void korda53lt_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, config(), 8);
}

// 800 is a hundred times the eight tabs passed above; the two numbers change together.
BENCHMARK(korda53lt_tab_switch)->Iterations(brief::iterations(800))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
