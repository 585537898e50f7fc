#include "family46/device_exporter.hpp"
#include "family46/family_device.hpp"

namespace kit::family46 {

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    auto const& d = dynamic_cast<family_device const&>(dev);
    family_profile const& prof = d.family();
    write_family_report(out, d, which, {prof.report, prof.has_regulators(), prof.has_commands, prof.has_cyclogram},
                        [&](std::ostream& o) { export_general(o, d, d.gen()); });
}

} // namespace kit::family46
