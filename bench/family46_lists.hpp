/*
 * Fills a device in place through its own accessors, so it serves any device type that offers the
 * same lists. Outputs, commands and stages are walked at the size the device already has, while
 * trend groups and schemes are first resized to their maximum. Settings not touched here keep the
 * caller's values.
 */
#pragma once
// A КОРДА-46 family configuration with every list full: every output, command, stage point,
// trend group and scheme element in use.

#include "model/commands.hpp"
#include "model/cyclogram.hpp"
#include "model/mimic.hpp"
#include "model/mimic_geometry.hpp"
#include "model/trend_groups.hpp"

#include <cstdint>
#include <string>
#include <vector>

template <class Device>
void fill_family46_lists(Device& d)
{
    using namespace ::kit;
    for (unsigned i = 0; i < d.outs().size(); ++i) {
        d.outs()[i].set_enabled(true);
        d.outs()[i].set_posit(L"Выход насоса " + std::to_wstring(i));
    }
    for (unsigned i = 0; i < d.cmds().size(); ++i) {
        command& c = d.cmds()[i];
        c.set_enabled(true);
        c.set_pos(L"Команда пуска " + std::to_wstring(i));
        c.set_event_type(cmd_event_type_definition::output);
        // Keeps the number within 0 to 63; command 64 starts again at 0.
        c.set_ev_num(i % 64);
    }
    for (unsigned i = 0; i < d.cycle().size(); ++i) {
        stage& s = d.cycle()[i];
        s.set_enabled(true);
        // The points must exist before the loop below assigns them by index.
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
        // Drops elements the scheme already had, so the appends below end at exactly
        // MAX_ELEMENTS_SMALL.
        s.resize(0);
        for (unsigned k = 0; k < msch::MAX_ELEMENTS_SMALL; ++k) {
            msch_element e;
            e.set_type(k % 2 ? msch_element_definition::banner : msch_element_definition::value);
            // Lays the elements out five to a row, 50 apart across and 40 down: element 7 gets
            // left 100 and top 40.
            e.set_left(int(k % 5) * 50);
            e.set_top(int(k / 5) * 40);
            e.bitems()[0].text1 = L"Авария " + std::to_wstring(k);
            s.push_back(e);
        }
        fit_elements(d, s);
    }
}
