#pragma once
// Controllers of the shared model's modules that hold references no page offers: a command on an
// output out of use, a stage point on a command out of use, a command to a trend group past the
// count. Each names its target in a list the page fills from what is in use. None for a module
// without commands.
#include "kit/walk/hold_walk.hpp"

#include "model/commands.hpp"
#include "model/cyclogram.hpp"

#include <vector>

namespace hold_walk {

template <class Device>
std::vector<held_case<Device>> references46()
{
    using E = kit::cmd_event_type_definition;
    std::vector<held_case<Device>> out;
    if constexpr (!requires(Device & d) { d.cmds(); })
        return out;
    else {
        out.push_back({"a command on an output out of use",
                       [](Device& d) {
                           d.outs()[0].set_enabled(true);
                           d.outs()[4].set_enabled(false);
                           kit::command& c = d.cmds()[0];
                           c.set_enabled(true);
                           c.set_event_type(E::output);
                           c.set_detail_out_type(kit::cmd_detail_out_definition::outson);
                           c.set_ev_num(4);
                       },
                       {}});
        if constexpr (requires(Device & d) { d.cycle()[0u]; })
            out.push_back({"a stage point on a command out of use",
                           [](Device& d) {
                               d.cmds()[4].set_enabled(false);
                               kit::stage& s = d.cycle()[0];
                               s.set_enabled(true);
                               if (s.point_cnt() == 0)
                                   s.resize(1);
                               s[0].type = kit::event_point_type_definition::time;
                               s[0].command_num = 5;
                           },
                           {}});
        if constexpr (requires(Device & d) { d.trend_group().resize(3u); })
            out.push_back({"a command to a trend group past the count",
                           [](Device& d) {
                               d.trend_group().resize(3);
                               kit::command& c = d.cmds()[1];
                               c.set_enabled(true);
                               c.set_event_type(E::screen);
                               c.set_detail_scr_type(kit::cmd_detail_scr_definition::totrend);
                               c.set_ev_num(3);
                           },
                           {}});
        return out;
    }
}

} // namespace hold_walk
