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
    struct keyed {
        std::wstring_view key;
        report_section section;
        bool present = true;
    };
    family_profile const& prof = d.family();
    keyed const all[] = {
        {L"modif", {&d.mod(), [&](std::ostream& o) { export_modif(o, m); }}},
        {L"inputs", {&d.inps(), [&](std::ostream& o) { export_inputs(o, m); }}},
        {L"calcs", {&d.calcs(), [&](std::ostream& o) { export_calcs(o, m); }}},
        {L"outputs", {&d.outs(), [&](std::ostream& o) { export_outputs(o, m); }}},
        {L"extern_chans", {&d.exts(), [&](std::ostream& o) { export_extern_chans(o, m); }}},
        {L"regulators", {&d.regs(), [&](std::ostream& o) { export_regulators(o, c); }}, prof.has_regulators()},
        {L"commands", {&d.cmds(), [&](std::ostream& o) { export_commands(o, c); }}, prof.has_commands},
        {L"cycle", {&d.cycle(), [&](std::ostream& o) { export_cycle(o, c); }}, prof.has_cyclogram},
        {L"trends", {&d.trends(), [&](std::ostream& o) { export_trends(o, c); }}},
        {L"trend_groups", {&d.trend_group(), [&](std::ostream& o) { export_trend_groups(o, c); }}},
        {L"mschs", {&d.mschs(), [&](std::ostream& o) { export_mschs(o, c); }}},
        {L"network", {&d.net(), [&](std::ostream& o) { export_network(o, d.net()); }}},
        {L"general", {&d.gen(), [&](std::ostream& o) { export_general(o, c, d.gen()); }}},
    };
    std::vector<report_section> sections;
    for (std::wstring_view key : prof.report)
        for (keyed const& k : all)
            if (k.key == key && k.present)
                sections.push_back(k.section);
    write_frame(out, d, which, sections);
}

} // namespace kit::family46
