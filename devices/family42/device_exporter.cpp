/*
 * Builds the configuration report of a controller as a list of sections and hands it to
 * write_frame. A fixed table gives the order of the sections; the profile's save order only
 * decides which of them appear. Each section pairs a unit with a callback that writes it, taken
 * from the table or, for keys without a writer, from type_report.
 */
#include "family42/device_exporter.hpp"

#include "family42/controller.hpp"
#include "family42/report_sections.hpp"
#include "report/report.hpp"

#include <algorithm>
#include <string_view>

namespace kit::family42 {

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    auto const& d = dynamic_cast<controller const&>(dev);
    using writer = void (*)(std::ostream&, device_model const&);
    struct part {
        std::wstring_view key;
        unit const* u;
        writer write;
    } const parts[] = {
        {L"modif", &d.mod(), export_modif},
        {L"general", &d.gen(), export_general},
        {L"inputs", &d.inps(), export_inputs},
        {L"outputs", &d.outs(), export_outputs},
        {L"calcs", &d.calcs(), export_calcs},
        {L"regulators", &d.regs(), export_regulators},
        {L"timers", nullptr, nullptr},
        {L"trends", &d.trends(), export_trends},
        {L"cycle", &d.cycle(), export_cyclogram},
        {L"ifaces", nullptr, nullptr},
    };
    // The units the document keeps.
    unit_order const saved = d.profile().orders.save;
    std::vector<report_section> sections;
    for (auto const& [key, u, write] : parts) {
        // The cyclogram needs has_cycle as well as its key in the saved list.
        if (std::ranges::find(saved, key) == saved.end() || (u == &d.cycle() && !d.profile().has_cycle))
            continue;
        // A null writer, as for timers and ifaces, leaves the section to type_report; a part
        // without a unit adds no section.
        if (write)
            sections.push_back({u, [&d, w = write](std::ostream& o) { w(o, d); }});
        else if (controller::report_part part = d.type_report(key); part.u)
            sections.push_back({part.u, std::move(part.write)});
    }
    write_frame(out, dev, which, sections, natural_tables);
}

} // namespace kit::family42
