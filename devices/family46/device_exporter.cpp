#include "family46/device_exporter.hpp"
#include "family46/family_device.hpp"
#include "report/channel_sections.hpp"
#include "report/control_sections.hpp"
#include "report/general_sections.hpp"
#include "report/mimic_section.hpp"
#include "report/report.hpp"

namespace kit::family46 {

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    auto const& d = dynamic_cast<family_device const&>(dev);
    model_device const& m = d;
    control_device const& c = d;
    std::vector<report_section> sections{
        {&d.mod(), [&](std::ostream& o) { export_modif(o, m); }},
        {&d.inps(), [&](std::ostream& o) { export_inputs(o, m); }},
        {&d.calcs(), [&](std::ostream& o) { export_calcs(o, m); }},
        {&d.outs(), [&](std::ostream& o) { export_outputs(o, m); }},
        {&d.exts(), [&](std::ostream& o) { export_extern_chans(o, m); }},
        {&d.cmds(), [&](std::ostream& o) { export_commands(o, c); }},
        {&d.cycle(), [&](std::ostream& o) { export_cycle(o, c); }},
        {&d.trends(), [&](std::ostream& o) { export_trends(o, c); }},
        {&d.trend_group(), [&](std::ostream& o) { export_trend_groups(o, c); }},
        {&d.mschs(), [&](std::ostream& o) { export_mschs(o, c); }},
        {&d.net(), [&](std::ostream& o) { export_network(o, d.net()); }},
        {&d.gen(), [&](std::ostream& o) { export_general(o, c); }},
    };
    // The regulators stand between the external channels and the commands.
    if (d.family().has_regulators())
        sections.insert(sections.begin() + 5, {&d.regs(), [&](std::ostream& o) { export_regulators(o, c); }});
    write_frame(out, d, which, sections);
}

} // namespace kit::family46
