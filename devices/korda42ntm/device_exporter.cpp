#include "device_exporter.hpp"
#include "korda42ntm.hpp"
#include "family42/report_sections.hpp"
#include "report/report.hpp"

namespace korda42ntm {

using namespace ::kit;

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    auto const& d = dynamic_cast<korda42ntm const&>(dev);
    using writer = void (*)(std::ostream&, family42::device_model const&);
    std::pair<unit const*, writer> const parts[] = {
        {&d.mod(), family42::export_modif},     {&d.gen(), family42::export_general},
        {&d.inps(), family42::export_inputs},   {&d.outs(), family42::export_outputs},
        {&d.calcs(), family42::export_calcs},   {&d.regs(), family42::export_regulators},
        {&d.trends(), family42::export_trends}, {&d.cycle(), family42::export_cyclogram},
    };
    std::vector<report_section> sections;
    for (auto const& [part, write] : parts)
        sections.push_back({part, [&d, w = write](std::ostream& o) { w(o, d); }});
    write_frame(out, dev, which, sections, natural_tables);
}

} // namespace korda42ntm
