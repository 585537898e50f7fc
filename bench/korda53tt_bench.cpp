// The fullest КОРДА-53.ТТ 1.00 configuration (the rich one of the tests with every input, calculated
// channel, output, loop, stage map, trend and display group in use) through the simulator over
// korbus, its document, and switching between the nine tabs of its window.
#include "brief.hpp"
#include "device_bench.hpp"
#include "family53_tabs.hpp"
#include "helpers.hpp"
#include "family53_bindings.hpp"

namespace {

// The profiles the module's init binds, for the whole run.
family53_bindings const bound{::korda53tt::profile};

using k53tt_test::korda53tt;

using namespace ::kit::family53;

korda53tt fullest()
{
    korda53tt d = fill_compact53(k53tt_test::rich_config());
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i) {
            d.inps()[m][i].set_enabled(true);
            // A module takes 16 numbers, so input 0 of module 2 becomes ВХ32.
            d.inps()[m][i].set_posit(L"ВХ" + std::to_wstring(m * 16 + i));
        }
    for (unsigned i = 0; i < d.calcs().size(); ++i)
        d.calcs()[i].set_formula(calc_formula(L"max(i2.3;p1)+k2*1,5"));
    const output_modules& outs = d.outs();
    // The pump's formula; "г" is the discrete outputs' own, the others take "к".
    out_formula on = outs[0][0].fml(0);
    // Only the copy changes type here; the output it was read from is not touched until the loop
    // reaches it.
    on.set_type(formula_type_definition::d);
    for (unsigned m = 0; m < outs.size(); ++m)
        for (unsigned i = 0; i < outs[m].size(); ++i) {
            output& o = d.outs()[m][i];
            // Ten numbers go to a module: output 4 of module 1 becomes ВЫХ14. Discrete outputs get
            // the label but keep their own formula, since the shared one now has the other type.
            o.set_posit(L"ВЫХ" + std::to_wstring(m * 10 + i));
            if (o.type().value() != out_type_definition::discrete)
                o.set_fml(on, 0);
        }
    for (unsigned k = 0; k < d.regs().size(); ++k) {
        regulator& r = d.regs()[k];
        r.set_enabled(true);
        // Regulators 0, 2, 4 and so on are cascaded and the odd ones are not, so both settings are
        // present.
        r.set_casc(k % 2 == 0);
        // No two regulators share a channel: the third one takes 83.
        r.set_chan(81 + k);
    }
    cyclogram& c = d.cycle();
    // A copy, not a reference: stage 1 is itself among the stages rewritten below, and its second
    // map is the pattern for them all.
    const cyclogram::stage::points_map map = c[1].maps()[1];
    for (unsigned n = 0; n < cyclogram::count(); ++n) {
        cyclogram::stage& s = c[n];
        s.set_enabled(true);
        // Stage labels count from zero, and the loop after them takes the maps by reference so
        // that the assignment reaches the stage itself.
        s.set_pos(L"Стадия " + std::to_wstring(n));
        for (auto& m : s.maps())
            m = map;
    }
    d.trends().set_count(trend_count_definition::c72);
    for (unsigned i = 0; i < d.trends().size(); ++i) {
        d.trends()[i].set_enabled(true);
        // Channels 80 to 103 in turn, so 72 trends use each of them three times.
        d.trends()[i].set_chan(80 + i % 24);
    }
    // Slots hold trend numbers from 1, not indexes: screen 2 gets 17 to 24, and the remainder
    // keeps later screens within 1 to 72.
    for (unsigned g = 0; g < d.ifaces().trend_screens.size(); ++g)
        for (unsigned k = 0; k < 8; ++k)
            d.ifaces().trend_screens[g][k] = 1 + (g * 8 + k) % 72;
    // Analog screens all show the same 24 channels, 81 to 104.
    for (unsigned g = 0; g < d.ifaces().analog_screens.size(); ++g)
        for (unsigned k = 0; k < 24; ++k)
            d.ifaces().analog_screens[g][k] = 81 + k;
    return d;
}

korda53tt const& config()
{
    // The costly filling happens once, on first use; later benchmarks read the same constant
    // object.
    static korda53tt const d = fullest();
    return d;
}

void korda53tt_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, config(), [](korda53tt const& a, korda53tt const& b) {
        return a.outs() == b.outs() && a.cycle() == b.cycle() && a.inps() == b.inps() && a.ifaces() == b.ifaces()
               && a.calcs() == b.calcs() && [&] {
                      // Trend labels are compared as the controller holds them.
                      for (unsigned i = 0; i < b.trends().size(); ++i)
                          if (!(a.trends()[i].held() == b.trends()[i].held()))
                              return false;
                      // Regulators are compared one by one, and the first unequal pair fails the
                      // whole check.
                      for (unsigned k = 0; k < a.regs().size(); ++k)
                          if (!(a.regs()[k] == b.regs()[k]))
                              return false;
                      return a.trends().size() == b.trends().size();
                  }();
    });
}

// A single pass, measured by the wall clock, because time spent waiting would not show in CPU
// time.
BENCHMARK(korda53tt_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53tt_save(benchmark::State& state)
{
    device_bench::save(state, config());
}

BENCHMARK(korda53tt_save)->Unit(benchmark::kMillisecond);

void korda53tt_load(benchmark::State& state)
{
    device_bench::load(state, config());
}

BENCHMARK(korda53tt_load)->Unit(benchmark::kMillisecond);

void korda53tt_tab_switch(benchmark::State& state)
{
    time_compact53_tabs(state, config(), 9);
}

// 900 is a hundred times the nine tabs given above.
BENCHMARK(korda53tt_tab_switch)->Iterations(brief::iterations(900))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
