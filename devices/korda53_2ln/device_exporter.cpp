#include "device_exporter.hpp"
#include "korda53_2ln.hpp"
#include "family53/report_sections.hpp"
#include "report/report.hpp"

namespace korda53_2ln {

using namespace ::kit;

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    auto const& d = dynamic_cast<korda53_2ln const&>(dev);
    using writer = void (*)(std::ostream&, family53::family_device const&);
    std::pair<unit const*, writer> const parts[] = {
        {&d.mod(), family53::export_modif},         {&d.net(), family53::export_network},
        {&d.gen(), family53::export_general},       {&d.inps(), family53::export_inputs},
        {&d.outs(), family53::export_outputs},      {&d.calcs(), family53::export_calcs},
        {&d.exts(), family53::export_extern_chans}, {&d.regs(), family53::export_regulators},
        {&d.timers(), family53::export_timers},     {&d.trends(), family53::export_trends},
        {&d.nets(), family53::export_net_params},   {&d.cycle(), family53::export_cyclogram},
        {&d.ifaces(), family53::export_ifaces},     {&d.mschs(), family53::export_mschs},
    };
    std::vector<report_section> sections;
    for (auto const& [part, write] : parts)
        sections.push_back({part, [&d, w = write](std::ostream& o) { w(o, d); }});
    write_frame(out, dev, which, sections);
}

} // namespace korda53_2ln
