#include "family53/device_exporter.hpp"
#include "family53/device_body.hpp"
#include "family53/report_sections.hpp"
#include "report/report.hpp"

namespace kit::family53 {

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    family_device const& d = family_of(dev);
    family_profile const& p = d.profile();
    using writer = void (*)(std::ostream&, family_device const&);
    std::vector<report_section> sections;
    auto add = [&](unit const& part, writer write) {
        sections.push_back({&part, [&d, write](std::ostream& o) { write(o, d); }});
    };
    add(d.mod(), export_modif);
    if (p.report.network_section)
        add(d.net(), export_network);
    add(d.gen(), export_general);
    add(d.inps(), export_inputs);
    add(d.outs(), export_outputs);
    add(d.calcs(), export_calcs);
    if (p.has_ext_chans())
        add(d.exts(), export_extern_chans);
    if (p.has_regulators())
        add(d.regs(), export_regulators);
    if (p.has_timers())
        add(d.timers(), export_timers);
    add(d.trends(), export_trends);
    if (p.has_net_params())
        add(d.nets(), export_net_params);
    if (p.has_cycle())
        add(d.cycle(), export_cyclogram);
    add(d.ifaces(), export_ifaces);
    if (p.report.msch_section)
        add(d.mschs(), export_mschs);
    write_frame(out, dev, which, sections, p.report.wide_tables ? wide_tables : natural_tables);
}

} // namespace kit::family53
