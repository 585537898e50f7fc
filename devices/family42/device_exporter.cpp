#include "family42/device_exporter.hpp"

#include "family42/controller.hpp"
#include "family42/report_sections.hpp"
#include "report/report.hpp"

namespace kit::family42 {

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    auto const& d = dynamic_cast<controller const&>(dev);
    using writer = void (*)(std::ostream&, device_model const&);
    std::pair<unit const*, writer> const parts[] = {
        {&d.mod(), export_modif},     {&d.gen(), export_general},     {&d.inps(), export_inputs},
        {&d.outs(), export_outputs},  {&d.calcs(), export_calcs},     {&d.regs(), export_regulators},
        {&d.trends(), export_trends}, {&d.cycle(), export_cyclogram},
    };
    std::vector<report_section> sections;
    for (auto const& [part, write] : parts)
        if (part != &d.cycle() || d.profile().has_cycle)
            sections.push_back({part, [&d, w = write](std::ostream& o) { w(o, d); }});
    write_frame(out, dev, which, sections, natural_tables);
}

} // namespace kit::family42
