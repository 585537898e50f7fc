// A whole КОРДА-77.ЛМ configuration through the simulator over korbus, its fullest document and a
// round of the eleven tabs of its editor window (tab_switch.hpp).
#include "brief.hpp"
#include "device_bench.hpp"
#include "korda77lm/pages.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"

#include "model/mimic_geometry.hpp"
#include "model/module_profile.hpp"
#include "korda77lm/profile.hpp"

namespace k77lm_test {
namespace {

// The module's profile and acknowledgement rows, as its init binds them, for the whole run.
kit::module_profile_guard const bound{::korda77lm::channels};
// Both guards are constructed before main starts a benchmark and are destroyed in reverse order at
// exit.
kit::family77::kvit_tables_guard const kvits_bound{::korda77lm::kvits()};

// The rich configuration with every command, every stage's 50 points and eight full schemes.
korda77lm fullest()
{
    korda77lm d = rich_config();
    for (unsigned i = 0; i < d.cmds().size(); ++i) {
        command& c = d.cmds()[i];
        c.set_enabled(true);
        c.set_pos(L"Команда " + std::to_wstring(i + 1));
        c.set_event_type(cmd_event_type_definition::lamp);
        // Event numbers stay within 0 to 24; command 25 starts again at 0.
        c.set_ev_num(i % 25);
        c.set_lamp_prior(cmd_lamp_prior_definition::value_type(i % 3));
        // Numbers start at 1 and each command names its follower: index 0 gives 2, index 198 gives
        // 200, and index 199 wraps to 1, closing a ring when there are 200 commands. The largest
        // value, 200, fits the byte.
        c.set_next_cmd(std::uint8_t((i + 1) % 200 + 1));
    }
    for (unsigned i = 0; i < d.cycle().size(); ++i) {
        stage& s = d.cycle()[i];
        s.set_enabled(true);
        s.set_pos(L"Стадия " + std::to_wstring(i + 1));
        s.set_duration({1, 0, 0});
        // The points must exist before the loop below indexes them.
        s.resize(stage::MAX_POINTS);
        for (unsigned k = 0; k < stage::MAX_POINTS; ++k) {
            s[k].type = event_point_type_definition::value_type(k % 3);
            // Command and output numbers are both filled whatever the point's type. Outputs run
            // from 122 to 169, so point 48 is back at 122, and the times rise with k, which keeps
            // the points in ascending order.
            s[k].command_num = k + 1;
            s[k].out_num = 122 + k % 48;
            s[k].time = {0, long(k), 0};
        }
    }
    msch_element_definition::value_type const kinds[] = {msch_element_definition::value, msch_element_definition::icon,
                                                         msch_element_definition::banner, msch_element_definition::bar,
                                                         msch_element_definition::button};
    msch_list& ms = d.mschs();
    ms.resize(msch_list::MAX_MSCH_SMALL);
    for (unsigned i = 0; i < ms.size(); ++i) {
        ms[i].set_pos(L"Схема " + std::to_wstring(i + 1));
        // Drops the elements the scheme already had, so that the loop ends with exactly
        // MAX_ELEMENTS_SMALL.
        ms[i].resize(0);
        for (unsigned k = 0; k < msch::MAX_ELEMENTS_SMALL; ++k) {
            msch::element e;
            e.set_type(kinds[k % 5]);
            e.set_chan(98 + k % 24);
            // Five columns 54 apart and rows 45 apart. The kind also follows k % 5, so a column
            // holds one kind: element 7 is a banner at left 108, top 45.
            e.set_left(int(k % 5) * 54);
            e.set_top(int(k / 5) * 45);
            e.set_text(L"Элемент");
            ms[i].push_back(e);
        }
        // Called once the scheme is complete, since an element added later would not pass through
        // it.
        fit_elements(d, ms[i]);
    }
    return d;
}

void korda77lm_write_and_read(benchmark::State& state)
{
    // Uses the plain rich configuration, while saving, loading and tab switching use the fullest
    // one.
    device_bench::write_and_read(state, rich_config(), [](korda77lm const& a, korda77lm const& b) {
        return a.mod() == b.mod() && a.gen() == b.gen() && a.lmps() == b.lmps() && a.exts() == b.exts()
               && a.cmds() == b.cmds() && a.cycle() == b.cycle() && b.mschs() == a.mschs();
    });
}

BENCHMARK(korda77lm_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda77lm_save(benchmark::State& state)
{
    // The argument is built before the call, so filling the configuration stays outside the timed
    // loop.
    device_bench::save(state, fullest());
}

BENCHMARK(korda77lm_save)->Unit(benchmark::kMillisecond);

void korda77lm_load(benchmark::State& state)
{
    device_bench::load(state, fullest());
}

BENCHMARK(korda77lm_load)->Unit(benchmark::kMillisecond);

void korda77lm_tab_switch(benchmark::State& state)
{
    korda77lm d = fullest();
    auto ed = d.make_editor(nullptr);
    // The editor must outlive this call, which works on its window's document. The cast is
    // unchecked and relies on the handle being the platform layer's window object.
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(),
                      ::korda77lm::pages.tabs.size());
}

// 550 is fifty rounds of eleven tabs. It is written by hand, while the tab count above follows the
// page table.
BENCHMARK(korda77lm_tab_switch)->Iterations(brief::iterations(550))->Unit(benchmark::kMillisecond);

} // namespace
} // namespace k77lm_test

BENCHMARK_MAIN();
