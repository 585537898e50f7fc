#pragma once
// The report sections of the vt layout's units the older types lack: the timers
// and the interface groups, their channels in the type's numbering. Header only: the older
// modules do not link the family77 kit.

#include "common/exporter.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/iface_groups.hpp"
#include "family42/modif.hpp"
#include "family77/timer_report.hpp"
#include "report/control_sections.hpp"
#include "report/report.hpp"

#include <ostream>

namespace kit::family42 {

template <class Device>
void export_timers(std::ostream& out, Device const& dev)
{
    family77::timer_list const& list = dev.timers();
    for (unsigned i = 0; i < list.size(); ++i) {
        channel const start(int(list[i].chnum()), dev.profile().channels);
        family77::export_timer(out, list[i], start.global_name(), start.is_dsc(dev));
    }
}

// None in use, or a cabinet without a front panel: "отсутствуют".
template <class Device>
void export_ifaces(std::ostream& out, Device const& dev)
{
    iface_groups const& groups = dev.ifaces();
    if (groups.empty() || dev.in_cabinet()) {
        row(out, L"%1% отсутствуют", groups.name());
        return;
    }
    h2(out, groups.name());
    for (unsigned g = 0; g < groups.size(); ++g) {
        iface_groups::group const& group = groups[g];
        h3(out, quoted_caption(group.name(), group.pos()));
        table t(out, {L"№", L"Канал"});
        for (unsigned i = 0; i < group.size(); ++i) {
            t.begin_row(i + 1);
            t.text_cell(group[i] ? channel(int(group[i] - 1), dev.profile().channels).global_name() : L"нет");
            t.end_row();
        }
    }
}

} // namespace kit::family42
