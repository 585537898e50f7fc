#include "device_exporter.hpp"
#include "korda46t.hpp"
#include "report/channel_sections.hpp"
#include "report/report.hpp"

namespace ORDIK_MODULE_NS {

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    auto const& d = dynamic_cast<korda46t const&>(dev);
    model_device const& m = d;
    std::vector<report_section> const sections{
        {&d.mod(), [&](std::ostream& o) { export_modif(o, m); }},
        {&d.inps(), [&](std::ostream& o) { export_inputs(o, m); }},
        {&d.calcs(), [&](std::ostream& o) { export_calcs(o, m); }},
        {&d.outs(), [&](std::ostream& o) { export_outputs(o, m); }},
        {&d.exts(), [&](std::ostream& o) { export_extern_chans(o, m); }},
    };
    write_frame(out, d, which, sections);
}

} // namespace ORDIK_MODULE_NS
