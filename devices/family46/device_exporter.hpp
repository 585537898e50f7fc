#pragma once
// The configuration report of a КОРДА-46 configuration: the sections of the units its module has.

#include "common/exporter.hpp"
#include "report/channel_sections.hpp"
#include "report/control_sections.hpp"
#include "report/general_sections.hpp"
#include "report/mimic_section.hpp"
#include "report/report.hpp"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace kit::family46 {

// The sections by their units' keys ("network" the network settings), and the control units the
// module has.
struct report_plan {
    std::span<std::wstring_view const> keys;
    bool regulators = true;
    bool commands = true;
    bool cyclogram = true;
};

// The report of a device on the КОРДА-46 units; `general` writes its general settings.
template <class Device>
void write_family_report(std::ostream& out, Device const& d, unit const* which, report_plan const& plan,
                         std::function<void(std::ostream&)> general)
{
    model_device const& m = d;
    control_device const& c = d;
    struct keyed {
        std::wstring_view key;
        report_section section;
        bool present = true;
    };
    keyed const all[] = {
        {L"modif", {&d.mod(), [&](std::ostream& o) { export_modif(o, m); }}},
        {L"inputs", {&d.inps(), [&](std::ostream& o) { export_inputs(o, m); }}},
        {L"calcs", {&d.calcs(), [&](std::ostream& o) { export_calcs(o, m); }}},
        {L"outputs", {&d.outs(), [&](std::ostream& o) { export_outputs(o, m); }}},
        {L"extern_chans", {&d.exts(), [&](std::ostream& o) { export_extern_chans(o, m); }}},
        {L"regulators", {&d.regs(), [&](std::ostream& o) { export_regulators(o, c); }}, plan.regulators},
        {L"commands", {&d.cmds(), [&](std::ostream& o) { export_commands(o, c); }}, plan.commands},
        {L"cycle", {&d.cycle(), [&](std::ostream& o) { export_cycle(o, c); }}, plan.cyclogram},
        {L"trends", {&d.trends(), [&](std::ostream& o) { export_trends(o, c); }}},
        {L"trend_groups", {&d.trend_group(), [&](std::ostream& o) { export_trend_groups(o, c); }}},
        {L"mschs", {&d.mschs(), [&](std::ostream& o) { export_mschs(o, c); }}},
        {L"network", {&d.net(), [&](std::ostream& o) { export_network(o, d.net()); }}},
        {L"general", {&d.gen(), std::move(general)}},
    };
    std::vector<report_section> sections;
    for (std::wstring_view key : plan.keys)
        for (keyed const& k : all)
            if (k.key == key && k.present)
                sections.push_back(k.section);
    write_frame(out, d, which, sections);
}

class device_exporter : public exporter {
public:
    void write_report(std::ostream& out, device const& dev, unit const* which) const override;
};

} // namespace kit::family46
